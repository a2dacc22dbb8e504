// Bodies drawn on the section (the New/Done button, a polygon closed on the canvas) and moved polygons.
#include "section/SectionWindow.h"

#include "common/Cursors.h"
#include "common/Settings.h"
#include "common/StationFailure.h"
#include "document/KeptDocument.h"
#include "modelwindow/BodyColor.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "section/BodyProperties.h"

#include "model/NumberText.h"
#include "model/Raised.h"
#include "model/Station.h"

#include <QLineEdit>
#include <QPushButton>

namespace veltrano {

namespace {

// The n-th new body's fill, its figure opaque.
void colourNewBody(PolygonThing& shape, int32_t n)
{
    shape.myColor = drawnBodyColor(n);
    if (shape.myFigure)
        shape.myFigure->Fill = 100;
}

} // namespace

void SectionWindow::guardEdit(const std::function<void()>& action)
{
    // The canvas shows what it edits as it edits it.
    Raised here(editingHere_);
    // One report for a failure anywhere in the chain, the data windows' own included.
    RecalculationPass pass;
    try {
        action();
    } catch (...) {
        reportStationFailure();
    }
}

bool SectionWindow::addBodyDrawn(const BodyRef& b, const std::function<void()>& entered)
{
    ModelTable* m = myModelWindow;
    if (!m)
        return false;
    // One edit: the views show the new body, or the body taken out again, once.
    const ModelDocument::Edit edit(m->document());
    return m->takeNewBody(m->beforeNewBody(), [m, &b, &entered] {
        m->addBodyBasic(b);
        if (entered)
            entered();
    });
}

void SectionWindow::NewPolyButton_Action()
{
    guardEdit([this] { newPolyButtonPressed(); });
}

void SectionWindow::newPolyButtonPressed()
{
    SectionCanvas& canvas = *mySectionCanvas_;
    if (!canvas.AddingPoly) {
        // A body the stations' values would have no room for is not begun.
        if (myModelWindow && !myModelWindow->bodiesFit(myModelWindow->document().bodies().ubound() + 1, QStringLiteral("Adding a body"))) {
            newPolyButton_->setChecked(false);
            return;
        }
        // The selection goes whole: the polygon, its handles and the selected vertex.
        canvas.clearSelection();
        canvas.setCursor(plusArrow());
        auto drawing = std::make_shared<PolygonThing1>(canvas.mapping());
        canvas.AddingPoly = drawing;
        // In the model's display unit; without a model nothing is added, in metres.
        drawing->rescale_raw(myModelWindow ? myModelWindow->document().units().distanceUnit : 1);
        newPolyButton_->setText(QStringLiteral("Done"));
        return;
    }

    newPolyButton_->setChecked(false);
    canvas.setCursor(Qt::ArrowCursor);
    newPolyButton_->setText(QStringLiteral("New"));
    const std::shared_ptr<PolygonThing> drawing = canvas.AddingPoly;
    if (drawing->x.ubound() < 3) {
        dialogs().message(this, QStringLiteral("Not enough points in new polygon; not saved"));
        canvas.AddingPoly.reset();
        return;
    }
    ModelTable* m = myModelWindow;
    if (!m)
        return;
    // Cancelled or refused, the body gives its number back: kept before it is taken.
    const std::shared_ptr<KeptDocument> kept = m->document().keepNewBody();
    auto b = std::make_shared<body>();
    const int32_t n = m->document().takeBodyNumber();
    colourNewBody(*drawing, n);
    b->myShape = drawing;

    BodyProperties& dialog = BodyProperties::instance();
    dialog.LabelEditField()->setText(QString::fromStdString(Str(n)));
    dialog.showUnits(m->document().units());
    dialogs().runModal(dialog);
    newPolyButton_->setChecked(false);
    if (!dialog.isOK) {
        canvas.AddingPoly.reset();
        canvas.clearSelection();
        kept->putBack();
        BodyProperties::closeInstance();
        mySectionCanvas_->Refresh(true);
        return;
    }
    // The canvas's polygons and the bodies stay in step: a polygon the canvas could not
    // take (it says so) makes no body.
    if (!canvas.appendPolygon(drawing)) {
        canvas.AddingPoly.reset();
        kept->putBack();
        BodyProperties::closeInstance();
        mySectionCanvas_->Refresh(true);
        return;
    }
    b->density = dialog.density();
    b->susceptibility = dialog.susceptibility();
    drawing->label = dialog.LabelEditField()->text().toStdString();
    addBodyDrawn(b, [&canvas] {
        BodyProperties::closeInstance();
        canvas.finishAddingPolygon();
    });
}

void SectionWindow::mySectionCanvas_doneAddingPolygon()
{
    guardEdit([this] {
        ModelTable* m = myModelWindow;
        const std::shared_ptr<PolygonThing> drawing = mySectionCanvas_->AddingPoly;
        if (!drawing)
            return;
        if (!m) {
            // No model to take it: the canvas takes the polygon off its list again.
            mySectionCanvas_->AddingPoly.reset();
            return;
        }
        // Refused, the body gives its number back: kept before it is taken.
        const std::shared_ptr<KeptDocument> kept = m->document().keepNewBody();
        auto b = std::make_shared<body>();
        const int32_t n = m->document().takeBodyNumber();
        colourNewBody(*drawing, n);
        b->myShape = drawing;
        b->density = 0.1;
        b->susceptibility = 0.001;
        b->remanence = 0.0001;
        b->remDec = m->document().field().MagDeclination;
        b->remInc = m->document().field().MagInclination;
        drawing->label = Str(n);
        // The canvas's answer is part of the edit: a body refused is drawn no more (nor its
        // outline) when the section shows the bodies put back, and while the refusal is said.
        const ModelDocument::Edit edit(m->document());
        if (!addBodyDrawn(b, [this] {
                newPolyButton_->setChecked(false);
                newPolyButton_->setText(QStringLiteral("New"));
            }))
            mySectionCanvas_->AddingPoly.reset();
    });
}

void SectionWindow::mySectionCanvas_droppedAddingPolygon()
{
    // Nothing is being drawn any more: the button offers a new polygon again.
    newPolyButton_->setChecked(false);
    newPolyButton_->setText(QStringLiteral("New"));
    mySectionCanvas_->setCursor(Qt::ArrowCursor);
}

void SectionWindow::placeBodyVertices(int32_t i, PolygonThing& p, OneBased<double>&& x, OneBased<double>&& y)
{
    ModelTable* m = myModelWindow;
    if (m && i >= 1 && i <= m->document().bodies().ubound() && m->document().bodies()(i)
        && m->document().bodies()(i)->myShape.get() == &p) {
        m->document().placeShape(i, std::move(x), std::move(y));
        return;
    }
    p.placeRaw(std::move(x), std::move(y));
}

void SectionWindow::mySectionCanvas_doneMovingPoint(int32_t i)
{
    guardEdit([this, i] {
        ModelTable* m = myModelWindow;
        // The canvas reports a listed polygon; one that is no body is left alone.
        if (!m || i < 1 || i > m->document().bodies().ubound())
            return;
        // One edit: the views show the move, or the move put back, once.
        const ModelDocument::Edit edit(m->document());
        // A place the stations cannot compute the body at puts the body back where the move
        // started (the document kept its outline), and the mark. A click that only selected
        // the body leaves the model as it was, and so does a move the stations could not
        // compute.
        const bool taken = !mySectionCanvas_->movedSelection || m->takeEdit(i, [&] { m->document().shapeEdited(i); });
        if (!taken) {
            // The canvas drew the move as it went: it shows the body put back.
            mySectionCanvas_->placeHandlesOnVertices();
            mySectionCanvas_->Refresh();
        }
        // The model window lists the body's vertices and selects its row as it hears it.
        m->document().showBody(m->document().bodyId(i));
    });
}

} // namespace veltrano
