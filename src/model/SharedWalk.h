// One walk of a polygon's edges shared by two station sets whose stations stand at the same
// places: the second set's sums are found from the edges the first set's walk computed.
#pragma once

#include "model/PolygonThing.h"
#include "model/StationEdges.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace veltrano {

// Gravity and magnetics walk a polygon's edges the same way round from different vertices. An
// edge's terms depend only on its two ends and the station, and a walk's sums add them in its
// own order (StationEdges), so the edges one walk computed at a station give the other walk's
// sums there bit for bit, added in that walk's order (turnedWalkSums).
//
// prepareFirst() runs on one thread before the first set's loop over its stations; sums() then
// gives each station k the first walk's sums and keeps the second walk's, each station by one
// thread. prepareSecond() runs before the second set's loop: where the polygon is the one the
// first loop walked, sums() gives the second set's station k the sums kept for k where it
// stands at the very place the first set's station k stood, and walks the second walk itself
// elsewhere. disarm() ends the pair of loops: nothing kept serves a later one.
class SharedWalk final : public StationEdgeSums {
public:
    // The first set's walk of the polygon at stations 1 .. stations, from vertex firstStart, and
    // the second set's from secondStart, both in `direction`. False where nothing is shared (no
    // vertex, no station): the first set walks alone.
    bool prepareFirst(const PolygonThing& shape, int32_t firstStart, int32_t secondStart, int32_t direction,
        int32_t stations);
    // The second set's walk of the polygon at stations 1 .. stations: false where the first loop
    // of this pair did not walk this very polygon (its vertices bit for bit) the same way round,
    // for the second set to walk alone.
    bool prepareSecond(const PolygonThing& shape, int32_t start, int32_t direction, int32_t stations);
    // The sums at station k (at x_obs, z_obs) of the loop prepared last.
    StationEdges sums(int32_t k, double x_obs, double z_obs) override;
    // The pair of loops is over: what was kept is not given again.
    void disarm();
    // Forgets everything and gives back the memory.
    void clear();

    // Told of each station k of a second loop that takes the sums the first loop kept for it.
    // The program sets none; a watcher is called on the threads that ask for the sums.
    void watch(std::function<void(int32_t k)> shared) { watch_ = std::move(shared); }

private:
    struct Kept {
        double x = 0;
        double z = 0;
        double pull = 0;
        double T = 0;
        double S = 0;
        double turn = 0;
        uint64_t pass = 0; // the first loop that kept them (0: none)
    };
    enum class Role { None, First, Second };

    Role role_ = Role::None;
    bool armed_ = false; // a first loop was prepared for the pair
    const PolygonThing* shape_ = nullptr;
    int32_t firstStart_ = 1;
    int32_t secondStart_ = 1;
    int32_t direction_ = 1;
    int32_t n_ = 0;
    std::vector<int32_t> order_; // the second walk's edge j is the first walk's edge order_[j]
    uint64_t pass_ = 0;
    std::vector<double> X_, Z_; // the polygon the first loop walked (walkVertices from vertex 1)
    std::vector<Kept> kept_;
    std::function<void(int32_t)> watch_;
};

} // namespace veltrano
