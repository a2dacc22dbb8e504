// The section's bounds (the four fields, Show All, the canvases' limits) and the canvas's polygon list.
// A bound a field stores reaches the canvases through the document (boundsChanged).
#include "section/SectionWindow.h"

#include "platform/EditNumberField.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"

#include "model/NumberText.h"

#include <QLabel>

#include <cmath>

namespace veltrano {

namespace {

// A bound of `stored` metres as its field shows it in units of `du` metres: the shortest text that
// gives back the stored bound, from its first character. Leaving the field with the text it was
// given changes nothing.
void showBound(EditNumberField* field, double stored, double du)
{
    const std::string text = StrScaled(stored, du);
    giveFieldText(*field, QString::fromStdString(text));
    field->setCursorPosition(0);
}

// One bound of the section changed, the others kept.
// A section whose width or height in metres would be beyond the range of a double.
constexpr const char* kTooWide = ModelTable::kTooWide;
constexpr const char* kTooDeep = ModelTable::kTooDeep;

} // namespace

void SectionWindow::updateBounds()
{
    ModelTable* m = myModelWindow;
    if (!m)
        return;
    const ModelDocument& doc = m->document();
    const double du = doc.units().distanceUnit;
    // A polygon being drawn follows a switch of the distance unit, so that its
    // vertices never mix metres and kilometres.
    if (const auto& drawing = mySectionCanvas_->AddingPoly)
        drawing->rescale_raw(du);
    PlotFrame& f = mySectionCanvas_->plot();
    showDepths(f, doc.edges(), du);
    f.x_Min = doc.edges().leftEdge / du;
    f.x_Max = doc.edges().rightEdge / du;
    showBounds(*m, doc.edges().rightEdge);
    mySectionCanvas_->ShowAxisLabels = true;
    const bool metres = du < 10;
    mySectionCanvas_->X_Label = metres ? QStringLiteral("Distance (m)") : QStringLiteral("Distance (km)");
    mySectionCanvas_->Y_Label = metres ? QStringLiteral("Depth (m)") : QStringLiteral("Depth (km)");
    bottomText_->setText(metres ? QStringLiteral("Bottom (m):") : QStringLiteral("Bottom (km):"));
    showReadout();
    mySectionCanvas_->Resize_Canvas();
    mySectionCanvas_->Refresh(true);
    for (SectionCanvas* pane : {myPlotCanvas_, magCanvas_}) {
        if (!pane->isVisibleTo(this))
            continue;
        pane->plot().x_Min = f.x_Min;
        pane->plot().x_Max = f.x_Max;
        pane->Resize_Canvas();
        // Drawn anew whole: a pane reaching past the window's edge gets a clipped paint,
        // which would show its buffer as it was.
        pane->Refresh();
    }
}

void SectionWindow::showDepths(PlotFrame& f, const SectionEdges& edges, double du)
{
    f.y_Max = -edges.topEdge / du;
    f.y_Min = -edges.bottom / du;
    if (!(f.y_Min < f.y_Max))
        f.y_Min = f.y_Max - 10 / du;
}

// The bound a field holds, by the rule of every number field: its whole text is one number, and
// that number in metres is finite.
std::optional<double> SectionWindow::fieldValue(const EditNumberField* field) const
{
    const std::optional<double> v = typedNumber(field->text().toStdString());
    const ModelTable* m = myModelWindow;
    if (!v || !m || !finiteValue(*v * m->document().units().distanceUnit))
        return std::nullopt;
    return v;
}

void SectionWindow::showBounds(const ModelTable& m, double right)
{
    const ModelDocument& doc = m.document();
    const double du = doc.units().distanceUnit;
    showBound(leftEF_, doc.edges().leftEdge, du);
    showBound(rightEF_, right, du);
    showBound(bottomEF_, doc.edges().bottom, du);
    showBound(topEF_, doc.edges().topEdge, du);
}

void SectionWindow::restoreField(EditNumberField* field, double stored, const QString& message)
{
    if (message.isEmpty())
        dialogs().beep();
    else
        dialogs().message(this, message);
    if (const ModelTable* m = myModelWindow)
        showBound(field, stored, m->document().units().distanceUnit);
}

// A text that is no whole number is refused like a bound out of order, or a bound so far from the
// other that the section's width or height would be beyond the range of a double: the stored
// bound comes back, and nothing else changes.
void SectionWindow::LeftEF_LostFocus()
{
    ModelTable* m = myModelWindow;
    if (!m)
        return;
    if (showsGivenText(*leftEF_))
        return;
    const SectionEdges& edges = m->document().edges();
    const double du = m->document().units().distanceUnit;
    const auto v = fieldValue(leftEF_);
    if (!v) {
        restoreField(leftEF_, edges.leftEdge, QString());
        return;
    }
    if (edges.leftEdge == *v * du)
        return;
    if (*v * du >= edges.rightEdge) {
        restoreField(leftEF_, edges.leftEdge, QStringLiteral("Left edge is to right of right edge"));
        return;
    }
    if (!std::isfinite(edges.rightEdge - *v * du)) {
        restoreField(leftEF_, edges.leftEdge, QString::fromUtf8(kTooWide));
        return;
    }
    m->document().setEdge(&SectionEdges::leftEdge, *v * du);
}

void SectionWindow::RightEF_LostFocus()
{
    ModelTable* m = myModelWindow;
    if (!m)
        return;
    if (showsGivenText(*rightEF_))
        return;
    const SectionEdges& edges = m->document().edges();
    const double du = m->document().units().distanceUnit;
    const auto v = fieldValue(rightEF_);
    if (!v) {
        restoreField(rightEF_, edges.rightEdge, QString());
        return;
    }
    if (edges.rightEdge == *v * du)
        return;
    if (edges.leftEdge < *v * du) {
        if (!std::isfinite(*v * du - edges.leftEdge)) {
            restoreField(rightEF_, edges.rightEdge, QString::fromUtf8(kTooWide));
            return;
        }
        m->document().setEdge(&SectionEdges::rightEdge, *v * du);
        return;
    }
    restoreField(rightEF_, edges.rightEdge, QStringLiteral("Left edge is on or to right of right edge"));
}

void SectionWindow::TopEF_LostFocus()
{
    ModelTable* m = myModelWindow;
    if (!m)
        return;
    if (showsGivenText(*topEF_))
        return;
    const SectionEdges& edges = m->document().edges();
    const double du = m->document().units().distanceUnit;
    const auto v = fieldValue(topEF_);
    if (!v) {
        restoreField(topEF_, edges.topEdge, QString());
        return;
    }
    if (*v < edges.bottom / du) {
        if (edges.topEdge == *v * du)
            return;
        if (!std::isfinite(edges.bottom - *v * du)) {
            restoreField(topEF_, edges.topEdge, QString::fromUtf8(kTooDeep));
            return;
        }
        m->document().setEdge(&SectionEdges::topEdge, *v * du);
        return;
    }
    restoreField(topEF_, edges.topEdge, QStringLiteral("Top must be above bottom"));
}

void SectionWindow::BottomEF_LostFocus()
{
    ModelTable* m = myModelWindow;
    if (!m)
        return;
    if (showsGivenText(*bottomEF_))
        return;
    const SectionEdges& edges = m->document().edges();
    const double du = m->document().units().distanceUnit;
    const auto v = fieldValue(bottomEF_);
    if (!v) {
        restoreField(bottomEF_, edges.bottom, QString());
        return;
    }
    if (*v <= edges.topEdge / du) {
        restoreField(bottomEF_, edges.bottom, QStringLiteral("Bottom must be greater than top"));
        return;
    }
    if (edges.bottom == *v * du)
        return;
    if (!std::isfinite(*v * du - edges.topEdge)) {
        restoreField(bottomEF_, edges.bottom, QString::fromUtf8(kTooDeep));
        return;
    }
    m->document().setEdge(&SectionEdges::bottom, *v * du);
}

void SectionWindow::ShowAllButton_Action()
{
    if (ModelTable* m = myModelWindow)
        m->includeAllData();
    // The click took the focus (committing a bound being typed); it goes back to the section,
    // where the arrow keys nudge.
    mySectionCanvas_->setFocus(Qt::OtherFocusReason);
}

void SectionWindow::updateSectionCanvas()
{
    ModelTable* m = myModelWindow;
    if (!m)
        return;
    mySectionCanvas_->Resize_Canvas();
    mySectionCanvas_->clearPolygons();
    // The polygons listed take their screen vertices, figures and label spots from the bodies'.
    const auto remakeFromRaw = [this] {
        mySectionCanvas_->remakePolygons([](PolygonThing& polygon) { polygon.rebuildFromRaw(); });
    };
    const BodyList& bodies = m->document().bodies();
    for (int32_t i = 1; i <= bodies.ubound(); ++i) {
        const BodyRef& b = bodies(i);
        std::shared_ptr<PolygonThing> shape = b ? b->myShape : nullptr;
        if (shape)
            shape->mySectionCanvas = mySectionCanvas_->mapping();
        if (!mySectionCanvas_->appendPolygon(shape)) {
            remakeFromRaw();
            dialogs().message(this, QStringLiteral("Trouble adding a polygon to plot"));
            return;
        }
    }
    remakeFromRaw();
    mySectionCanvas_->syncSelection();
    mySectionCanvas_->Refresh(true);
    update();
}

} // namespace veltrano
