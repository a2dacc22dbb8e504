#include "document/ModelDocument.h"
#include "document/StationSet.h"
#include "document/Blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace veltrano {
namespace {

// A block of that density, its left side at `left`.
BodyRef block(double left, double density)
{
    BodyRef b = testing::block(left);
    b->density = density;
    return b;
}

// Three stations 25 m apart from x = 0, each computed.
void placeThree(StationStore& set)
{
    for (int32_t k = 1; k <= 3; ++k) {
        set.append();
        set.move(k, 25.0 * (k - 1), 0);
        ASSERT_TRUE(set.recompute(k)) << k;
    }
}

TEST(StationSet, ItsStationsComputeWithTheDocumentsBodies)
{
    ModelDocument doc;
    doc.addBody(block(0, 0.5));
    StationSet<Measurement>& set = *doc.gravityStations();
    placeThree(set);
    for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(set(k).owner, static_cast<StationOwner*>(&set));
        EXPECT_EQ(set(k).totalCalcAnomaly, block(0, 0.5)->gravity(set(k).x, set(k).z)) << k;
    }

    // A body added and computed at every station through the loop's computation.
    doc.addBody(block(100, 1));
    const auto one = set.bodyRecalculation(2);
    for (int32_t k = 1; k <= 3; ++k)
        one(k);
    EXPECT_EQ(set(3).CalcAnomaly(2), block(100, 1)->gravity(50, 0));
    EXPECT_EQ(set(3).totalCalcAnomaly, set(3).CalcAnomaly(1) + set(3).CalcAnomaly(2));
}

// A loop of the caller's: every station in order on this thread, written down.
struct PlainLoop : StationLoop {
    StationStore* set = nullptr;
    std::vector<bool> concurrently;
    void runOverStations(const std::function<void(int32_t k)>& one, bool onAllCores) override
    {
        concurrently.push_back(onAllCores);
        for (int32_t k = 1; k <= set->ubound(); ++k)
            one(k);
    }
    void runRecomputation(const std::function<void()>& recomputation) override
    {
        ++recomputations;
        recomputation();
    }
    int recomputations = 0;
};

// The set's recomputations decide what is computed and whether it is work enough for every
// core, run through the caller's loop, and tell the document the body's overhead mark.
TEST(StationSet, ARecomputationRunsThroughTheCallersLoopAndMarksTheBodyOverhead)
{
    ModelDocument doc;
    struct Marks : DocumentListener {
        std::vector<int32_t> told;
        void overheadChanged(int32_t i) override { told.push_back(i); }
    } marks;
    doc.addListener(&marks);
    doc.addBody(block(0, 0.5));
    doc.addBody(block(100, 1));
    StationSet<Measurement>& set = *doc.gravityStations();
    placeThree(set);
    set.move(2, 20, 70); // within block 1's x range, past its top as the overhead test takes it
    PlainLoop loop;
    loop.set = &set;

    set.recalculateBody(2, loop);
    set.recalculateBody(1, loop);
    EXPECT_EQ(marks.told, (std::vector<int32_t>{2, 1}));
    EXPECT_FALSE(doc.bodies()(2)->overhead);
    EXPECT_TRUE(doc.bodies()(1)->overhead) << "station 2 is past its top";
    EXPECT_EQ(set(3).CalcAnomaly(2), block(100, 1)->gravity(50, 0));

    doc.removeBody(1);
    set.removeBody(1, loop);
    EXPECT_EQ(set(3).CalcAnomaly.ubound(), 1);
    EXPECT_EQ(loop.concurrently, (std::vector<bool>{false, false, false})) << "8 edges at 3 stations: one thread";
    // 8 edges at 4,000 stations are 32,000 station-edge pairs: every core.
    doc.addBody(block(200, 1));
    for (int32_t k = 4; k <= 4000; ++k) {
        set.append();
        set.move(k, k, 0);
    }
    set.recalculateAll(loop);
    EXPECT_TRUE(loop.concurrently.back());
}

// The document recomputes a kind of stations itself through the loop its window gave, one
// recomputation a kind, and tells what the stations show once the edit ends; the stations of a
// kind with no loop are left alone.
TEST(StationSet, TheDocumentRecomputesThroughTheLoopItWasGiven)
{
    ModelDocument doc;
    struct HeardStations : DocumentListener {
        std::vector<std::pair<Stations, StationChange>> told;
        void stationsChanged(Stations kind, StationChange what) override { told.emplace_back(kind, what); }
    } heard;
    doc.addListener(&heard);
    doc.addBody(block(0, 0.5));
    StationSet<Measurement>& set = *doc.gravityStations();
    placeThree(set);
    StationSet<MagMeasurement>& magnetic = *doc.magneticStations();
    magnetic.append();
    PlainLoop loop;
    loop.set = &set;
    doc.setStationLoop(Stations::Gravity, &loop);
    heard.told.clear();

    doc.bodies()(1)->density = 1;
    doc.shapeEdited(1);
    EXPECT_EQ(loop.recomputations, 1);
    EXPECT_EQ(set(2).totalCalcAnomaly, block(0, 1)->gravity(set(2).x, set(2).z));
    const std::vector<std::pair<Stations, StationChange>> calculated{{Stations::Gravity, StationChange::Calculated}};
    EXPECT_EQ(heard.told, calculated) << "the magnetic stations have no loop";

    heard.told.clear();
    doc.addBody(block(100, 1));
    EXPECT_EQ(heard.told, calculated) << "a body added is computed at the stations";
    heard.told.clear();
    doc.takeEveryBodyAtStations();
    EXPECT_EQ(set(3).CalcAnomaly.ubound(), 2);
    const std::vector<std::pair<Stations, StationChange>> everything{{Stations::Gravity, StationChange::Everything}};
    EXPECT_EQ(heard.told, everything) << "all the calculated values changed, and once";

    EXPECT_EQ(loop.recomputations, 4) << "the bodies, then their overhead marks as the edit ends";
    doc.dropStationLoop(&loop);
    EXPECT_EQ(doc.stationLoop(Stations::Gravity), nullptr);
    doc.takeEveryBodyAtStations();
    EXPECT_EQ(loop.recomputations, 4);
}

TEST(StationSet, AnOffsetPastesOnlyWherePlacedAndResetForgetsEverything)
{
    ModelDocument doc;
    doc.addBody(block(0, 0.5));
    StationSet<Measurement>& set = *doc.gravityStations();
    placeThree(set);
    set.setDCOffset(2);
    set.edit(3, [](Measurement& s) { s.ObsAnomaly = 7; });
    set.unplace(3);
    EXPECT_EQ(set(3).totalCalcAnomaly, 7) << "without a position the observed value counts as calculated";
    EXPECT_TRUE(set.pasteCalculated(1));
    EXPECT_EQ(set(1).ObsAnomaly, set(1).totalCalcAnomaly + 2);
    EXPECT_FALSE(set.pasteCalculated(3));
    EXPECT_FALSE(set.pasteCalculated(4));
    set.restoreSavedState(true);

    set.reset();
    EXPECT_EQ(set.ubound(), 0);
    EXPECT_EQ(set.DCOffset(), 0);
    EXPECT_FALSE(set.changed());
}

// A set tells its document's views what its stations show changed, naming its kind; a set of
// no model tells nobody.
TEST(StationSet, ItTellsTheDocumentsViewsWhatItsStationsShow)
{
    struct HeardStations : DocumentListener {
        std::vector<std::pair<Stations, StationChange>> told;
        void stationsChanged(Stations kind, StationChange what) override { told.emplace_back(kind, what); }
    } heard;
    std::shared_ptr<StationSet<MagMeasurement>> kept;
    {
        ModelDocument doc;
        doc.addListener(&heard);
        doc.magneticStations()->announce(StationChange::Observed);
        doc.gravityStations()->announce(StationChange::Everything);
        kept = doc.magneticStations();
    }
    kept->announce(StationChange::Everything);
    const std::vector<std::pair<Stations, StationChange>> expected{
        {Stations::Magnetic, StationChange::Observed}, {Stations::Gravity, StationChange::Everything}};
    EXPECT_EQ(heard.told, expected);
}

// The misfit and the mean offset are the set's: over the stations with an observed value,
// each kind's residual with the DC offset, a magnetic set's in the component asked for.
TEST(StationSet, ItsMisfitAndMeanOffsetAreOfTheComponentShown)
{
    ModelDocument doc; // no body: every calculated value is 0
    StationSet<MagMeasurement>& mag = *doc.magneticStations();
    placeThree(mag);
    mag.edit(1, [](MagMeasurement& s) { setObserved(s, {3, 10, 4}, {0, 0, 0}); });
    mag.edit(2, [](MagMeasurement& s) { setObserved(s, {-1, kMissingValue, 8}, {0, 0, 0}); });
    mag.setDCOffset(2);
    struct Case {
        MagComponent shown;
        double mean, misfit;
    };
    for (const Case& c : {Case{MagComponent::Total, 10, 8}, Case{MagComponent::Horizontal, 1, std::sqrt(5.0)},
                          Case{MagComponent::Vertical, 6, std::sqrt(20.0)}}) {
        EXPECT_DOUBLE_EQ(mag.observedMeanOffset(c.shown), c.mean) << static_cast<int>(c.shown);
        EXPECT_DOUBLE_EQ(mag.misfit(c.shown), c.misfit) << static_cast<int>(c.shown);
    }
    EXPECT_EQ(mag.misfit(), mag.misfit(MagComponent::Total));

    StationSet<Measurement>& gravity = *doc.gravityStations();
    placeThree(gravity);
    gravity.edit(1, [](Measurement& s) { s.ObsAnomaly = 5; });
    gravity.edit(3, [](Measurement& s) { s.ObsAnomaly = 1; });
    gravity.setDCOffset(2);
    EXPECT_DOUBLE_EQ(gravity.observedMeanOffset(), 3);
    EXPECT_DOUBLE_EQ(gravity.misfit(), std::sqrt(5.0)) << "(5 - 2) - 0 and (1 - 2) - 0";
    EXPECT_EQ(gravity.misfit(MagComponent::Vertical), gravity.misfit()) << "one value a station";

    gravity.reset();
    EXPECT_EQ(gravity.misfit(), 0) << "over no station";
}

// A data window may hold its set a moment longer than the model it showed: the stations then
// have no bodies to read, and a recomputation fails as one without a model does.
TEST(StationSet, ASetThatOutlivesItsDocumentHasNoModel)
{
    std::shared_ptr<StationSet<MagMeasurement>> kept;
    {
        ModelDocument doc;
        doc.addBody(block(0, 0.5));
        kept = doc.magneticStations();
        placeThree(*kept);
    }
    EXPECT_EQ(kept->modelBodies(), nullptr);
    EXPECT_EQ(kept->ubound(), 3);
    EXPECT_FALSE(kept->recompute(1));
}

} // namespace
} // namespace veltrano
