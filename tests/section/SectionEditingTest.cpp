// Bodies drawn on the section with New/Done or closed on the canvas, and moved or nudged polygons.
#include "SectionFixture.h"

#include "common/Cursors.h"
#include "modelwindow/BodyColor.h"
#include "common/StationFailure.h"
#include "platform/KeyCodes.h"
#include "platform/UnixButton.h"
#include "section/BodyProperties.h"
#include "section/SectionPolygon.h"

#include "model/NumberText.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <stdexcept>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// A gravity window whose recomputation fails.
class FailingData : public FakeDataWindow {
public:
    FailingData() : FakeDataWindow("failing") {}
    void recompute() override { throw CalculationFailure("broken", 0); }
};

// A gravity window whose stations cannot compute a body that reaches right of x = 30 m: it holds
// the failure as a station window reports one.
class FarFailing : public FakeDataWindow {
public:
    explicit FarFailing(const ModelTable& model) : FakeDataWindow("farFailing"), model_(model) {}
    void recompute() override
    {
        FakeDataWindow::recompute();
        const BodyList& bodies = model_.document().bodies();
        for (int32_t i = 1; i <= bodies.ubound(); ++i)
            if (bodies(i)->myShape->right_raw() > 30)
                reportStationFailure({FailedCalculation::Anomaly::Gravity, i});
    }

private:
    const ModelTable& model_;
};

// How many messages had been shown as each edit of the document ended.
class EditEnds : public DocumentListener {
public:
    explicit EditEnds(const ScriptedDialogs& dialogs) : dialogs_(dialogs) {}
    void editDone() override { messages.push_back(dialogs_.messages().size()); }
    std::vector<qsizetype> messages;

private:
    const ScriptedDialogs& dialogs_;
};

void sendMouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

} // namespace

class SectionEditing : public SectionFixture {
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        squareSection();
    }
    void TearDown() override
    {
        BodyProperties::closeInstance();
        SectionFixture::TearDown();
    }
    SectionCanvas& canvas() { return s->mySectionCanvas(); }
    // Opens the window on the model, its section 0..100 m across and deep.
    void openOnModel()
    {
        openSection();
        s->updateBounds();
        canvas().setTickClock([this] { return now; });
    }
    // A pixel of the section at model x and elevation y.
    QPoint at(double x, double y) { return QPoint(canvas().XS(x), canvas().YS(y)); }
    void click(QPoint p)
    {
        now += 1000;
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, p);
    }
    // Presses at `from`, moves to `to` with the button held and releases there.
    void drag(QPoint from, QPoint to)
    {
        now += 1000;
        auto send = [this](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(p), canvas().mapToGlobal(QPointF(p)), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(&canvas(), &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void pressNew() { s->NewPolyButton()->click(); }
    // The pointer moved to `p` with no button held.
    void moveTo(QPoint p) { sendMouse(canvas(), QEvent::MouseMove, p, Qt::NoButton); }
    // Whether, once the pointer has moved through `moves`, the screen (the canvas's buffer, from
    // which every paint but a full one is drawn) shows what a section opened now shows; the
    // section is left opened anew.
    ::testing::AssertionResult showsWhatAFreshSectionShows(std::initializer_list<QPoint> moves);
    // Answers the body properties dialog: label (unless null), density, susceptibility, then OK or Cancel.
    void answerDialog(bool ok, const char* label = nullptr, const QString& density = {}, const QString& susc = {})
    {
        dialogs.modalAnswers.push_back([=, this](QDialog& d) {
            auto& p = dynamic_cast<BodyProperties&>(d);
            shownLabel = p.LabelEditField()->text();
            if (label)
                p.LabelEditField()->setText(label);
            p.DensityEditField()->setText(density);
            p.SusceptibilityEF()->setText(susc);
            (ok ? p.OKButton() : p.CancelButton())->click();
            return ok ? QDialog::Accepted : QDialog::Rejected;
        });
    }
    // Draws a triangle with New, leaving it open.
    void drawTriangle()
    {
        pressNew();
        for (QPoint p : {at(20, -20), at(60, -20), at(40, -60)})
            click(p);
    }
    // A small triangle away from the others, closed on its first corner.
    void drawSmallBodyClosed()
    {
        pressNew();
        for (QPoint p : {at(12, -40), at(28, -40), at(20, -60), at(12, -40)})
            click(p);
    }

    int64_t now = 0;
    QString shownLabel;
};

TEST_F(SectionEditing, NewStartsAPolygonInTheDisplayUnitWithThePlusArrow)
{
    for (const bool km : {false, true}) {
        if (km)
            m->changeTokm();
        openOnModel();
        pressNew();
        auto* drawing = dynamic_cast<PolygonThing1*>(canvas().AddingPoly.get());
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(drawing->xScale(), km ? 1000 : 1);
        EXPECT_EQ(s->NewPolyButton()->text(), "Done");
        EXPECT_TRUE(s->NewPolyButton()->isChecked());
        EXPECT_EQ(canvas().cursor().shape(), plusArrow().shape());
        EXPECT_EQ(drawing->myColor, (Color{0, 0, 0}));
        EXPECT_TRUE(drawing->label.empty());
        s->close();
    }
}

TEST_F(SectionEditing, TheVerticesClickedAreWhereTheCanvasPutsThosePixels)
{
    openOnModel();
    drawTriangle();
    const PolygonThing& p = *canvas().AddingPoly;
    ASSERT_EQ(p.x_raw.ubound(), 3);
    const QPoint third = at(40, -60);
    EXPECT_EQ(p.x_raw(3), canvas().XData(third.x()));
    EXPECT_EQ(p.y_raw(3), canvas().YData(third.y()));
    EXPECT_NEAR(p.x_raw(3), 40, 1);
    EXPECT_NEAR(p.y_raw(3), -60, 1);
}

TEST_F(SectionEditing, NewDropsTheSelectionFirst)
{
    addBody({{10, -10}, {30, -10}, {30, -30}, {10, -30}});
    openOnModel();
    click(at(20, -20));
    ASSERT_NE(canvas().EditPolygon, nullptr);
    pressNew();
    EXPECT_EQ(canvas().EditPolygon, nullptr);
    for (const auto& h : canvas().EditHandles)
        EXPECT_EQ(h, nullptr);
}

// A vertex dragged leaves its handle selected; New drops it with the polygon, so no lone
// handle stays drawn over the section.
TEST_F(SectionEditing, NewDropsTheSelectedVertexToo)
{
    addBody({{10, -10}, {30, -10}, {30, -30}, {10, -30}});
    openOnModel();
    click(at(20, -20));
    ASSERT_NE(canvas().EditPolygon, nullptr);
    drag(at(10, -10), at(5, -5));
    ASSERT_NE(canvas().mMovingHandle, nullptr);
    pressNew();
    EXPECT_EQ(canvas().mMovingHandle, nullptr);
    EXPECT_EQ(canvas().EditPolygon, nullptr);
}

TEST_F(SectionEditing, DoneWithFewerThanThreeVerticesSavesNothing)
{
    openOnModel();
    m->document().setLastAddedBody(4);
    for (int vertices = 0; vertices < 3; ++vertices) {
        pressNew();
        for (int k = 0; k < vertices; ++k)
            click(at(20 + 30 * k, -20));
        pressNew();
        EXPECT_EQ(dialogs.messages().last(), "Not enough points in new polygon; not saved") << vertices;
        EXPECT_EQ(canvas().AddingPoly, nullptr);
        EXPECT_EQ(m->document().lastAddedBody(), 4);
        EXPECT_EQ(m->document().bodies().ubound(), 0);
        EXPECT_EQ(s->NewPolyButton()->text(), "New");
        EXPECT_FALSE(s->NewPolyButton()->isChecked());
        EXPECT_EQ(canvas().cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_EQ(dialogs.count("modal"), 0);
}

TEST_F(SectionEditing, APolygonTheCanvasDropsPutsTheButtonBackToNew)
{
    openOnModel();
    pressNew();
    click(at(20, -20));
    click(at(60, -20));
    // A click on the first vertex with two vertices: the canvas drops the drawing.
    click(at(20, -20));
    EXPECT_EQ(dialogs.messages().last(), "Ended Polygon as a line; not saved");
    EXPECT_EQ(canvas().AddingPoly, nullptr);
    EXPECT_EQ(s->NewPolyButton()->text(), "New");
    EXPECT_FALSE(s->NewPolyButton()->isChecked());
    EXPECT_EQ(canvas().cursor().shape(), Qt::ArrowCursor);
    // The next press starts a new drawing under "Done", the button down.
    pressNew();
    EXPECT_NE(canvas().AddingPoly, nullptr);
    EXPECT_EQ(s->NewPolyButton()->text(), "Done");
    EXPECT_TRUE(s->NewPolyButton()->isChecked());
    EXPECT_EQ(m->document().bodies().ubound(), 0);
}

// With the model window in SI, typing 0.01 into Susceptibility stored 0.01 cgs, which the list showed
// as .12566 SI; the dialog named no unit. Every value it takes is in the unit the model window shows,
// named beside its field, and the list shows what was typed.
TEST_F(SectionEditing, DoneAndOkMakeABodyFromTheDialogInTheUnitsTheModelShows)
{
    openOnModel();
    openGravity();
    openMagnetic();
    struct Case {
        bool kgPerM3, si;
        const char* density;
        const char* susceptibility;
        double storedDensity, storedSusceptibility;
        const char* densityLabel;
        const char* susceptibilityLabel;
    };
    for (const Case& c : {Case{false, false, "2.67", "0.01", 2.67, 0.01, "&Density (g/cc):", "&Susceptibility (cgs):"},
             Case{true, true, "2670", "0.01", 2.67, 0.01 * 0.07957747154594767, "&Density (kg/m^3):",
                 "&Susceptibility (SI):"}}) {
        SCOPED_TRACE(c.densityLabel);
        if (c.kgPerM3) {
            m->changeTokgPerm3();
            m->changeToSI();
        }
        const int32_t i = m->document().bodies().ubound() + 1;
        m->document().setLastAddedBody(i + 1);
        drawTriangle();
        QStringList labels;
        bool whole = true;
        dialogs.modalAnswers.push_back([&](QDialog& d) {
            auto& p = dynamic_cast<BodyProperties&>(d);
            labels << p.StaticText2()->text() << p.StaticText3()->text();
            for (const auto& [label, field] : {std::pair<QLabel*, QWidget*>{p.StaticText2(), p.DensityEditField()},
                     std::pair<QLabel*, QWidget*>{p.StaticText3(), p.SusceptibilityEF()}}) {
                const QString text = label->text().remove(QLatin1Char('&'));
                const int ends = label->geometry().left() + label->contentsRect().left()
                    + label->fontMetrics().horizontalAdvance(text);
                whole = whole && ends <= label->geometry().left() + label->contentsRect().right() + 1
                    && ends <= field->geometry().left() && field->geometry().right() < p.width();
            }
            p.LabelEditField()->setText(QStringLiteral("Salt"));
            p.DensityEditField()->setText(QLatin1String(c.density));
            p.SusceptibilityEF()->setText(QLatin1String(c.susceptibility));
            p.OKButton()->click();
            return QDialog::Accepted;
        });
        callLog().clear();
        pressNew();
        EXPECT_EQ(labels, QStringList({c.densityLabel, c.susceptibilityLabel}));
        EXPECT_TRUE(whole) << "each label whole, left of its field, the field inside the dialog";
        ASSERT_EQ(m->document().bodies().ubound(), i);
        const body& b = *m->document().bodies()(i);
        EXPECT_DOUBLE_EQ(b.density, c.storedDensity);
        EXPECT_DOUBLE_EQ(b.susceptibility, c.storedSusceptibility);
        EXPECT_EQ(m->ListBox1()->Cell(i - 1, 2), m->formattedString(Val(c.density)));
        EXPECT_EQ(m->ListBox1()->Cell(i - 1, 3), m->formattedString(Val(c.susceptibility)));
        EXPECT_EQ(b.remanence, 0);
        EXPECT_EQ(b.remDec, 0);
        EXPECT_EQ(b.remInc, 0);
        EXPECT_EQ(b.myShape->label, "Salt");
        EXPECT_EQ(b.myShape->myColor, drawnBodyColor(i + 2));
        EXPECT_EQ(canvas().myPolygons.ubound(), i);
        EXPECT_EQ(canvas().myPolygons(i), b.myShape);
        EXPECT_EQ(canvas().AddingPoly, nullptr);
        EXPECT_TRUE(m->document().changed());
        EXPECT_EQ(m->document().lastAddedBody(), i + 2);
        EXPECT_EQ(callLog().mid(0, 2),
            QStringList({"gravity.recompute", "magnetic.recompute"}));
        EXPECT_EQ(BodyProperties::existing(), nullptr) << "closed after use";
        EXPECT_EQ(s->NewPolyButton()->text(), "New");
        EXPECT_FALSE(s->NewPolyButton()->isChecked());
    }
}

// A density typed in kg/m^3 in the dialog is stored in g/cc as its decimal point moved three
// places: -350 is -0.35 g/cc, as the same text typed in the bodies list stores it.
TEST_F(SectionEditing, ADensityTypedInKgPerM3IsStoredAsItsDecimalShifted)
{
    openOnModel();
    m->changeTokgPerm3();
    const std::pair<const char*, double> cases[] = {{"-350", -0.35}, {"2300", 2.3}, {"1150", 1.15}};
    for (const auto& [typed, stored] : cases) {
        const int32_t i = m->document().bodies().ubound() + 1;
        drawTriangle();
        answerDialog(true, "Salt", QLatin1String(typed));
        pressNew();
        ASSERT_EQ(m->document().bodies().ubound(), i) << typed;
        EXPECT_EQ(m->document().bodies()(i)->density, stored) << typed;
    }
}

TEST_F(SectionEditing, OkWithEmptyNumberFieldsGivesZeroes)
{
    openOnModel();
    drawTriangle();
    answerDialog(true);
    pressNew();
    ASSERT_EQ(m->document().bodies().ubound(), 1);
    EXPECT_EQ(m->document().bodies()(1)->density, 0);
    EXPECT_EQ(m->document().bodies()(1)->susceptibility, 0);
    EXPECT_EQ(m->document().bodies()(1)->myShape->label, "1");
    // No data window: nothing to recompute, the profiles stay as they were.
    EXPECT_TRUE(callLog().filter(".recompute").isEmpty());
}

TEST_F(SectionEditing, CancelGivesTheBodyNumberBackAndErasesThePolygon)
{
    openOnModel();
    const QImage before = render(canvas());
    drawTriangle();
    answerDialog(false, nullptr, "3", "3");
    pressNew();
    EXPECT_EQ(m->document().bodies().ubound(), 0);
    EXPECT_EQ(m->ListBox1()->ListCount(), 0);
    EXPECT_EQ(m->document().lastAddedBody(), 0);
    EXPECT_EQ(canvas().AddingPoly, nullptr);
    EXPECT_EQ(canvas().myPolygons.ubound(), 0);
    EXPECT_EQ(render(canvas()), before);
    // The next body takes the same number.
    drawTriangle();
    answerDialog(true);
    pressNew();
    EXPECT_EQ(shownLabel, "1");
    EXPECT_EQ(m->document().bodies()(1)->myShape->label, "1");
}

TEST_F(SectionEditing, APolygonClosedOnTheCanvasBecomesABodyWithTheDefaults)
{
    setField(m->document(), &AmbientField::MagDeclination, 0.2);
    setField(m->document(), &AmbientField::MagInclination, 1.1);
    openOnModel();
    openGravity();
    drawTriangle();
    callLog().clear();
    click(at(20, -20));
    ASSERT_EQ(m->document().bodies().ubound(), 1);
    const body& b = *m->document().bodies()(1);
    EXPECT_EQ(b.density, 0.1);
    EXPECT_EQ(b.susceptibility, 0.001);
    EXPECT_EQ(b.remanence, 0.0001);
    EXPECT_EQ(b.remDec, 0.2);
    EXPECT_EQ(b.remInc, 1.1);
    EXPECT_EQ(b.myShape->label, "1");
    EXPECT_EQ(canvas().myPolygons(1), b.myShape);
    ASSERT_NE(b.myShape->myFigure, nullptr);
    EXPECT_EQ(b.myShape->myFigure->Fill, 100);
    EXPECT_EQ(s->NewPolyButton()->text(), "New");
    EXPECT_FALSE(s->NewPolyButton()->isChecked());
    EXPECT_EQ(callLog().first(), "gravity.recompute");
    // The body's fill is on the screen.
    const QImage shown = render(canvas());
    const QPoint inside = at(28, -22); // away from the label and the border
    EXPECT_EQ(shown.pixelColor(inside), toQColor(drawnBodyColor(1)));
}

TEST_F(SectionEditing, AMovedPolygonUpdatesTheModelAndTheDataWindows)
{
    addBody({{10, -10}, {30, -10}, {30, -30}, {10, -30}});
    addBody({{50, -10}, {70, -10}, {70, -30}, {50, -30}});
    openOnModel();
    m->markSaved();
    // No data window: the model window alone follows.
    QApplication::setActiveWindow(s);
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(s);
    s->LeftEF()->setFocus();
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(60, -20));
    EXPECT_TRUE(canvas().hasFocus()) << "a press gives the section the keyboard";
    EXPECT_EQ(m->showBody(), 2) << "a click selects the body in the model window";
    EXPECT_FALSE(m->document().changed()) << "a click moves nothing";
    EXPECT_FALSE(m->isWindowModified());
    const double x1 = m->document().bodies()(2)->myShape->x_raw(1);
    drag(at(60, -20), at(60, -20) + QPoint(5, 0));
    EXPECT_GT(m->document().bodies()(2)->myShape->x_raw(1), x1);
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified()) << "the title carries the unsaved mark";
    EXPECT_EQ(m->showBody(), 2);
    EXPECT_EQ(m->ListBox1()->ListIndex(), 1);
    EXPECT_EQ(m->GeometryListBox()->ListCount(), 4);

    openMagnetic();
    callLog().clear();
    s->mySectionCanvas_doneMovingPoint(1);
    EXPECT_EQ(callLog().first(), "magnetic.recompute");
    EXPECT_TRUE(callLog().filter("gravity").isEmpty());

    // An index that names no body changes nothing.
    callLog().clear();
    m->markSaved();
    s->mySectionCanvas_doneMovingPoint(3);
    s->mySectionCanvas_doneMovingPoint(0);
    EXPECT_FALSE(m->document().changed());
    EXPECT_TRUE(callLog().isEmpty());
}

// A drag or a nudge places the polygon through the model's document, which tells its views
// once, when the move is done; a click that moves nothing tells nothing.
TEST_F(SectionEditing, TheDocumentTellsAMoveOnceWhenItIsDone)
{
    struct Heard : DocumentListener {
        QStringList said;
        void bodyChanged(int32_t i) override { said << QStringLiteral("changed %1").arg(i); }
    } heard;
    addBody({{10, -10}, {30, -10}, {30, -30}, {10, -30}});
    addBody({{50, -10}, {70, -10}, {70, -30}, {50, -30}});
    openOnModel();
    m->document().addListener(&heard);
    click(at(60, -20));
    EXPECT_EQ(heard.said, QStringList());
    const double x1 = m->document().bodies()(2)->myShape->x_raw(1);
    now += 1000;
    auto send = [this](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(p), canvas().mapToGlobal(QPointF(p)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &e);
    };
    send(QEvent::MouseButtonPress, at(60, -20), Qt::LeftButton);
    for (const int dx : {2, 5}) {
        send(QEvent::MouseMove, at(60, -20) + QPoint(dx, 0), Qt::LeftButton);
        EXPECT_GT(m->document().bodies()(2)->myShape->x_raw(1), x1) << "the model follows the pointer";
        EXPECT_EQ(heard.said, QStringList()) << "nothing told while the button is down";
    }
    send(QEvent::MouseButtonRelease, at(60, -20) + QPoint(5, 0), Qt::NoButton);
    EXPECT_EQ(heard.said, QStringList({"changed 2"}));
    QTest::keyClick(&canvas(), Qt::Key_Right);
    EXPECT_EQ(heard.said, QStringList({"changed 2", "changed 2"})) << "a nudge is a move of its own";
    m->document().removeListener(&heard);
}

// A move done, the gravity pane shows what the data window computed for it: the section
// reloads its profiles once the stations took the move.
TEST_F(SectionEditing, AMoveDoneIsShownInTheProfilesTheStationsComputed)
{
    addBody({{10, -10}, {30, -10}, {30, -30}, {10, -30}});
    FakeDataWindow& gravity = openGravity();
    StationReading station;
    station.x = 20;
    station.observed = 1;
    station.calculated = 4;
    gravity.setStations({station});
    openOnModel();
    const SectionCanvas& pane = *s->myPlotCanvas();
    ASSERT_EQ(pane.yd_Data.ubound(), 2);
    EXPECT_EQ(pane.yd_Data(1), 4);

    // What the window computes for the moved body, as it takes the move.
    station.calculated = 7;
    gravity.setStations({station});
    callLog().clear();
    // As the canvas reports a drag released.
    canvas().movedSelection = true;
    s->mySectionCanvas_doneMovingPoint(1);
    EXPECT_EQ(callLog().first(), "gravity.recompute");
    EXPECT_EQ(pane.yd_Data(1), 7);
}

// A vertex added or deleted in the model window's vertex list is shown in the profiles as
// the stations computed the body anew: the section reloads them once the edit is done.
TEST_F(SectionEditing, AVertexAddedOrDeletedInTheModelWindowIsShownInTheProfiles)
{
    addBody({{10, -10}, {30, -10}, {40, -30}, {10, -30}});
    FakeDataWindow& gravity = openGravity();
    StationReading station;
    station.x = 20;
    station.observed = 1;
    station.calculated = 4;
    gravity.setStations({station});
    openOnModel();
    QApplication::processEvents();
    const SectionCanvas& pane = *s->myPlotCanvas();
    ASSERT_EQ(pane.yd_Data.ubound(), 2);
    ASSERT_EQ(pane.yd_Data(1), 4);
    const QImage before = pane.mBuffer.copy();
    // Body 1's third vertex selected in the vertex list, which the buttons then act on.
    m->selectBody(1);
    m->GeometryListBox()->setListIndex(2);
    m->GeometryListBox_GotFocus();
    // What the window computes for the body as it takes each edit.
    for (const auto& [edit, calculated] : {std::pair{"Delete Point", 7.0}, std::pair{"Add Point", 5.5}}) {
        SCOPED_TRACE(edit);
        station.calculated = calculated;
        gravity.setStations({station});
        callLog().clear();
        if (std::string(edit) == "Delete Point")
            m->DeleteBodyButton_Action();
        else
            m->AddBodyButton_Action();
        EXPECT_EQ(callLog().first(), "gravity.recompute");
        EXPECT_EQ(pane.yd_Data(1), calculated);
        QApplication::processEvents();
        EXPECT_FALSE(pane.mBuffer == before) << "the pane shows the new profile";
    }
    EXPECT_EQ(m->document().bodies()(1)->myShape->x_raw.ubound(), 4);
}

TEST_F(SectionEditing, AnArrowKeyNudgeMovesTheVertexIntoTheModel)
{
    addBody({{10, -10}, {30, -10}, {30, -30}, {10, -30}});
    openOnModel();
    openGravity();
    click(at(20, -20));
    ASSERT_EQ(canvas().EditPolygon, m->document().bodies()(1)->myShape);
    const double x1 = m->document().bodies()(1)->myShape->x_raw(1);
    m->markSaved();
    callLog().clear();
    QTest::keyClick(&canvas(), Qt::Key_Right);
    EXPECT_GT(m->document().bodies()(1)->myShape->x_raw(1), x1);
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified()) << "the title carries the unsaved mark";
    EXPECT_EQ(callLog().first(), "gravity.recompute");
    EXPECT_EQ(m->GeometryListBox()->Cell(0, 0), m->formattedString(m->document().bodies()(1)->myShape->x_raw(1)));
}

TEST_F(SectionEditing, AFailureInADataWindowIsReportedOnceAndGoesNoFurther)
{
    addBody({{10, -10}, {30, -10}, {30, -30}, {10, -30}});
    openOnModel();
    FailingData failing;
    m->linkGravityWindow(&failing);
    canvas().movedSelection = true; // as after a drag
    s->mySectionCanvas_doneMovingPoint(1);
    // A move the stations cannot compute is not made.
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The change was not made: body 1 could not be computed at every station."}));
    EXPECT_FALSE(m->document().changed());
    m->linkGravityWindow(nullptr);
}

// A polygon nudged or dragged where the stations cannot compute it (far out on a section of
// 1e306 m, say) left the new outline on the section beside the old values: the move is undone,
// the outline and the vertex list show the polygon where it was, and one message names the body.
TEST_F(SectionEditing, AMoveTheStationsCannotComputePutsThePolygonBack)
{
    addBody({{10, -10}, {30, -10}, {30, -30}, {10, -30}});
    m->document().setLabel(1, "Block");
    openOnModel();
    FarFailing failing(*m);
    m->linkGravityWindow(&failing);
    const QString refusal = QStringLiteral(
        "The change was not made: the gravity anomaly of body \"Block\" could not be computed at every station.");
    const PolygonThing& shape = *m->document().bodies()(1)->myShape;
    const OneBased<double> xs = shape.x_raw;
    const OneBased<double> ys = shape.y_raw;
    click(at(20, -20));
    ASSERT_EQ(canvas().EditPolygon, m->document().bodies()(1)->myShape);
    m->showBodyVertices(1);
    const QString firstX = m->GeometryListBox()->Cell(1, 0);
    const QImage before = render(canvas());
    struct Case {
        const char* name;
        std::function<void()> move;
    };
    const Case cases[] = {
        {"a nudge", [this] { QTest::keyClick(&canvas(), Qt::Key_Right); }},
        {"a drag", [this] {
             now += 1000; // no double-click
             sendMouse(canvas(), QEvent::MouseButtonPress, at(20, -20), Qt::LeftButton);
             sendMouse(canvas(), QEvent::MouseMove, at(25, -20), Qt::LeftButton);
             sendMouse(canvas(), QEvent::MouseMove, at(40, -20), Qt::LeftButton);
             sendMouse(canvas(), QEvent::MouseButtonRelease, at(40, -20), Qt::NoButton);
         }},
    };
    EditEnds ends(dialogs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->document().markSaved();
        dialogs.calls.clear();
        callLog().clear();
        m->document().addListener(&ends);
        ends.messages.clear();
        c.move();
        m->document().removeListener(&ends);
        EXPECT_EQ(ends.messages, std::vector<qsizetype>{0}) << "one edit, its message once the views show it put back";
        EXPECT_EQ(dialogs.messages(), QStringList({refusal}));
        EXPECT_EQ(shape.x_raw, xs);
        EXPECT_EQ(shape.y_raw, ys);
        EXPECT_FALSE(m->document().changed());
        EXPECT_EQ(m->GeometryListBox()->Cell(1, 0), firstX);
        EXPECT_EQ(callLog().filter(".recompute").size(), 2) << "computed with the move, then without";
        EXPECT_TRUE(render(canvas()) == before) << "the outline where it was";
    }
    // A move the stations can compute stands.
    dialogs.calls.clear();
    QTest::keyClick(&canvas(), Qt::Key_Left);
    EXPECT_LT(shape.x_raw(1), xs(1));
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    m->linkGravityWindow(nullptr);
}

namespace {

// FarFailing also where the gravity window redraws its observations (a body made with Done).
class FarFailingAlways : public FakeDataWindow {
public:
    explicit FarFailingAlways(const ModelTable& model) : FakeDataWindow("farFailing"), model_(model) {}
    void recompute() override
    {
        FakeDataWindow::recompute();
        const BodyList& bodies = model_.document().bodies();
        for (int32_t i = 1; i <= bodies.ubound(); ++i)
            if (bodies(i)->myShape->right_raw() > 30)
                reportStationFailure({FailedCalculation::Anomaly::Gravity, i});
    }

private:
    const ModelTable& model_;
};

} // namespace

// A new body drawn where the stations cannot compute it (far out on a section of 1e306 m, say) gave
// the generic "Error when calculating grav for measurement" and stayed. Drawn and finished with Done
// or closed on the canvas, it is refused as every other edit is: one message names it, and the
// section, the model and its lists are as they were, its number free again.
TEST_F(SectionEditing, ANewBodyTheStationsCannotComputeIsRefused)
{
    addBody({{10, -10}, {30, -10}, {25, -30}, {10, -30}});
    m->document().setLabel(1, "Block");
    openOnModel();
    FarFailingAlways failing(*m);
    m->linkGravityWindow(&failing);
    m->document().setLastAddedBody(1);
    m->showBodyVertices(1);
    m->ListBox1()->setListIndex(0);
    struct Case {
        const char* name;
        std::function<void()> draw;
        const char* label;
    };
    const Case cases[] = {
        {"Done", [this] {
             drawTriangle();
             answerDialog(true, "Salt", "2.2", "0");
             pressNew();
         }, "Salt"},
        {"closed on the canvas", [this] {
             drawTriangle();
             click(at(20, -20));
         }, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->document().markSaved();
        dialogs.calls.clear();
        const QImage before = render(canvas());
        c.draw();
        EXPECT_EQ(dialogs.messages(),
            QStringList({QStringLiteral("The change was not made: the gravity anomaly of body \"%1\" could not be "
                                        "computed at every station.")
                             .arg(QLatin1String(c.label))}));
        EXPECT_EQ(m->document().bodies().ubound(), 1);
        EXPECT_EQ(canvas().myPolygons.ubound(), 1);
        EXPECT_EQ(m->ListBox1()->ListCount(), 1);
        EXPECT_EQ(m->ListBox1()->ListIndex(), 0);
        EXPECT_EQ(m->showBody(), 1);
        EXPECT_EQ(m->document().lastAddedBody(), 1) << "the number is free again";
        EXPECT_FALSE(m->document().changed());
        EXPECT_EQ(s->NewPolyButton()->text(), "New");
        EXPECT_TRUE(render(canvas()) == before) << "the section as it was";
    }
    // A body the stations can compute stands.
    dialogs.calls.clear();
    drawSmallBodyClosed();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(m->document().bodies().ubound(), 2);
    EXPECT_EQ(canvas().myPolygons.ubound(), 2);
    m->linkGravityWindow(nullptr);
}

namespace {

// Scripted dialogs whose message boxes let the windows paint while they show, as a real one's
// event loop does.
class PaintingDialogs : public ScriptedDialogs {
public:
    void showMessage(QWidget* parent, const QString& text) override
    {
        ScriptedDialogs::showMessage(parent, text);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The body properties dialog answered with OK, as it stands.
    void acceptProperties()
    {
        modalAnswers.push_back([](QDialog& d) {
            dynamic_cast<BodyProperties&>(d).OKButton()->click();
            return QDialog::Accepted;
        });
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

::testing::AssertionResult SectionEditing::showsWhatAFreshSectionShows(std::initializer_list<QPoint> moves)
{
    for (QPoint p : moves) {
        moveTo(p);
        settle();
    }
    const QImage shown = canvas().mBuffer.copy();
    const QSize size = canvas().size();
    delete s;
    openOnModel();
    if (canvas().size() != size)
        return ::testing::AssertionFailure() << "the section opened anew has another size";
    if (!(shown == render(canvas())))
        return ::testing::AssertionFailure() << "the section differs from a freshly opened one";
    return ::testing::AssertionSuccess();
}

// A new body refused after the pointer had drawn its outline: the outline's lines, painted again
// while the message showed, stayed on the section, through mouse moves, until the window was
// resized. After the refusal the section shows what a freshly opened one shows.
TEST_F(SectionEditing, ARefusedNewBodyLeavesNoOutlineOnTheSection)
{
    addBody({{10, -10}, {30, -10}, {25, -30}, {10, -30}});
    openOnModel();
    FarFailingAlways failing(*m);
    m->linkGravityWindow(&failing);
    PaintingDialogs painting;
    const DialogsScope paintingScope(painting);
    // The pointer moves to each corner, then clicks it.
    const auto drawOutline = [&] {
        pressNew();
        settle();
        // Reaching right of 30 m: the stations cannot compute it.
        for (QPoint p : {at(26, -12), at(30.5, -14), at(28, -28)}) {
            moveTo(p);
            click(p);
            settle();
        }
    };
    struct Case {
        const char* name;
        std::function<void()> finish;
    };
    const Case cases[] = {
        {"closed on the canvas", [&] {
             moveTo(at(27, -20));
             moveTo(at(26, -12));
             settle();
             click(at(26, -12));
         }},
        {"Done", [&] {
             moveTo(at(27, -20));
             settle();
             painting.acceptProperties();
             pressNew();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painting.calls.clear();
        drawOutline();
        c.finish();
        ASSERT_EQ(painting.messages().size(), 1);
        EXPECT_TRUE(painting.messages()[0].startsWith("The change was not made")) << painting.messages()[0].toStdString();
        EXPECT_TRUE(showsWhatAFreshSectionShows({at(15, -25), at(29, -29)}));
    }
    m->linkGravityWindow(nullptr);
}

// A new body that stands, finished with Done or closed on the canvas, leaves none of the lines
// drawn to the pointer while it was drawn: the section shows what a freshly opened one shows.
TEST_F(SectionEditing, ANewBodyThatStandsLeavesNoLineToThePointer)
{
    // Two bodies far apart: the section shows the room between them, where the new ones go.
    addBody({{10, -10}, {30, -10}, {25, -30}, {10, -30}});
    addBody({{85, -10}, {90, -10}, {90, -30}});
    openOnModel();
    PaintingDialogs painting;
    const DialogsScope paintingScope(painting);
    struct Case {
        const char* name;
        std::vector<QPointF> corners;
        std::function<void(QPoint first)> finish;
    };
    const Case cases[] = {
        {"closed on the canvas", {{40, -12}, {55, -14}, {50, -28}}, [&](QPoint first) {
             moveTo(at(45, -29));
             settle();
             moveTo(first);
             settle();
             click(first);
         }},
        {"Done", {{60, -16}, {70, -18}, {66, -29}}, [&](QPoint) {
             moveTo(at(45, -29));
             settle();
             painting.acceptProperties();
             pressNew();
         }},
    };
    int32_t bodies = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painting.calls.clear();
        pressNew();
        settle();
        for (QPointF corner : c.corners) {
            const QPoint p = at(corner.x(), corner.y());
            moveTo(p);
            click(p);
            settle();
        }
        c.finish(at(c.corners[0].x(), c.corners[0].y()));
        settle();
        EXPECT_TRUE(painting.messages().isEmpty());
        ASSERT_EQ(m->document().bodies().ubound(), ++bodies);
        EXPECT_TRUE(showsWhatAFreshSectionShows({at(15, -25), at(52, -12)}));
    }
}

// A new body drawn that does not stand, whichever way it came (finished with Done or closed on the
// canvas) and whichever way it went (refused by the stations, or its properties cancelled), leaves
// the body counter and the saved mark as they were: the next body that stands takes the number
// the others took.
TEST_F(SectionEditing, ANewBodyThatDoesNotStandLeavesTheNextNumberWhereItWas)
{
    addBody({{10, -10}, {20, -10}, {20, -20}, {10, -20}});
    openOnModel();
    FarFailingAlways failing(*m);
    m->linkGravityWindow(&failing);
    // A counter ahead of the bodies' count, as a model file may give it.
    m->document().setLastAddedBody(7);
    struct Case {
        const char* name;
        std::function<void()> add;
        bool refused;
    };
    const Case cases[] = {
        {"Done, cancelled", [this] {
             drawTriangle();
             answerDialog(false, nullptr, "3", "3");
             pressNew();
         }, false},
        {"Done, refused", [this] {
             drawTriangle();
             answerDialog(true, "Salt", "2.2", "0");
             pressNew();
         }, true},
        {"closed on the canvas, refused", [this] {
             drawTriangle();
             click(at(20, -20));
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->document().markSaved();
        dialogs.calls.clear();
        c.add();
        EXPECT_EQ(dialogs.messages().size(), c.refused ? 1 : 0);
        EXPECT_EQ(m->document().bodies().ubound(), 1);
        EXPECT_EQ(m->document().lastAddedBody(), 7);
        EXPECT_FALSE(m->document().changed());
    }
    // The next body that stands takes the number the others gave back.
    dialogs.calls.clear();
    drawSmallBodyClosed();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(m->document().bodies().ubound(), 2);
    EXPECT_EQ(m->document().bodies()(2)->myShape->label, "8");
    EXPECT_EQ(m->document().lastAddedBody(), 8);
    m->linkGravityWindow(nullptr);
}

// The section's selection stays on its body when a body before it goes: the polygon keeps its
// handles, and a drag then moves that body in the model, under its new number.
TEST_F(SectionEditing, TheSelectionFollowsItsBodyWhenAnEarlierOneGoes)
{
    addBody({{10, -10}, {20, -10}, {20, -20}, {10, -20}});
    addBody({{30, -10}, {40, -10}, {40, -20}, {30, -20}});
    const BodyRef third = addBody({{60, -10}, {80, -10}, {80, -30}, {60, -30}});
    openOnModel();
    click(at(70, -20));
    ASSERT_EQ(canvas().EditPolygon, third->myShape);
    ASSERT_EQ(canvas().EditPolygonNumber, 3);

    m->document().removeBody(1);
    EXPECT_EQ(canvas().myPolygons.ubound(), 2);
    EXPECT_EQ(canvas().EditPolygon, third->myShape) << "still selected";
    EXPECT_EQ(canvas().EditPolygonNumber, 2);
    EXPECT_EQ(canvas().EditHandles.ubound(), 4);

    const double x1 = third->myShape->x_raw(1);
    const double other = m->document().bodies()(1)->myShape->x_raw(1);
    drag(at(70, -20), at(70, -20) + QPoint(5, 0));
    EXPECT_GT(third->myShape->x_raw(1), x1);
    EXPECT_EQ(m->document().bodies()(1)->myShape->x_raw(1), other);
    EXPECT_EQ(m->showBody(), 2) << "the model window shows the body moved";
    EXPECT_EQ(m->ListBox1()->ListIndex(), 1);
}
