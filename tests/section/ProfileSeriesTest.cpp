// The profile series as numbers: station order, calculated and observed halves, station marks, titles.
#include "section/ProfileSeries.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace veltrano;

namespace {

// The result carries the missing mark as its error unless a fifth argument is given. Its computed
// flag is left at the type's default, so a test that needs a station without a calculated value
// clears the flag itself.
StationReading station(double x, double z, double observed, double calculated, double error = kMissingValue)
{
    StationReading s;
    s.x = x;
    s.z = z;
    s.observed = observed;
    s.calculated = calculated;
    s.error = error;
    return s;
}

// Stations are appended in the order written and numbered from 1, so p.stations[3] in a later test
// is the third argument here. They are not sorted by x; tests list them out of order on purpose.
ListedProfile profile(std::initializer_list<StationReading> stations, double offset = 0)
{
    ListedProfile p;
    for (const StationReading& s : stations)
        p.stations.append(s);
    p.offset = offset;
    return p;
}

// One plotted point gathered from the parallel arrays of a PlotSeries, so that a whole run can be
// compared at once. The defaulted equality compares doubles exactly, without tolerance, and takes
// 0.0 and -0.0 as equal.
struct Point {
    double x, y, err;
    int32_t vis, shape;
    friend bool operator==(const Point&, const Point&) = default;
};

// Both ends are included and indexes start at 1. With n stations, 1 to n is the calculated half
// and n+1 to 2n the observed half.
std::vector<Point> points(const PlotSeries& s, int32_t from, int32_t to)
{
    std::vector<Point> out;
    for (int32_t k = from; k <= to; ++k)
        out.push_back({s.xd_Data(k), s.yd_Data(k), s.yd_err(k), s.pt_vis(k), s.shape(k)});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Point.
// With it a failed comparison prints the fields instead of raw bytes.
void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ", err " << p.err << ", vis " << p.vis << ", shape " << p.shape << ")";
}

} // namespace

TEST(ProfileSeries, BothHalvesListTheStationsInAscendingXWithTheOffsetOnTheCalculatedOnly)
{
    // Stations 1..3 at 300, 100, 200 m with observed 1.5, missing, 0.8.
    const ListedProfile p = profile(
        {station(300, 0, 1.5, 10.0), station(100, 0, kMissingValue, 20.0), station(200, 0, 0.8, 30.0)}, 2.5);
    PlotSeries s;
    // Two points per station. The writers fill places that already exist, so the series has to be
    // sized before they run.
    sizeSeries(s, 2 * p.count());
    writeCalculated(s, p, 1);
    writeObserved(s, p, 1, false);
    ASSERT_EQ(s.xd_Data.ubound(), 6);
    // Ascending x takes the stations in the order 2, 3, 1. The offset 2.5 is added to each
    // calculated value, so station 2 gives 20 + 2.5 = 22.5 at x = 100.
    EXPECT_EQ(points(s, 1, 3), (std::vector<Point>{{100, 22.5, -1, 2, 3}, {200, 32.5, -1, 2, 3}, {300, 12.5, -1, 2, 3}}));
    // The observed values come without the offset. The missing one keeps its place at index 4 and
    // holds the mark itself, hidden by visibility 0, so the observed point of place j stays at 3 +
    // j.
    EXPECT_EQ(points(s, 4, 6), (std::vector<Point>{{100, kMissingValue, -1, 0, 5}, {200, 0.8, -1, 1, 5}, {300, 1.5, -1, 1, 5}}));
}

// A station whose calculated value was not computed has no calculated point (hidden, its place
// kept); its observed point shows as any other.
TEST(ProfileSeries, ACalculatedValueNotComputedIsHidden)
{
    StationReading far = station(300, 0, 1.5, 0);
    // The flag decides, not the number: a calculated 0 is an ordinary value. The point is still
    // written at index 2 with its x and 0, but with visibility 0.
    far.computed = false;
    const ListedProfile p = profile({station(100, 0, 2, 10.0), far});
    PlotSeries s;
    sizeSeries(s, 4);
    writeCalculated(s, p, 1);
    writeObserved(s, p, 1, false);
    EXPECT_EQ(points(s, 1, 2), (std::vector<Point>{{100, 10, -1, 2, 3}, {300, 0, -1, 0, 3}}));
    EXPECT_EQ(points(s, 3, 4), (std::vector<Point>{{100, 2, -1, 1, 5}, {300, 1.5, -1, 1, 5}}));
}

TEST(ProfileSeries, WithoutAPositionAStationIsHiddenInBothHalvesButKeepsItsPlace)
{
    // x = z = the mark hidden; x alone at the mark stays visible. The calculated point of a
    // station without a position keeps its x and value, so point j and n+j still pair.
    const ListedProfile p = profile({station(50, 10, 4, 1), station(kMissingValue, kMissingValue, 5, 5), station(kMissingValue, 30, 6, 2)});
    PlotSeries s;
    sizeSeries(s, 6);
    writeCalculated(s, p, 1000);
    writeObserved(s, p, 1000, false);
    // The mark is divided by the scale of 1000 like any other x, giving -9.999. It is also sorted
    // as a plain number, so both marked stations come before the one at 50 m, which lands in place
    // 3 as 0.05.
    EXPECT_EQ(s.xd_Data(1), -9.999);
    EXPECT_EQ(s.xd_Data(2), -9.999);
    EXPECT_EQ(s.xd_Data(3), 0.05);
    // Which of the two stations at x = the mark comes first is the sort's; pair them by value.
    for (int32_t j = 1; j <= 2; ++j) {
        // The station without a position is the one observed as 5; its neighbour at the same x has
        // 6 observed and 2 calculated. The test on the observed half therefore also tells what
        // place j of the calculated half must hold.
        const bool unplaced = s.yd_Data(3 + j) == 5;
        EXPECT_EQ(s.pt_vis(j), unplaced ? 0 : 2) << j;
        EXPECT_EQ(s.pt_vis(3 + j), unplaced ? 0 : 1) << j;
        EXPECT_EQ(s.yd_Data(j), unplaced ? 5 : 2) << j;
    }
    EXPECT_EQ(s.pt_vis(3), 2);
    EXPECT_EQ(s.pt_vis(6), 1);
}

TEST(ProfileSeries, ErrorBarsFollowTheSettingAndAMissingErrorDrawsNone)
{
    // The x values already ascend, so station j has its observed point at 4 + j: indexes 5 to 8
    // below.
    const ListedProfile p = profile({station(1, 0, 1, 0, kMissingValue), station(2, 0, 1, 0, 0), station(3, 0, 1, 0, 0.4),
        station(4, 0, 1, 0, -0.2)});
    PlotSeries s;
    sizeSeries(s, 8);
    writeObserved(s, p, 1, true);
    // A missing error becomes -1, the same value that stands in the array when error bars are
    // switched off. Other errors pass through unchanged, even the negative one at index 8.
    EXPECT_EQ(s.yd_err(5), -1);
    EXPECT_EQ(s.yd_err(6), 0) << "an error of 0 is written as it is";
    EXPECT_EQ(s.yd_err(7), 0.4);
    EXPECT_EQ(s.yd_err(8), -0.2);
    // Written over the same series, so switching the bars off has to replace the errors left by
    // the pass before.
    writeObserved(s, p, 1, false);
    for (int32_t k = 5; k <= 8; ++k)
        EXPECT_EQ(s.yd_err(k), -1);
}

TEST(ProfileSeries, SeriesAreResizedOnlyWhenTheCountChanged)
{
    PlotSeries s;
    sizeSeries(s, 10);
    // Index 9 lies in the observed half of a series of 10. A resize that cleared or rebuilt the
    // arrays for an unchanged count would lose this value.
    s.yd_Data(9) = 7;
    sizeSeries(s, 10);
    EXPECT_EQ(s.yd_Data(9), 7) << "same count: kept, observed half included";
    sizeSeries(s, 6);
    EXPECT_EQ(s.xd_Data.ubound(), 6);
    EXPECT_EQ(s.shape.ubound(), 6);
    EXPECT_EQ(s.yd_err.ubound(), 6);
    sizeSeries(s, 0);
    EXPECT_EQ(s.pt_vis.ubound(), 0);
    // With no stations and arrays of size 0, the writers must get through without touching an
    // index.
    writeCalculated(s, ListedProfile{}, 1);
    writeObserved(s, ListedProfile{}, 1, true);
}

TEST(ProfileSeries, MarksPutGravityFirstThenMagneticAtTheirElevations)
{
    const ListedProfile g = profile({station(1500, 200, 1, 0), station(100, -50, 1, 0), station(700, 10, kMissingValue, 0)});
    const ListedProfile mag = profile({station(kMissingValue, 20, 3, 0), station(kMissingValue, kMissingValue, 3, 0)});
    PlotSeries s;
    // The series starts with a point of its own, so the count of 5 below shows that the marks
    // replace old content rather than follow it.
    s.addPoint(0, 0, 0, 0, 0);
    writeStationMarks(s, &g, &mag, 1000);
    ASSERT_EQ(s.xd_Data.ubound(), 5);
    // Marks keep the order of the list, not of x: 1500 m comes before 100 m. The height is the
    // depth negated and scaled, so z = 200 gives -0.2 and z = -50 gives 0.05.
    EXPECT_EQ(points(s, 1, 2), (std::vector<Point>{{1.5, -0.2, 0, 1, 8}, {0.1, 0.05, 0, 1, 8}}));
    EXPECT_EQ(s.pt_vis(3), 0) << "no observed value: no mark";
    // Three gravity stations take places 1 to 3, the hidden one included, so the first magnetic
    // station is at 4. Magnetic marks differ from gravity marks in both visibility (2 against 1)
    // and shape (9 against 8).
    EXPECT_EQ(points(s, 4, 4), (std::vector<Point>{{-9.999, -0.02, 0, 2, 9}})) << "x alone missing: marked";
    EXPECT_EQ(s.pt_vis(5), 0);
    EXPECT_EQ(s.shape(5), 0) << "a hidden mark keeps what it held";

    // A null profile adds no places, and the series shrinks from 5 marks to the 2 magnetic ones.
    writeStationMarks(s, nullptr, &mag, 1);
    EXPECT_EQ(s.xd_Data.ubound(), 2);
    EXPECT_EQ(s.shape(1), 9) << "without gravity the magnetic stations come first";
    writeStationMarks(s, nullptr, nullptr, 1);
    EXPECT_EQ(s.xd_Data.ubound(), 0);
}

TEST(ProfileSeries, WritersTellWhetherAnyPointChangedInItsBits)
{
    const ListedProfile base = profile({station(300, 0, 1.5, 10.0, 0.2), station(100, 5, 0.0, 20.0), station(200, 0, 0.8, 30.0)}, 2.5);
    // Each case makes one change to a copy of the base profile; the three flags say which writers
    // must then report a change.
    struct Case {
        const char* name;
        std::function<void(ListedProfile&)> change;
        bool calculated, observed, marks;
    };
    // The negative zero equals the old value under ==, so a writer comparing that way would miss
    // it. A lost observation also changes the marks, because a station without one has its mark
    // hidden, while a depth shows in the marks alone.
    const Case cases[] = {
        {"nothing", [](ListedProfile&) {}, false, false, false},
        {"a calculated value", [](ListedProfile& p) { p.stations[3].calculated += 1e-9; }, true, false, false},
        {"the offset", [](ListedProfile& p) { p.offset = 2.25; }, true, false, false},
        {"an observed zero turns negative", [](ListedProfile& p) { p.stations[2].observed = -0.0; }, false, true, false},
        {"an error", [](ListedProfile& p) { p.stations[1].error = 0.3; }, false, true, false},
        {"an observation goes", [](ListedProfile& p) { p.stations[3].observed = kMissingValue; }, false, true, true},
        {"a depth", [](ListedProfile& p) { p.stations[2].z = 6; }, false, false, true},
        {"a position", [](ListedProfile& p) { p.stations[1].x = 301; }, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotSeries s, marks;
        // Filling a fresh series counts as a change for the sizing and for all three writers.
        EXPECT_TRUE(sizeSeries(s, 2 * base.count()));
        EXPECT_TRUE(writeCalculated(s, base, 1));
        EXPECT_TRUE(writeObserved(s, base, 1, true));
        EXPECT_TRUE(writeStationMarks(marks, &base, nullptr, 1));
        const PlotSeries before = s;
        const PlotSeries marksBefore = marks;

        ListedProfile changed = base;
        c.change(changed);
        // No case alters the number of stations, so sizing must report nothing and leave the old
        // points for the writers to compare with.
        EXPECT_FALSE(sizeSeries(s, 2 * changed.count()));
        EXPECT_EQ(writeCalculated(s, changed, 1), c.calculated);
        EXPECT_EQ(writeObserved(s, changed, 1, true), c.observed);
        EXPECT_EQ(writeStationMarks(marks, &changed, nullptr, 1), c.marks);
        // When neither writer reports a change, the series must really equal its earlier state.
        if (!c.calculated && !c.observed) {
            EXPECT_EQ(s, before);
        }
        // Both halves in one pass: the same points, the same answer.
        PlotSeries both;
        sizeSeries(both, 2 * base.count());
        // This writer is handed the station order instead of working it out, and its answer joins
        // those of the two halves.
        EXPECT_TRUE(writeProfile(both, base, stationOrder(base), 1, true));
        EXPECT_EQ(both, before);
        EXPECT_EQ(writeProfile(both, changed, stationOrder(changed), 1, true), c.calculated || c.observed);
        EXPECT_EQ(both, s);
        if (!c.marks) {
            EXPECT_EQ(marks, marksBefore);
        }
    }
    // Another count of stations is a change of the marks however the values come out.
    PlotSeries marks;
    writeStationMarks(marks, &base, nullptr, 1);
    // The same stations given as magnetic too make 6 marks out of 3.
    EXPECT_TRUE(writeStationMarks(marks, &base, &base, 1));
}

// The wording follows the unit as well as the component: "field" goes with gammas, "induction"
// with nT.
TEST(ProfileSeries, MagneticTitlesFollowComponentAndUnit)
{
    struct Case {
        MagComponent c;
        bool cgs;
        const char* title;
    };
    for (const Case& c : {Case{MagComponent::Total, true, "Total field (gammas)"},
             Case{MagComponent::Total, false, "Total induction (nT)"},
             Case{MagComponent::Horizontal, true, "Horizontal field (gammas)"},
             Case{MagComponent::Horizontal, false, "Horizontal induction (nT)"},
             Case{MagComponent::Vertical, true, "Vertical field (gammas)"},
             Case{MagComponent::Vertical, false, "Vertical induction (nT)"}})
        EXPECT_STREQ(magneticAxisTitle(c.c, c.cgs), c.title);
}

TEST(ProfileSeries, AMagneticSetIsReadInTheComponentItsWindowShows)
{
    StationSet<MagMeasurement> set(nullptr);
    set.append();
    set.move(1, 10, 5);
    set.edit(1, [](MagMeasurement& s) {
        // The three components differ in all three vectors, so reading the wrong one shows. Total
        // is expected from the second, Horizontal from the first and Vertical from the third.
        s.ObsAnomaly = std::make_shared<myVector3d>(myVector3d{1, 2, 3});
        s.ObsError = std::make_shared<myVector3d>(myVector3d{0.1, 0.2, 0.3});
        s.totalCalcAnomaly = std::make_shared<myVector3d>(myVector3d{11, 12, 13});
    });
    set.setDCOffset(7);
    for (auto [c, obs, err, calc] : {std::tuple{MagComponent::Total, 2.0, 0.2, 12.0},
             std::tuple{MagComponent::Horizontal, 1.0, 0.1, 11.0}, std::tuple{MagComponent::Vertical, 3.0, 0.3, 13.0}}) {
        set.setShown({true, c, false});
        const MagneticProfile p(set);
        ASSERT_EQ(p.count(), 1);
        EXPECT_EQ(p.station(1).observed, obs);
        EXPECT_EQ(p.station(1).error, err);
        // The offset of 7 is not added here: 12 stays 12 for Total, and the profile carries the
        // offset separately for the series writer to add.
        EXPECT_EQ(p.station(1).calculated, calc);
        EXPECT_EQ(p.offset, 7);
        EXPECT_EQ(p.station(1).x, 10);
    }
}

TEST(ProfileSeries, AKeptOrderIsTheOrderTakenAfresh)
{
    // One order object through a run of reloads: values changing, x kept, x moved,
    // stations added and taken away, equal x values, no stations.
    const ListedProfile runs[] = {
        profile({station(300, 0, 1, 1), station(100, 0, 2, 2), station(200, 0, 3, 3)}),
        profile({station(300, 5, 7, 9), station(100, 1, 8, 8), station(200, 2, 9, 7)}),
        profile({station(100, 5, 7, 9), station(300, 1, 8, 8), station(200, 2, 9, 7)}),
        profile({station(100, 5, 7, 9), station(300, 1, 8, 8), station(200, 2, 9, 7)}),
        profile({station(300, 0, 1, 1), station(150, 0, 2, 2), station(250, 0, 3, 3)}),
        profile({station(300, 0, 1, 1), station(150, 0, 2, 2), station(250, 0, 3, 3), station(50, 0, 4, 4)}),
        profile({station(7, 0, 1, 1), station(7, 0, 2, 2), station(3, 0, 3, 3), station(7, 0, 4, 4)}),
        profile({station(7, 0, 1, 1), station(7, 0, 2, 2), station(3, 0, 3, 3), station(-0.0, 0, 4, 4)}),
        profile({station(7, 0, 1, 1), station(7, 0, 2, 2), station(3, 0, 3, 3), station(0.0, 0, 4, 4)}),
        profile({}),
        profile({station(kMissingValue, kMissingValue, 1, 1), station(10, 0, 2, 2)}),
    };
    // Kept across all the runs, so an order remembered from one profile could wrongly survive into
    // the next. Runs with equal x values also require it to settle ties exactly as stationOrder
    // does.
    StationOrder kept;
    for (const ProfileStations& p : runs) {
        EXPECT_EQ(kept.of(p), stationOrder(p)) << p.count() << " stations";
        // The second request sees an unchanged profile and must give the same order again.
        EXPECT_EQ(kept.of(p), stationOrder(p)) << "asked again";
    }
}
