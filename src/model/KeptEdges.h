// One polygon's edge terms kept station by station for one set of stations: a change of
// a few vertices computes only the edges that meet them again.
#pragma once

#include "model/PolygonThing.h"
#include "model/StationEdges.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace veltrano {

// A station's sums are the edges' terms added in a fixed order (StationEdges). An
// edge's terms depend only on its two ends and the station, so the terms found at
// a recomputation serve again for every edge whose ends have not moved, and adding
// them in the walk's order gives the walk's sums bit for bit. The terms are kept in
// the order of the walk from vertex 1, and the walk adds them from its own start.
//
// Each station set keeps its own, for its own stations and only the sums it needs
// (gravity the pull, magnetics T, S and the turn). prepare() runs on one thread
// before a loop over the stations and compares the polygon with the one last
// prepared; sums() then serves station k (a place among the set's stations) on
// any thread, each station by one thread. A station whose position differs from the
// one its terms were found at, or whose terms are older than the last change, has
// all its edges computed again. Terms are written only after a change of a few edges
// (a vertex moved), for the next such change: after a change of every edge (a body
// moved) they would serve only a later move of a vertex, and writing them costs more
// than that could save. They are kept only while they fit in kMostTerms numbers;
// beyond that (or for a polygon of two blocks of edges or fewer, where adding the
// terms again costs what the edges left out save) every station is computed whole.
// The edges that changed round the walk's ends (vertex 1 moved) are computed in one
// piece, as the edges anywhere else.
class KeptEdges final : public StationEdgeSums {
public:
    // The sums a window needs: gravity the pull, magnetics T, S and the turn.
    enum class Sums { Pull, Field };
    static constexpr int64_t kMostTerms = int64_t{1} << 22;

    // The walk of stationEdges(shape, start, direction, ...) about to be taken at
    // stations 1 .. stations for the sums wanted. False where the terms serve nothing
    // in this pass (every station computed whole, none written): the caller may as well
    // walk every station itself, and sums() still answers.
    bool prepare(const PolygonThing& shape, int32_t start, int32_t direction, int32_t stations, Sums wanted);
    // The sums stationEdges gives at station k: its arrays are set only where the
    // walk was taken whole, and of the sums only those wanted where it was not.
    StationEdges sums(int32_t k, double x_obs, double z_obs) override;
    // Forgets every term and gives back the memory.
    void clear();

    // Told of the edges each station computes in sums() where the terms are kept: all of them
    // where it is computed whole, those of the last change where only they are. The program
    // sets none; a watcher is called on the threads that ask for the sums.
    void watch(std::function<void(int32_t edges)> computed) { watch_ = std::move(computed); }

private:
    struct Station {
        double x = 0;
        double z = 0;
        uint64_t polygon = 0;   // the polygon its terms are of (0: none)
    };
    // Edges first .. first + count - 1 changed (in the order from vertex 1).
    struct Run {
        int32_t first;
        int32_t count;
    };
    int32_t kinds() const; // the sums kept: 1 or 3
    EdgeTerms termsOf(int32_t k);
    StationEdges whole(Station& s, int32_t k, double x_obs, double z_obs);
    StationEdges summed(const EdgeTerms& terms) const;
    void computeRound(const EdgeTerms& terms, double x_obs, double z_obs) const;
    bool followsOn(const std::vector<double>& X, const std::vector<double>& Z);

    const PolygonThing* shape_ = nullptr;
    int32_t start_ = 1;
    int32_t direction_ = 1;
    Sums wanted_ = Sums::Pull;
    bool keeping_ = false;
    bool storing_ = false;
    int32_t n_ = 0;
    int32_t offset_ = 0;        // the walk's edge j is edge (j + offset_) mod n from vertex 1
    uint64_t polygon_ = 0;      // counts the changes of the polygon
    bool follows_ = false;      // polygon_ - 1 becomes polygon_ by computing runs_ again
    std::vector<Run> runs_;
    // The edges that changed round the walk's ends: edges first .. n - 1, then 0 ..
    // count - (n - first) - 1 (count 0: none), with their vertices in that order.
    Run round_{0, 0};
    std::vector<double> roundX_, roundZ_;
    std::vector<double> X_, Z_; // the walk from vertex 1 (walkVertices)
    std::vector<Station> stations_;
    std::vector<double> terms_; // per station: the pull terms, or the T, S and turn terms; n apiece
    std::function<void(int32_t)> watch_;
};

} // namespace veltrano
