// What a nudge repaints: the section canvas only where the editor moved a polygon unless
// its station marks or limits changed, the panes whenever their series changed; and what
// stays on the screen is what a full repaint would draw.
#include "SectionFixture.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Counts the paints of a widget that cover it whole.
class FullPaints : public QObject {
public:
    explicit FullPaints(QWidget& w) : widget_(w) { w.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint
            && (QRegion(widget_.rect()) - static_cast<QPaintEvent*>(event)->region()).isEmpty())
            ++count;
        return false;
    }

private:
    QWidget& widget_;
};

} // namespace

class SectionRepaint : public SectionFixture {
protected:
    SectionCanvas& canvas() { return s->mySectionCanvas(); }
    QPoint at(double x, double y) { return QPoint(canvas().XS(x), canvas().YS(y)); }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // What the canvas shows: its buffer, everywhere the screen is drawn from.
    static QImage shown(SectionCanvas& c) { return c.mBuffer.copy(); }
    // The section opened at 500 x 600 over the model as it is, and the body at (x, y) selected
    // by a click.
    void openAndSelect(double x, double y)
    {
        openSection();
        s->resize(500, 600);
        s->loadModelData(*m);
        settle();
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(x, y));
        settle();
    }
    // A full repaint of the canvas as it is now.
    static QImage repainted(SectionCanvas& c)
    {
        c.Refresh();
        c.repaint();
        return c.mBuffer.copy();
    }
};

TEST_F(SectionRepaint, ANudgeRepaintsWhatChangedAndTheScreenIsWhatAFullRepaintDraws)
{
    struct Case {
        const char* name;
        // Applied to the gravity window's stations before the nudge.
        std::function<void(std::vector<StationReading>&)> stationsChange;
        int sectionPaints; // full paints of the section canvas
        int panePaints;    // full paints of the gravity pane
    };
    const Case cases[] = {
        {"nothing changes", [](std::vector<StationReading>&) {}, 0, 0},
        {"the anomaly changes", [](std::vector<StationReading>& st) { st[3].calculated += 0.7; }, 0, 1},
        {"a station moves", [](std::vector<StationReading>& st) { st[2].x += 9; }, 1, 1},
        {"an observation comes and goes",
            [](std::vector<StationReading>& st) { st[1].observed = isMissingValue(st[1].observed) ? 0.4 : kMissingValue; }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        squareSection();
        // A wide body and a narrow one with a long label reaching past its sides.
        BodyRef wide = addBody({{10, -10}, {40, -10}, {40, -30}, {10, -30}});
        BodyRef narrow = addBody({{60, -40}, {63, -40}, {63, -80}, {60, -80}});
        narrow->myShape->label = "A long label";
        wide->myShape->myColor = Color{120, 40, 40};
        narrow->myShape->myColor = Color{250, 250, 200}; // a light fill: the label in black
        openSection();
        s->resize(500, 600);
        FakeDataWindow& gravity = openGravity();
        std::vector<StationReading> stations;
        for (int k = 0; k < 8; ++k)
            stations.push_back({5.0 + 12 * k, 35, 0.1 * k, 0.05, 0.3 * k});
        gravity.setStations(stations);
        s->loadModelData(*m);
        settle();
        SectionCanvas& pane = *s->myPlotCanvas();
        for (BodyRef& b : {std::ref(wide), std::ref(narrow)}) {
            QTest::mouseClick(&canvas(), Qt::LeftButton, {},
                at((b->myShape->x_raw(1) + b->myShape->x_raw(2)) / 2, (b->myShape->y_raw(1) + b->myShape->y_raw(3)) / 2));
            settle();
            ASSERT_EQ(canvas().EditPolygon, b->myShape);
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down}) {
                c.stationsChange(stations);
                gravity.setStations(stations);
                FullPaints sectionPaints(canvas()), panePaints(pane);
                QTest::keyClick(&canvas(), key);
                settle();
                EXPECT_EQ(sectionPaints.count, c.sectionPaints) << b->myShape->label << " " << key;
                EXPECT_EQ(panePaints.count, c.panePaints) << b->myShape->label << " " << key;
                const QImage section = shown(canvas());
                EXPECT_EQ(section, repainted(canvas())) << b->myShape->label << " " << key;
                const QImage profile = shown(pane);
                EXPECT_EQ(profile, repainted(pane)) << b->myShape->label << " " << key;
            }
        }
        delete s;
        s = nullptr;
        m->document().replaceBodies(BodyList());
        m->ListBox1()->DeleteAllRows();
    }
}

// A reload takes each canvas's bounds and lays it out once: the panes whose series it
// writes and the section whose station marks it writes.
TEST_F(SectionRepaint, AReloadLaysEachCanvasOutOnce)
{
    squareSection();
    addBody({{10, -10}, {40, -10}, {40, -30}, {10, -30}});
    openSection();
    s->resize(500, 600);
    FakeDataWindow& gravity = openGravity();
    FakeDataWindow& magnetic = openMagnetic();
    std::vector<StationReading> gravityStations;
    std::vector<MagStationReading> magStations;
    for (int k = 0; k < 8; ++k) {
        gravityStations.push_back({5.0 + 12 * k, 35, 0.1 * k, 0.05, 0.3 * k});
        MagStationReading mag;
        mag.x = 5.0 + 12 * k;
        mag.observed = {1.0 * k, 2, 3};
        mag.calculated = {0.5 * k, 1, 2};
        magStations.push_back(mag);
    }
    gravity.setStations(gravityStations);
    magnetic.setMagStations(magStations);
    setViewMark(&ViewMarks::useInduced, true);
    s->loadModelData(*m);
    settle();
    const struct {
        const char* name;
        SectionCanvas* canvas;
    } canvases[] = {{"section", &canvas()}, {"gravity pane", s->myPlotCanvas()}, {"magnetic pane", s->MagCanvas()}};
    for (const char* change : {"nothing", "the anomalies"}) {
        SCOPED_TRACE(change);
        if (std::string(change) == "the anomalies") {
            gravityStations[2].calculated += 1.5;
            magStations[4].calculated.x += 2;
            gravity.setStations(gravityStations);
            magnetic.setMagStations(magStations);
        }
        std::vector<std::unique_ptr<QSignalSpy>> layouts;
        for (const auto& c : canvases)
            layouts.push_back(std::make_unique<QSignalSpy>(c.canvas, &SectionCanvas::Resize));
        ASSERT_TRUE(s->loadModelData(*m));
        for (std::size_t i = 0; i < layouts.size(); ++i)
            EXPECT_EQ(layouts[i]->count(), 1) << canvases[i].name;
        settle();
    }
}

// The selected body's label is measured once: its box at every nudge and its drawing
// take the width kept, while the label and its font stay.
TEST_F(SectionRepaint, NudgesMeasureTheBodysLabelOnce)
{
    squareSection();
    BodyRef body = addBody({{10, -10}, {40, -10}, {40, -30}, {10, -30}});
    body->myShape->label = "Ore body";
    openAndSelect(25, -20);
    ASSERT_EQ(canvas().EditPolygon, body->myShape);
    QTest::keyClick(&canvas(), Qt::Key_Right);
    settle();
    // The labels' widths kept: a label measured adds one.
    const int measured = canvas().labelWidths().size();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right}) {
        QTest::keyClick(&canvas(), key);
        settle();
        EXPECT_EQ(canvas().labelWidths().size(), measured) << key;
    }
    // A new label is measured, once.
    body->myShape->label = "Ore body 2";
    QTest::keyClick(&canvas(), Qt::Key_Left);
    settle();
    EXPECT_EQ(canvas().labelWidths().size(), measured + 1) << "for its box and for drawing it";
    QTest::keyClick(&canvas(), Qt::Key_Right);
    settle();
    EXPECT_EQ(canvas().labelWidths().size(), measured + 1);
}

// Every body's label stays measured and laid out from paint to paint, however many bodies
// there are: more labels than the texts the screen keeps otherwise are neither measured nor
// laid out again at a repaint, and the repaint shows what the first paint drew.
TEST_F(SectionRepaint, ManyLabelsAreMeasuredAndLaidOutOncePerText)
{
    squareSection();
    // More distinct labels than either cache keeps by itself, each on its own small body.
    const int count = TextWidths::kKept + 300;
    const int perRow = 80;
    BodyList bodies;
    for (int i = 0; i < count; ++i) {
        auto b = std::make_shared<body>();
        b->myShape = std::make_shared<PolygonThing>();
        b->myShape->rescale_raw(m->document().units().distanceUnit);
        const double x = 5 + 90.0 * (i % perRow) / perRow;
        const double y = 5 + 90.0 * (i / perRow) / (count / perRow + 1);
        for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {0.5, 0.0}, {0.5, 0.5}, {0.0, 0.5}})
            b->myShape->appendRawPoint(x + dx, y + dy);
        b->myShape->label = "Body " + std::to_string(i + 1);
        bodies.append(b);
    }
    m->document().replaceBodies(std::move(bodies));
    openSection();
    s->resize(500, 600);
    s->loadModelData(*m);
    settle();
    SectionCanvas& c = canvas();
    const QImage first = repainted(c);
    EXPECT_GE(c.labelWidths().size(), count);
    int laidOut = 0;
    c.textLayouts().watch([&](const QString& text) {
        if (text.startsWith(QStringLiteral("Body ")))
            ++laidOut;
    });
    const QImage second = repainted(c);
    c.textLayouts().watch({});
    EXPECT_EQ(laidOut, 0) << "labels laid out again at a repaint";
    EXPECT_GE(c.labelWidths().size(), count);
    EXPECT_TRUE(second == first) << "the repaint draws what the first paint drew";
}

// A body nudged by whole pixels keeps its figure's shape: the redraw stamps the figure kept
// at the last full paint rather than drawing it again, and shows what a full repaint draws.
TEST_F(SectionRepaint, ANudgedBodyIsStampedFromItsKeptFigure)
{
    squareSection();
    BodyRef body = addBody({{10, -10}, {40, -10}, {44, -30}, {12, -35}});
    body->myShape->myColor = Color{120, 40, 40};
    openAndSelect(25, -20);
    ASSERT_EQ(canvas().EditPolygon, body->myShape);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down}) {
        QTest::keyClick(&canvas(), key);
        settle();
        ASSERT_TRUE(canvas().EditPolygon);
        EXPECT_TRUE(canvas().EditPolygon->myFigure && canvas().stamps().keeps(*canvas().EditPolygon->myFigure))
            << "stamped, not drawn as shapes: " << key;
        EXPECT_EQ(shown(canvas()), repainted(canvas())) << key;
    }
}

// Bodies of one shape and colour, overlapping, share their figures' stamp: one nudged among
// them is stamped from it, and after the nudges and as copies are deleted the screen shows
// what a full repaint draws.
TEST_F(SectionRepaint, OneOfManyCopiesOfAShapeNudgedOrDeletedShowsWhatAFullRepaintDraws)
{
    squareSection();
    for (int i = 0; i < 12; ++i) {
        const double x = 4 + 7 * i;
        BodyRef copy = addBody({{x, -20}, {x + 10, -20}, {x + 12, -31}, {x + 1, -34}});
        copy->myShape->myColor = Color{120, 40, 40};
    }
    openAndSelect(4 + 7 * 5 + 6, -27);
    ASSERT_EQ(canvas().EditPolygon, m->document().bodies()(6)->myShape);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down}) {
        QTest::keyClick(&canvas(), key);
        settle();
        ASSERT_TRUE(canvas().EditPolygon);
        EXPECT_TRUE(canvas().EditPolygon->myFigure && canvas().stamps().keeps(*canvas().EditPolygon->myFigure))
            << "stamped, not drawn as shapes: " << key;
        EXPECT_EQ(shown(canvas()), repainted(canvas())) << key;
    }
    // The copies on either side of the nudged one, then the nudged one itself.
    for (int32_t deleted : {7, 5, 5}) {
        m->document().removeBody(deleted);
        settle();
        EXPECT_EQ(shown(canvas()), repainted(canvas())) << deleted;
        QTest::keyClick(&canvas(), Qt::Key_Up);
        settle();
        EXPECT_EQ(shown(canvas()), repainted(canvas())) << deleted;
    }
}

// After a new left or right edge, or Show All, every pane shows the new range at once: what the
// screen shows of each pane is, pixel for pixel, what a window opened afresh on the same bounds
// shows (the magnetic pane, which starts a pixel left of the window's edge, got a clipped paint
// and kept its old picture).
TEST_F(SectionRepaint, AfterABoundsChangeEveryPaneShowsWhatAFreshWindowShows)
{
    struct Case {
        const char* name;
        bool gravity; // the gravity pane shows too
        std::function<void(SectionWindow&)> change;
    };
    const Case cases[] = {
        {"Left", true, [this](SectionWindow& w) { typeBound(w.LeftEF(), "30"); }},
        {"Right", true, [this](SectionWindow& w) { typeBound(w.RightEF(), "70"); }},
        {"Show All", true, [](SectionWindow& w) { w.ShowAllButton()->click(); }},
        {"Left, the magnetic pane alone", false, [this](SectionWindow& w) { typeBound(w.LeftEF(), "30"); }},
        {"Show All, the magnetic pane alone", false, [](SectionWindow& w) { w.ShowAllButton()->click(); }},
    };
    setViewMark(&ViewMarks::useInduced, true);
    addBody({{20, -10}, {45, -10}, {45, -30}, {20, -30}});
    FakeDataWindow& magnetic = openMagnetic();
    std::vector<MagStationReading> magStations;
    for (int k = 0; k < 9; ++k) {
        MagStationReading mag;
        mag.x = 10.0 + 20 * k;
        mag.z = 0;
        mag.observed = {0, 30.0 * k - 2.0 * k * k, 0};
        mag.calculated = {0, 25.0 * k - 2.0 * k * k, 0};
        magStations.push_back(mag);
    }
    magnetic.setMagStations(magStations);
    magnetic.limits = DataLimits{0, 0, 10, 170};
    // Every window opens at the frame the last one left, and lays its column out for it.
    openSection();
    s->resize(520, 640);
    s->close();
    QApplication::processEvents();
    // A window opened on these bounds (opening shows all data; a reload shows the bounds).
    const auto openAt = [this](const SectionEdges& edges) {
        openSection();
        QApplication::setActiveWindow(s);
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(s);
        m->document().setEdges(edges);
        ASSERT_TRUE(s->loadModelData(*m));
        settle();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.gravity) {
            FakeDataWindow& gravity = openGravity();
            std::vector<StationReading> stations;
            for (int k = 0; k < 9; ++k)
                stations.push_back({10.0 + 20 * k, 0, 0.2 * k, 0, 0.25 * k});
            gravity.setStations(stations);
            gravity.limits = DataLimits{0, 0, 10, 170};
        }
        const SectionEdges start{0, 100, 0, 100};
        openAt(start);
        ASSERT_EQ(s->myPlotCanvas()->isVisible(), c.gravity);
        ASSERT_TRUE(s->MagCanvas()->isVisible());
        c.change(*s);
        settle();
        const SectionEdges changedEdges = m->document().edges();
        ASSERT_NE(changedEdges, start) << "the bounds changed";
        std::vector<SectionCanvas*> panes{s->MagCanvas()};
        if (c.gravity)
            panes.push_back(s->myPlotCanvas());
        std::vector<QImage> changed;
        for (SectionCanvas* pane : panes)
            changed.push_back(shown(*pane));
        s->close();
        QApplication::processEvents();
        openAt(changedEdges);
        panes = {s->MagCanvas()};
        if (c.gravity)
            panes.push_back(s->myPlotCanvas());
        for (std::size_t i = 0; i < panes.size(); ++i) {
            ASSERT_EQ(panes[i]->size(), changed[i].size()) << panes[i]->objectName().toStdString();
            EXPECT_TRUE(changed[i] == shown(*panes[i])) << panes[i]->objectName().toStdString();
        }
        s->close();
        QApplication::processEvents();
        // The gravity window goes as a close takes it: hidden and unlinked.
        if (c.gravity) {
            fakes.gravity->window()->hide();
            m->linkGravityWindow(nullptr);
        }
    }
}
