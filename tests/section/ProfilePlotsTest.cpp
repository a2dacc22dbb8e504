// Loading the section window from the model and the data windows: limits, fields, titles, series, marks.
#include "SectionFixture.h"

#include "common/Menus.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

StationReading reading(double x, double z, double observed, double calculated)
{
    StationReading s;
    s.x = x;
    s.z = z;
    s.observed = observed;
    s.calculated = calculated;
    return s;
}

MagStationReading magReading(double x, double z, myVector3d observed, myVector3d calculated)
{
    MagStationReading s;
    s.x = x;
    s.z = z;
    s.observed = observed;
    s.calculated = calculated;
    return s;
}

} // namespace

class ProfilePlots : public SectionFixture {};

TEST_F(ProfilePlots, TheGravityPaneHoldsCalculatedThenObservedInAscendingX)
{
    FakeDataWindow& g = openGravity();
    // The stations come out of order, and each must keep its own values when sorted. In ascending
    // x the observed values read missing, 0.8, 1.5 and the calculated ones 20, 30, 10.
    g.setStations({reading(300, 0, 1.5, 10), reading(100, 0, kMissingValue, 20), reading(200, 0, 0.8, 30)});
    g.setOffset(2.5);
    openSection();
    const SectionCanvas& pane = *s->myPlotCanvas();
    // Two series of three points lie end to end in the same arrays: 1 to 3 are calculated, 4 to 6
    // observed.
    ASSERT_EQ(pane.xd_Data.ubound(), 6);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(pane.xd_Data(k), 100.0 * k);
        EXPECT_EQ(pane.shape(k), 3);
        EXPECT_EQ(pane.pt_vis(k), 2);
        EXPECT_EQ(pane.xd_Data(3 + k), 100.0 * k);
        EXPECT_EQ(pane.shape(3 + k), 5);
    }
    // The offset of 2.5 goes onto the calculated values only: 20 becomes 22.5 at x 100, while the
    // observed 1.5 at x 300 stays as it is.
    EXPECT_EQ(pane.yd_Data(1), 22.5);
    EXPECT_EQ(pane.yd_Data(2), 32.5);
    EXPECT_EQ(pane.yd_Data(3), 12.5);
    // A missing value keeps its place, so point 3 + k always belongs to the same station as point
    // k; its visibility of 0 marks it as not shown.
    EXPECT_EQ(pane.yd_Data(4), kMissingValue);
    EXPECT_EQ(pane.pt_vis(4), 0);
    EXPECT_EQ(pane.yd_Data(6), 1.5);
    EXPECT_TRUE(pane.isVisibleTo(s)) << "the gravity data window is open and shown";
    EXPECT_FALSE(s->MagCanvas()->isVisibleTo(s));
    EXPECT_EQ(pane.plot().x_Min, s->mySectionCanvas().plot().x_Min) << "the pane shares the section's x limits";
    EXPECT_EQ(pane.Y_Label, "Anomaly (mGal)");

    // Marks: the two stations with a value, at their elevation, symbol 8.
    const SectionCanvas& section = s->mySectionCanvas();
    // Unlike the pane, the marks keep the order in which the stations were given: index 2 is the
    // one at 100 without a value and index 3 the one at 200.
    ASSERT_EQ(section.xd_Data.ubound(), 3);
    EXPECT_EQ(section.pt_vis(2), 0);
    EXPECT_EQ(section.shape(1), 8);
    EXPECT_EQ(section.xd_Data(3), 200);
}

TEST_F(ProfilePlots, TitlesAndFieldsFollowTheDistanceUnit)
{
    m->document().setEdges({0, 2500, 0, 800});
    openSection();
    EXPECT_EQ(s->mySectionCanvas().X_Label, "Distance (m)");
    EXPECT_EQ(s->mySectionCanvas().Y_Label, "Depth (m)");
    EXPECT_EQ(s->BottomText()->text(), "Bottom (m):");
    m->changeTokm();
    EXPECT_EQ(s->mySectionCanvas().X_Label, "Distance (km)");
    EXPECT_EQ(s->mySectionCanvas().Y_Label, "Depth (km)");
    EXPECT_EQ(s->myPlotCanvas()->X_Label, "Distance (km)");
    EXPECT_EQ(s->MagCanvas()->X_Label, "Distance (km)");
    EXPECT_EQ(s->BottomText()->text(), "Bottom (km):");
    // The document keeps its edges in metres whatever the unit; the division by 1000 belongs to
    // the display.
    EXPECT_EQ(s->mySectionCanvas().plot().x_Max, m->document().edges().rightEdge / 1000);
}

TEST_F(ProfilePlots, AnEmptySectionIsShownTenMetresWideAndTheModelKeepsItsEdges)
{
    openSection();
    // With both edges at 5000 m the section shows 5000 to 5010 in metres and 5 to 5.01 in
    // kilometres, the same ten metres each time.
    for (double du : {1.0, 1000.0}) {
        DisplayUnits units = m->document().units();
        units.distanceUnit = du;
        m->document().setUnits(units);
        SectionEdges edges = m->document().edges();
        edges.leftEdge = 5000;
        edges.rightEdge = 5000;
        m->document().setEdges(edges);
        // Text that is no bound shows whether the load rewrites this field even though the top
        // edge has not changed.
        s->TopEF()->setText("keep");
        ASSERT_TRUE(s->loadModelData());
        const PlotFrame& f = s->mySectionCanvas().plot();
        EXPECT_EQ(f.x_Min, 5000 / du);
        EXPECT_DOUBLE_EQ(f.x_Max, 5000 / du + 10 / du);
        EXPECT_EQ(s->LeftEF()->text().toDouble(), 5000 / du);
        EXPECT_DOUBLE_EQ(s->RightEF()->text().toDouble(), 5000 / du + 10 / du);
        EXPECT_EQ(s->myPlotCanvas()->plot().x_Max, 5000 / du) << "the panes keep the empty range";
        EXPECT_EQ(m->document().edges().rightEdge, 5000);
        EXPECT_EQ(s->TopEF()->text(), "0") << "every field shows its bound";
    }
}

TEST_F(ProfilePlots, TheMagneticPaneFollowsTheComponentAndTheMagneticUnit)
{
    openSection();
    EXPECT_EQ(s->MagCanvas()->Y_Label, "Magnetic Anomaly");
    FakeDataWindow& mag = openMagnetic();
    // Sorting puts the station at x 5 first although it is given second. In the pane, points 1 and
    // 2 are calculated and 3 and 4 observed, so point 3 is the observed value at x 5.
    mag.setMagStations(
        {magReading(10, 0, {1, 2, 3}, {11, 12, 13}), magReading(5, 0, {4, kMissingValue, 6}, {14, 15, 16})});
    mag.setOffset(1);
    setViewMark(&ViewMarks::useInduced, true);
    m->changeTocgs();
    struct Case {
        MagComponent c;
        bool cgs;
        const char* title;
        double first, second; // calculated at x 5 and 10, offset added
        int32_t shownFirst;   // the observed point at x 5
    };
    // Horizontal takes the first part of each vector, Total the second and Vertical the third. At
    // x 5 the calculated parts are 14, 15 and 16, and the offset of 1 makes them 15, 16 and 17.
    // The observed second part is missing there, so the point is hidden for Total alone.
    for (const Case& c : {Case{MagComponent::Total, true, "Total field (gammas)", 16, 13, 0},
             Case{MagComponent::Horizontal, true, "Horizontal field (gammas)", 15, 12, 1},
             Case{MagComponent::Vertical, false, "Vertical induction (nT)", 17, 14, 1},
             Case{MagComponent::Total, false, "Total induction (nT)", 16, 13, 0}}) {
        mag.tellWhatItShows(c.c);
        if (c.cgs)
            m->changeTocgs();
        else
            m->changeToSI();
        ASSERT_TRUE(s->loadModelData());
        const SectionCanvas& pane = *s->MagCanvas();
        // The title depends on the unit as well as the component: a field in gammas under cgs, an
        // induction in nT under SI.
        EXPECT_EQ(pane.Y_Label, c.title);
        EXPECT_EQ(pane.yd_Data(1), c.first);
        EXPECT_EQ(pane.yd_Data(2), c.second);
        EXPECT_EQ(pane.pt_vis(3), c.shownFirst) << c.title;
        // Index 2 here and index 3 in the pane are the same station: marks follow the given order,
        // in which x 5 comes second.
        EXPECT_EQ(s->mySectionCanvas().pt_vis(2), c.shownFirst ? 2 : 0) << "marks follow the component";
    }
    EXPECT_TRUE(s->MagCanvas()->isVisibleTo(s));
    EXPECT_EQ(s->MagCanvas()->ColorVis, QColor(0xFF, 0x70, 0x70));
}

TEST_F(ProfilePlots, MarksCountOnlyTheDataWindowsInUse)
{
    FakeDataWindow& g = openGravity();
    g.setStations({reading(1, 0, 1, 0), reading(2, 0, 1, 0), reading(3, 0, 1, 0)});
    FakeDataWindow& mag = openMagnetic();
    mag.setMagStations({magReading(4, 0, {1, 1, 1}, {}), magReading(5, 0, {1, 1, 1}, {})});
    openSection();
    struct Case {
        bool gravity, induced, remanent;
        std::vector<int32_t> shapes;
    };
    // Either of the last two flags is enough to bring the magnetic window into use. Gravity marks
    // (shape 8) come before magnetic ones (shape 9).
    for (const Case& c : {Case{true, true, false, {8, 8, 8, 9, 9}}, Case{false, false, true, {9, 9}},
             Case{true, false, false, {8, 8, 8}}, Case{false, false, false, {}}}) {
        m->document().setView({c.gravity, c.induced, c.remanent});
        ASSERT_TRUE(s->loadModelData());
        const SectionCanvas& section = s->mySectionCanvas();
        std::vector<int32_t> shapes;
        // Reading up to the array's own bound also checks that it shrinks: marks left from the
        // first case, which has five, would turn up in the later ones.
        for (int k = 1; k <= section.xd_Data.ubound(); ++k)
            shapes.push_back(section.shape(k));
        EXPECT_EQ(shapes, c.shapes);
    }
}

TEST_F(ProfilePlots, AFailedLoadReportsFalseAndNothingEscapes)
{
    openGravity().setStations({reading(1, 0, 1, 0)});
    openSection();
    // A pane whose series cannot take the profile.
    SectionCanvas& pane = *s->myPlotCanvas();
    pane.yd_Data.resize(0);
    EXPECT_FALSE(s->loadModelData());
    // Room for the one station's two points, calculated and observed, lets the same load succeed,
    // so the failure has left nothing behind that blocks a later one.
    pane.yd_Data.resize(2);
    EXPECT_TRUE(s->loadModelData());
}

TEST_F(ProfilePlots, AHiddenDataWindowLosesItsPaneAtTheNextReload)
{
    openGravity();
    openMagnetic();
    openSection();
    // isVisibleTo tells whether the pane would show if the section window did, so the answer does
    // not depend on that window being on screen.
    EXPECT_TRUE(s->myPlotCanvas()->isVisibleTo(s));
    EXPECT_TRUE(s->MagCanvas()->isVisibleTo(s));
    fakes.gravity->window()->hide();
    ASSERT_TRUE(s->loadModelData());
    EXPECT_FALSE(s->myPlotCanvas()->isVisibleTo(s));
    EXPECT_FALSE(s->Separator1()->isVisibleTo(s));
    EXPECT_TRUE(s->MagCanvas()->isVisibleTo(s));
}

// Closing a data window unlinks it and reloads the section: its marks go with it, the
// other window's stay, and with neither window left the section shows no mark at all.
TEST_F(ProfilePlots, AClosedDataWindowTakesItsMarksOffTheSection)
{
    squareSection();
    // Run again at the start of each case, since the case before has closed one or both windows.
    // Gravity stands at 20 and 40 and magnetics at 60 and 80, so the place of a mark tells which
    // window it came from.
    auto openWindows = [this] {
        openGravity().setStations({reading(20, 50, 1, 0), reading(40, 50, 1, 0)});
        openMagnetic().setMagStations({magReading(60, 50, {1, 1, 1}, {}), magReading(80, 50, {1, 1, 1}, {})});
    };
    auto close = [this](bool gravity) {
        FakeDataWindow* w = gravity ? fakes.gravity.get() : fakes.magnetic.get();
        if (gravity)
            m->linkGravityWindow(nullptr);
        else
            m->linkMagneticWindow(nullptr);
        w->window()->hide();
        // A failed assertion in a lambda leaves only the lambda; the test itself goes on with its
        // checks.
        ASSERT_TRUE(s->loadModelData());
    };
    // Whether a mark is drawn at (x, elevation -50): pixels other than the white ground around its place.
    auto markedAt = [this](double x) {
        SectionCanvas& c = s->mySectionCanvas();
        const QImage shown = render(c);
        // XS and YS turn plot values into canvas pixels. The search covers 9 by 9 pixels around
        // that point, and anything else drawn there would count as a mark, so the stations have to
        // lie well apart.
        const int cx = c.XS(x);
        const int cy = c.YS(-50);
        int drawn = 0;
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int px = cx - 4; px <= cx + 4; ++px)
                drawn += shown.pixel(px, y) != qRgb(255, 255, 255);
        return drawn > 0;
    };
    // Magnetic stations are marked only while induced or remanent magnetism is in use; without
    // this line the marks at 60 and 80 would not appear.
    setViewMark(&ViewMarks::useInduced, true);
    openWindows();
    openSection();
    s->resize(500, 600);
    ASSERT_TRUE(s->loadModelData());
    // Shows first that markedAt can find all four marks; without that, the places expected to be
    // empty later would prove nothing.
    for (double x : {20, 40, 60, 80})
        ASSERT_TRUE(markedAt(x)) << x << ": both windows' stations are marked";

    struct Case {
        const char* name;
        std::vector<bool> closing; // true: the gravity window, false: the magnetic one
        int marks;
        bool gravityShown, magneticShown;
    };
    const Case cases[] = {
        {"the magnetic window closes", {false}, 2, true, false},
        {"the gravity window closes", {true}, 2, false, true},
        {"both close, gravity first", {true, false}, 0, false, false},
        {"both close, magnetic first", {false, true}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWindows();
        ASSERT_TRUE(s->loadModelData());
        for (const bool gravity : c.closing)
            close(gravity);
        // Each window brings two stations, so closing one leaves 2 of the 4 marks and closing both
        // leaves 0.
        EXPECT_EQ(s->mySectionCanvas().drawableCount(), c.marks);
        EXPECT_EQ(markedAt(20), c.gravityShown);
        EXPECT_EQ(markedAt(40), c.gravityShown);
        EXPECT_EQ(markedAt(60), c.magneticShown);
        EXPECT_EQ(markedAt(80), c.magneticShown);
    }
}
