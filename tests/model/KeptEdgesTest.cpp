// Kept edge terms: after every kind of change, each station's sums are bit for bit those of
// the whole walk, from whichever vertex it starts; a moved vertex computes only the two edges
// that meet it, a moved body every edge, keeping none.
#include "EdgeWalkFixtures.h"
#include "model/KeptEdges.h"
#include "model/StationEdges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace veltrano;

namespace {

using test::bits;
using test::ring;

struct Place {
    double x;
    double z;
};

// Stations along the surface, and some awkward ones: inside the body, on a vertex,
// on an edge, far away.
std::vector<Place> places(const PolygonThing& p)
{
    std::vector<Place> out;
    for (int i = 0; i < 23; ++i)
        out.push_back({-500 + 137.5 * i, -3.0 * (i % 4)});
    out.push_back({1000, 600});                                      // within
    out.push_back({p.x_raw[3], -p.y_raw[3]});                         // on vertex 3
    out.push_back({(p.x_raw[5] + p.x_raw[6]) / 2, -(p.y_raw[5] + p.y_raw[6]) / 2}); // on an edge
    out.push_back({4e7, -2});                                        // far
    return out;
}

struct KeptCase {
    const char* name;
    std::function<void(PolygonThing&, std::vector<Place>&)> change;
    bool followsWithTwoEdges; // one vertex moved: two edges a station computed again
};

void moveVertex(PolygonThing& p, int i, double dx, double dy)
{
    p.x_raw[i] += dx;
    p.y_raw[i] += dy;
}

const std::vector<KeptCase>& keptCases()
{
    static const std::vector<KeptCase> all = {
        {"nothing changed", [](PolygonThing&, std::vector<Place>&) {}, false},
        {"a middle vertex moved", [](PolygonThing& p, std::vector<Place>&) { moveVertex(p, 6, 3.5, -1.25); }, true},
        {"vertex 1 moved (the walk's ends)", [](PolygonThing& p, std::vector<Place>&) { moveVertex(p, 1, -7, 2); },
            true},
        {"the last vertex moved", [](PolygonThing& p, std::vector<Place>&) { moveVertex(p, p.x_raw.ubound(), 1, 1); },
            true},
        {"two vertices apart moved",
            [](PolygonThing& p, std::vector<Place>&) {
                moveVertex(p, 2, 1, 0);
                moveVertex(p, 9, 0, 1);
            },
            false},
        {"vertices 1 and 2 moved: three edges round the walk's ends",
            [](PolygonThing& p, std::vector<Place>&) {
                moveVertex(p, 1, 1, 2);
                moveVertex(p, 2, -1, 0.5);
            },
            false},
        {"vertex 1 and a middle vertex moved",
            [](PolygonThing& p, std::vector<Place>&) {
                moveVertex(p, 1, 0.5, 0.5);
                moveVertex(p, 7, -0.5, 1);
            },
            false},
        {"a vertex moved onto a station",
            [](PolygonThing& p, std::vector<Place>& s) {
                p.x_raw[8] = s[4].x;
                p.y_raw[8] = -s[4].z;
            },
            true},
        {"every vertex moved",
            [](PolygonThing& p, std::vector<Place>&) {
                for (int i = 1; i <= p.x_raw.ubound(); ++i)
                    moveVertex(p, i, 0.5, 0);
            },
            false},
        {"a vertex inserted", [](PolygonThing& p, std::vector<Place>&) { p.insertPoint(4); }, false},
        {"a station moved", [](PolygonThing& p, std::vector<Place>& s) {
             s[7].x += 1;
             moveVertex(p, 6, 1, 0);
         },
            false},
        {"a station added", [](PolygonThing& p, std::vector<Place>& s) {
             s.push_back({333, -1});
             moveVertex(p, 6, 1, 0);
         },
            false},
        {"a station dropped", [](PolygonThing& p, std::vector<Place>& s) {
             s.pop_back();
             moveVertex(p, 6, 1, 0);
         },
            false},
    };
    return all;
}

// Kept edges that count the edges their stations computed since the last prepare, as the
// kept edges tell them.
class CountedEdges {
public:
    CountedEdges()
    {
        kept_.watch([this](int32_t edges) { computed_ += edges; });
    }
    CountedEdges(const CountedEdges&) = delete;
    CountedEdges& operator=(const CountedEdges&) = delete;

    bool prepare(const PolygonThing& shape, int32_t start, int32_t direction, int32_t stations, KeptEdges::Sums wanted)
    {
        computed_ = 0;
        return kept_.prepare(shape, start, direction, stations, wanted);
    }
    StationEdges sums(int32_t k, double x_obs, double z_obs) { return kept_.sums(k, x_obs, z_obs); }
    int64_t edgesComputed() const { return computed_; }

private:
    KeptEdges kept_;
    int64_t computed_ = 0;
};

// Every station's kept sums against the whole walk's.
// count: the stations the walk is prepared for, at least those given.
void expectWholeWalkSums(CountedEdges& kept, KeptEdges::Sums sums, const PolygonThing& p, int32_t start,
    int32_t direction, const std::vector<Place>& stations, const std::string& what, int32_t count = 0,
    bool* serves = nullptr)
{
    const bool served = kept.prepare(p, start, direction, std::max(count, static_cast<int32_t>(stations.size())), sums);
    if (serves)
        *serves = served;
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const Place& s = stations[k];
        const StationEdges e = kept.sums(static_cast<int32_t>(k + 1), s.x, s.z);
        const StationEdges whole = stationEdges(p, start, direction, s.x, s.z);
        ASSERT_EQ(e.count, whole.count) << what;
        if (sums == KeptEdges::Sums::Pull) {
            ASSERT_EQ(bits(e.pull), bits(whole.pull)) << what << ", station " << k + 1;
        } else {
            ASSERT_EQ(bits(e.T), bits(whole.T)) << what << ", station " << k + 1;
            ASSERT_EQ(bits(e.S), bits(whole.S)) << what << ", station " << k + 1;
            ASSERT_EQ(bits(e.turn), bits(whole.turn)) << what << ", station " << k + 1;
        }
    }
}

int64_t wholeWalks(const PolygonThing& p, const std::vector<Place>& stations)
{
    return static_cast<int64_t>(p.x_raw.ubound()) * static_cast<int64_t>(stations.size());
}

} // namespace

TEST(KeptEdges, AfterEveryChangeEachStationsSumsAreThoseOfTheWholeWalk)
{
    for (const bool vector : {true, false}) {
        useVectorMath(vector);
        for (const KeptEdges::Sums sums : {KeptEdges::Sums::Pull, KeptEdges::Sums::Field}) {
            for (const int32_t direction : {1, -1}) {
                // Gravity and magnetics start their walks at vertex 1 or at the last one.
                for (const int32_t start : {1, 6, 14}) {
                    for (const KeptCase& c : keptCases()) {
                        PolygonThing p = ring(14);
                        std::vector<Place> stations = places(p);
                        CountedEdges kept;
                        const std::string what = std::string(c.name) + (vector ? ", vector math" : ", scalar math")
                            + (direction > 0 ? ", forward" : ", backward") + " from vertex " + std::to_string(start);
                        expectWholeWalkSums(kept, sums, p, start, direction, stations, what + ", first walk");
                        EXPECT_EQ(kept.edgesComputed(), wholeWalks(p, stations)) << what;
                        // A vertex moved: computed whole, its terms kept for the next such move.
                        moveVertex(p, 12, -0.5, 0.75);
                        expectWholeWalkSums(kept, sums, p, start, direction, stations, what + ", vertex 12 first");
                        EXPECT_EQ(kept.edgesComputed(), wholeWalks(p, stations)) << what;
                        c.change(p, stations);
                        expectWholeWalkSums(kept, sums, p, start, direction, stations, what);
                        if (c.followsWithTwoEdges) {
                            EXPECT_EQ(kept.edgesComputed(), 2 * static_cast<int64_t>(stations.size())) << what;
                        }
                        // And once more, from the terms just kept.
                        moveVertex(p, 10, 0.25, 0.125);
                        expectWholeWalkSums(kept, sums, p, start, direction, stations, what + ", then vertex 10");
                    }
                }
            }
        }
    }
    useVectorMath(true);
}

TEST(KeptEdges, AStationLeftOutOfALoopIsComputedWholeAtTheNext)
{
    PolygonThing p = ring(12);
    const std::vector<Place> stations = places(p);
    CountedEdges kept;
    expectWholeWalkSums(kept, KeptEdges::Sums::Field, p, 1, 1, stations, "first");
    // A loop that leaves station 2 out (a station without a position, say).
    moveVertex(p, 4, 2, 2);
    kept.prepare(p, 1, 1, static_cast<int32_t>(stations.size()), KeptEdges::Sums::Field);
    kept.sums(1, stations[0].x, stations[0].z);
    moveVertex(p, 7, -3, 1);
    expectWholeWalkSums(kept, KeptEdges::Sums::Field, p, 1, 1, stations, "after station 2 was left out");
}

TEST(KeptEdges, TermsKeptForOneKindOfSumsServeNoOther)
{
    // The pull's terms are kept apart from T, S and the turn: asked for the other kind,
    // every station is computed whole and right, and keeps the new kind from the second
    // move of a vertex on.
    PolygonThing p = ring(13);
    const std::vector<Place> stations = places(p);
    CountedEdges kept;
    int step = 0;
    for (const KeptEdges::Sums sums : {KeptEdges::Sums::Pull, KeptEdges::Sums::Field, KeptEdges::Sums::Pull}) {
        const std::string what = "kind " + std::to_string(++step);
        for (int move = 1; move <= 3; ++move) {
            moveVertex(p, 5, 2, -1);
            expectWholeWalkSums(kept, sums, p, 1, 1, stations, what + ", move " + std::to_string(move));
            if (move == 1) {
                EXPECT_EQ(kept.edgesComputed(), wholeWalks(p, stations)) << what;
            }
        }
        EXPECT_EQ(kept.edgesComputed(), 2 * static_cast<int64_t>(stations.size())) << what;
    }
}

TEST(KeptEdges, AWalkTakenTheOtherWayOrAnotherPolygonIsComputedWhole)
{
    PolygonThing p = ring(12);
    const std::vector<Place> stations = places(p);
    CountedEdges kept;
    expectWholeWalkSums(kept, KeptEdges::Sums::Pull, p, 1, 1, stations, "forward");
    expectWholeWalkSums(kept, KeptEdges::Sums::Pull, p, 12, -1, stations, "backward");
    EXPECT_EQ(kept.edgesComputed(), wholeWalks(p, stations));
    PolygonThing moved = ring(12);
    for (int i = 1; i <= 12; ++i)
        moveVertex(moved, i, 0, 100);
    expectWholeWalkSums(kept, KeptEdges::Sums::Pull, moved, 12, -1, stations, "another polygon");
    EXPECT_EQ(kept.edgesComputed(), wholeWalks(p, stations));
}

TEST(KeptEdges, TooManyTermsOrTooFewEdgesKeepNothing)
{
    // Small polygons: two blocks of edges or fewer, nothing worth saving.
    CountedEdges kept;
    std::vector<Place> stations;
    for (const int32_t n : {4, 8}) {
        PolygonThing small = ring(n);
        stations = places(small);
        const std::string what = std::to_string(n) + " vertices";
        for (int move = 1; move <= 3; ++move) {
            moveVertex(small, 2, 1, 1);
            bool serves = true;
            expectWholeWalkSums(kept, KeptEdges::Sums::Field, small, 1, 1, stations, what, 0, &serves);
            EXPECT_FALSE(serves) << what;
            EXPECT_EQ(kept.edgesComputed(), 0) << what; // nothing kept, nothing counted
        }
    }
    // More stations than the terms kept may hold (T, S and the turn: three terms an edge):
    // every station computed whole, still right.
    PolygonThing p = ring(40);
    stations = places(p);
    const auto many = static_cast<int32_t>(KeptEdges::kMostTerms / 40 / 3 + 1);
    expectWholeWalkSums(kept, KeptEdges::Sums::Field, p, 1, 1, stations, "beyond the terms kept", many);
    moveVertex(p, 2, 1, 1);
    expectWholeWalkSums(kept, KeptEdges::Sums::Field, p, 1, 1, stations, "beyond the terms kept, moved", many);
    EXPECT_EQ(kept.edgesComputed(), 0);
    // The pull alone keeps one term an edge: as many stations fit (kept from the second
    // move of a vertex on).
    for (int step = 1; step <= 3; ++step) {
        moveVertex(p, 3, 1, 1);
        expectWholeWalkSums(kept, KeptEdges::Sums::Pull, p, 1, 1, stations,
            "the pull's terms, step " + std::to_string(step), many);
    }
    EXPECT_EQ(kept.edgesComputed(), 2 * static_cast<int64_t>(stations.size()));
}

TEST(KeptEdges, AChangeOfEveryEdgeKeepsNoTermsAndAChangeOfAFewKeepsThem)
{
    PolygonThing p = ring(40);
    const std::vector<Place> stations = places(p);
    const auto whole = wholeWalks(p, stations);
    const auto two = 2 * static_cast<int64_t>(stations.size());
    CountedEdges kept;
    const auto moveBody = [&p] {
        for (int i = 1; i <= 40; ++i)
            moveVertex(p, i, 1, 0);
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        int64_t computed;
        bool serves; // what prepare says: whether the terms serve the pass
    };
    const Step steps[] = {
        {"the first walk", [] {}, whole, false},
        {"the same polygon again: nothing kept", [] {}, whole, false},
        {"a vertex moved: computed whole, kept", [&p] { moveVertex(p, 7, 1, 1); }, whole, true},
        {"the same polygon again", [] {}, 0, true},
        {"another vertex moved", [&p] { moveVertex(p, 9, -1, 1); }, two, true},
        {"the whole body moved: nothing kept", moveBody, whole, false},
        {"the same polygon again, nothing kept", [] {}, whole, false},
        {"a vertex moved after the body", [&p] { moveVertex(p, 7, 1, 1); }, whole, true},
        {"and another", [&p] { moveVertex(p, 9, 1, 1); }, two, true},
        {"vertex 1 moved: its two edges, round the ends", [&p] { moveVertex(p, 1, 1, -1); }, two, true},
        {"and again", [&p] { moveVertex(p, 1, -2, 1); }, two, true},
    };
    for (const Step& step : steps) {
        step.change();
        bool serves = !step.serves;
        expectWholeWalkSums(kept, KeptEdges::Sums::Field, p, 40, 1, stations, step.name, 0, &serves);
        EXPECT_EQ(kept.edgesComputed(), step.computed) << step.name;
        EXPECT_EQ(serves, step.serves) << step.name;
    }
}
