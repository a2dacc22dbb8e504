// The Add and Delete buttons on bodies and vertices, and the two ways a body enters the model.
#include "modelwindow/ModelTable.h"

#include "modelwindow/BodyColor.h"

#include "common/Settings.h"
#include "document/KeptDocument.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"
#include "platform/UnixButton.h"

#include "model/Angles.h"
#include "model/NumberText.h"
#include "model/ThreadPool.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace veltrano {

void ModelTable::AddBodyButton_Action()
{
    if (editingPoints)
        addPointMode();
    else
        addBodyMode();
}

void ModelTable::DeleteBodyButton_Action()
{
    // Nothing to act on while the vertex list shows no body of the model.
    if (!shownBody())
        return;
    if (editingPoints)
        deletePointMode();
    else
        deleteBodyMode();
}

void ModelTable::addBodyMode()
{
    if (!bodiesFit(doc_.bodies().ubound() + 1, QStringLiteral("Adding a body")))
        return;
    // Refused, the body gives its number back: kept before it is taken.
    const std::shared_ptr<KeptDocument> kept = doc_.keepNewBody();
    auto b = std::make_shared<body>();
    const int32_t n = doc_.takeBodyNumber();
    auto p = std::make_shared<PolygonThing>();
    b->myShape = p;
    p->label = Str(n);
    // Without vertices this only takes the display unit, so that the vertices below are read in it.
    p->rescale_raw(doc_.units().distanceUnit);
    b->density = 0.1;
    b->susceptibility = 0.001;
    b->remanence = 0.0001;
    b->remDec = document().field().MagDeclination;
    b->remInc = document().field().MagInclination;
    // The middle third of the section's width, from the surface down a third of its depth.
    const double L = doc_.edges().leftEdge;
    const double R = doc_.edges().rightEdge;
    const double B = doc_.edges().bottom;
    const double u = doc_.units().distanceUnit;
    // Edges too far apart for their difference to be a double: the same third, taken apart.
    const double w = std::isfinite((R - L) / 3) ? (R - L) / 3 : R / 3 - L / 3;
    const double x1 = (w + L) / u;
    const double x2 = (R - w) / u;
    const double yb = (-B / 3) / u;
    p->x_raw.append(x1);
    p->y_raw.append(0);
    p->x_raw.append(x2);
    p->y_raw.append(0);
    p->x_raw.append(x2);
    p->y_raw.append(yb);
    p->x_raw.append(x1);
    p->y_raw.append(yb);
    p->myColor = newBodyColor(n);
    p->x.resize(4);
    p->y.resize(4);
    addBody(b);
}

void ModelTable::addPointMode()
{
    const body* b = shownBody();
    if (!b)
        return;
    const PolygonThing& shape = *b->myShape;
    const int32_t n = shape.x_raw.ubound();
    int32_t i = GeometryListBox()->ListIndex() + 1;
    if (i < 1 || i > n)
        i = n;
    // The section reloads its profiles once the list and the canvas show the vertex.
    const ModelDocument::Edit edit(doc_);
    bool inserted = false;
    shownBodyReshaped([&] {
        inserted = doc_.insertVertex(showBody(), i);
        if (!inserted)
            return;
        Raised inserting(loading);
        const int32_t k = i + 1;
        GeometryListBox()->InsertRow(i,
            {formattedString(shape.x_raw(k)), formattedString(-shape.y_raw(k)), formattedString(b->dip(k))});
        GeometryListBox()->setCell(i - 1, 2, formattedString(b->dip(i)));
    });
    if (inserted)
        enableDeleteButton();
}

bool ModelTable::shownBodyReshaped(const std::function<void()>& reshape)
{
    const int32_t i = showBody();
    // An outline the stations cannot compute gives the one before back, and the vertex list shows it.
    return takeEdit(i, reshape, [this, i](KeptDocument& kept) {
        kept.then([window = QPointer<ModelTable>(this), i] {
            if (!window)
                return;
            const int row = window->GeometryListBox()->ListIndex();
            window->showBodyVertices(i);
            window->GeometryListBox()->setListIndex(row);
        });
    });
}

void ModelTable::deletePointMode()
{
    const int32_t i = GeometryListBox()->ListIndex() + 1;
    if (i < 1) {
        dialogs().message(this, QStringLiteral("No point selected to remove"));
        return;
    }
    // The section reloads its profiles once the list and the canvas show the change.
    const ModelDocument::Edit edit(doc_);
    Raised deleting(loading);
    bool deleted = false;
    const bool taken = shownBodyReshaped([&] { deleted = doc_.deleteVertex(showBody(), i); });
    if (!deleted) {
        deleting.lower();
        dialogs().message(this, QStringLiteral("Problem deleting point"));
        return;
    }
    if (taken)
        listShownVertices();
    enableDeleteButton();
}

void ModelTable::deleteBodyMode()
{
    EditableList& list = *ListBox1();
    const int j = list.ListIndex();
    if (j < 0) {
        dialogs().message(this, QStringLiteral("No body selected to remove"));
        return;
    }
    if (Val(list.Cell(j, 0).toStdString()) != showBody()) {
        // Removing either body would put the list and the bodies out of step.
        dialogs().message(this, QStringLiteral("Discrepancy in the id of the body to be deleted.  May be corrupt"));
        return;
    }
    const int32_t gone = showBody();
    // The stations' recomputation may be cancelled: the model and the windows come back.
    runCancellable([this, gone] {
        Raised deleting(loading);
        // The document shows the body that takes the row of the one removed (or the last), and
        // the list selects its row, before the stations compute the model without it.
        doc_.removeBody(gone);
        enableDeleteButton();
    });
}

bool ModelTable::addBody(const BodyRef& b)
{
    const BeforeNewBody before = beforeNewBody();
    // One edit: the section shows the body and its profiles once the stations took it.
    const ModelDocument::Edit edit(doc_);
    // A body enters the model only with its polygon.
    if (!b || !b->myShape)
        return false;
    if (!takeNewBody(before, [this, &b] { enterBody(b); }))
        return false;
    const int32_t m = doc_.bodies().ubound();
    ListBox1()->setListIndex(m - 1);
    showBodyVertices(m);
    return true;
}

namespace {

// The bodies list's row of body b with ID id, in these units and digits.
QStringList rowOf(const body& b, int32_t id, const DisplayUnits& units, int32_t digits)
{
    const auto shown = [digits](double v) { return ModelTable::formattedString(v, digits); };
    return {QString::fromStdString(Str(id)), QString::fromStdString(b.myShape ? b.myShape->label : std::string()),
        shown(units.densityShown(b.density)), shown(units.susceptibilityShown(b.susceptibility)),
        shown(units.remanenceShown(b.remanence)), shown(degreesShown(b.remDec)), shown(degreesShown(b.remInc))};
}

// Rows are made on all cores from this many on, and within a long operation in pieces of
// this many, with the operation's step (the progress dialog, Cancel) between them.
constexpr int32_t kPoolRows = 1024;
constexpr int32_t kRowsAPiece = 16384;

} // namespace

BeforeNewBody ModelTable::beforeNewBody() const
{
    return {ListBox1()->ListIndex()};
}

bool ModelTable::takeNewBody(const BeforeNewBody& before, const std::function<void()>& add)
{
    const int32_t i = doc_.bodies().ubound() + 1;
    // The body goes again, and the lists show what they showed: the vertex list the body the
    // document puts back as shown, the bodies list the row selected before.
    const auto shown = [this, &before](KeptDocument& kept) {
        kept.then([window = QPointer<ModelTable>(this), before] {
            if (!window)
                return;
            Raised removing(window->loading);
            window->ListBox1()->setListIndex(before.selected);
            window->enableDeleteButton();
        });
    };
    return takeEdit(i, add, shown);
}

QStringList ModelTable::bodyRow(const body& b, int32_t id) const
{
    return rowOf(b, id, doc_.units(), settings_.significantDigits);
}

std::vector<QStringList> ModelTable::bodyRows() const
{
    return bodyRowsOf(doc_.bodies(), false);
}

std::vector<QStringList> ModelTable::bodyRowsOf(const BodyList& all, bool inPieces) const
{
    std::vector<QStringList> rows(static_cast<std::size_t>(all.ubound()));
    const DisplayUnits units = doc_.units();
    const int32_t digits = settings_.significantDigits;
    const auto one = [&](int32_t i) {
        rows[static_cast<std::size_t>(i - 1)] = all[i] ? rowOf(*all[i], i, units, digits) : QStringList{QString::number(i)};
    };
    const int32_t piece = inPieces ? kRowsAPiece : all.ubound();
    for (int32_t first = 1; first <= all.ubound(); first += piece) {
        const int32_t end = std::min(all.ubound() + 1, first + piece);
        if (end - first >= kPoolRows) {
            parallelFor(first, end, one);
        } else {
            for (int32_t i = first; i < end; ++i)
                one(i);
        }
        if (inPieces)
            LongWork::step(end - 1, all.ubound());
    }
    return rows;
}

bool ModelTable::addBodyBasic(const BodyRef& b)
{
    // A body enters the model only with its polygon: every list and window reads it.
    if (!b || !b->myShape)
        return false;
    enterBody(b);
    return true;
}

void ModelTable::enterBody(const BodyRef& b)
{
    EditableList& list = *ListBox1();
    const int c = list.ListCount();
    Raised adding(loading);
    doc_.addBody(b);
    list.setListIndex(c);
    showBodyVertices(c + 1);
    enableDeleteButton();
}

} // namespace veltrano
