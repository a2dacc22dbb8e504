// Edge terms kept per station: the changed edges computed again, the sums added again.
#include "model/KeptEdges.h"

#include "model/ThreadScratch.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

namespace veltrano {

namespace {

bool sameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The terms from edge first on; a sum not kept stays without.
EdgeTerms from(const EdgeTerms& t, int32_t first)
{
    const auto at = [first](double* terms) { return terms ? terms + first : nullptr; };
    return {at(t.pull), at(t.T), at(t.S), at(t.turn)};
}

// A sum as stationEdges takes it along a walk whose edge j is edge (j + offset) mod n
// of terms: one partial sum per place in the blocks of kEdgeLanes, each in the walk's
// order, the edges past the last adding 0, then those four into one (laneTotal).
template <bool subtract>
double walkSum(const double* terms, int32_t n, int32_t offset)
{
    static_assert(kEdgeLanes == 4);
    // The walk's edge j is terms[offset + j] up to n - offset, then terms[j - (n - offset)].
    const int32_t rest = n - offset;
    const auto term = [&](int32_t j) { return j < rest ? terms[offset + j] : j < n ? terms[j - rest] : 0.0; };
    double p0 = 0, p1 = 0, p2 = 0, p3 = 0;
    double gathered[kEdgeLanes];
    for (int32_t j = 0, blocks = edgeBlocks(n); j < blocks; j += kEdgeLanes) {
        const double* w = gathered;
        if (j + kEdgeLanes <= rest) {
            w = terms + offset + j;
        } else if (j >= rest && j + kEdgeLanes <= n) {
            w = terms + (j - rest);
        } else {
            for (int32_t lane = 0; lane < kEdgeLanes; ++lane)
                gathered[lane] = term(j + lane);
        }
        if constexpr (subtract) {
            p0 = p0 - w[0];
            p1 = p1 - w[1];
            p2 = p2 - w[2];
            p3 = p3 - w[3];
        } else {
            p0 = p0 + w[0];
            p1 = p1 + w[1];
            p2 = p2 + w[2];
            p3 = p3 + w[3];
        }
    }
    return laneTotal(p0, p1, p2, p3);
}

} // namespace

bool KeptEdges::prepare(const PolygonThing& shape, int32_t start, int32_t direction, int32_t stations, Sums wanted)
{
    shape_ = &shape;
    start_ = start;
    direction_ = direction;
    if (wanted != wanted_)
        clear(); // the terms kept are of other sums
    wanted_ = wanted;
    const int32_t n = shape.x_raw.ubound();
    const auto count = std::max(static_cast<std::size_t>(std::max(stations, 0)), stations_.size());
    // A polygon of two blocks or fewer saves at most one block of edges: adding the
    // terms again costs as much.
    if (n <= 2 * kEdgeLanes || shape.y_raw.ubound() < n || stations < 1
        || static_cast<int64_t>(count) * kinds() * n > kMostTerms) {
        clear();
        return false;
    }
    std::vector<double> X(static_cast<std::size_t>(n) + 1), Z(X.size());
    walkVertices(shape, 1, direction, X.data(), Z.data());
    // The terms are those of the edges from X[c] to X[c + 1], whichever way round the
    // walk goes: the vertices compared in the walk's order tell which edges are the same.
    if (!keeping_ || n != n_) {
        ++polygon_;
        follows_ = false;
    } else if (!std::equal(X.begin(), X.end(), X_.begin(), sameBits)
        || !std::equal(Z.begin(), Z.end(), Z_.begin(), sameBits)) {
        ++polygon_;
        follows_ = followsOn(X, Z);
    }
    // Unchanged, the last change's runs still lead to it from the polygon before.
    // The terms are written where a few edges changed (a vertex moved), for the next
    // such change; where every edge did (a body moved), writing them would cost more
    // than the next change could save.
    storing_ = follows_;
    X_.swap(X);
    Z_.swap(Z);
    n_ = n;
    offset_ = direction > 0 ? (start - 1) % n : (n + 1 - start) % n;
    stations_.resize(count);
    if (storing_)
        terms_.resize(count * static_cast<std::size_t>(kinds() * n));
    keeping_ = true;
    return storing_;
}

bool KeptEdges::followsOn(const std::vector<double>& X, const std::vector<double>& Z)
{
    runs_.clear();
    // Edge c runs from vertex c to vertex c + 1 of the walk, vertex n being vertex 0 again.
    const auto moved = [&](int32_t i) {
        const auto v = static_cast<std::size_t>(i);
        return !sameBits(X[v], X_[v]) || !sameBits(Z[v], Z_[v]);
    };
    int32_t changed = 0;
    bool fromMoved = moved(0);
    for (int32_t c = 0; c < n_; ++c) {
        const bool toMoved = moved(c + 1);
        if (fromMoved || toMoved) {
            if (!runs_.empty() && runs_.back().first + runs_.back().count == c)
                ++runs_.back().count;
            else
                runs_.push_back({c, 1});
            ++changed;
        }
        fromMoved = toMoved;
    }
    // Edges changed at both ends of the order (vertex 1 moved) are one piece round it.
    round_ = {0, 0};
    if (runs_.size() >= 2 && runs_.front().first == 0 && runs_.back().first + runs_.back().count == n_) {
        const Run head = runs_.front();
        const Run tail = runs_.back();
        runs_.pop_back();
        runs_.erase(runs_.begin());
        round_ = {tail.first, tail.count + head.count};
        roundX_.resize(static_cast<std::size_t>(round_.count) + 1);
        roundZ_.resize(roundX_.size());
        for (int32_t i = 0; i <= round_.count; ++i) {
            const auto v = static_cast<std::size_t>((round_.first + i) % n_);
            roundX_[static_cast<std::size_t>(i)] = X[v];
            roundZ_[static_cast<std::size_t>(i)] = Z[v];
        }
    }
    // Past half the edges a station is as quickly computed whole.
    return 2 * changed <= n_;
}

void KeptEdges::computeRound(const EdgeTerms& terms, double x_obs, double z_obs) const
{
    const auto count = static_cast<std::size_t>(round_.count);
    std::vector<double>& found = threadScratch<struct RoundTermsScratch, std::vector<double>>();
    found.resize(static_cast<std::size_t>(kinds()) * count);
    double* f = found.data();
    const EdgeTerms into = wanted_ == Sums::Pull ? EdgeTerms{f, nullptr, nullptr, nullptr}
                                                  : EdgeTerms{nullptr, f, f + count, f + 2 * count};
    walkEdgeTerms(roundX_.data(), roundZ_.data(), 0, round_.count, x_obs, z_obs, into);
    // The first of them are the last edges, the rest the first ones.
    const auto tail = static_cast<std::size_t>(n_ - round_.first);
    for (const auto& [from, to] : {std::pair{into.pull, terms.pull}, std::pair{into.T, terms.T},
             std::pair{into.S, terms.S}, std::pair{into.turn, terms.turn}}) {
        if (!from)
            continue;
        std::copy(from, from + tail, to + round_.first);
        std::copy(from + tail, from + count, to);
    }
}

int32_t KeptEdges::kinds() const
{
    return wanted_ == Sums::Pull ? 1 : 3;
}

EdgeTerms KeptEdges::termsOf(int32_t k)
{
    const auto n = static_cast<std::size_t>(n_);
    double* base = terms_.data() + static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(kinds()) * n;
    if (wanted_ == Sums::Pull)
        return {base, nullptr, nullptr, nullptr};
    return {nullptr, base, base + n, base + 2 * n};
}

StationEdges KeptEdges::whole(Station& s, int32_t k, double x_obs, double z_obs)
{
    const StationEdges e = stationEdges(*shape_, start_, direction_, x_obs, z_obs);
    if (watch_)
        watch_(n_);
    if (!storing_)
        return e; // the station's terms stay those of its own polygon
    s.polygon = 0; // no polygon's terms while they are written
    // The walk's edges 0 .. n - offset - 1 are edges offset .. n - 1 from vertex 1.
    const EdgeTerms terms = termsOf(k);
    edgeTerms(e, 0, n_ - offset_, from(terms, offset_));
    edgeTerms(e, n_ - offset_, offset_, terms);
    s.x = x_obs;
    s.z = z_obs;
    s.polygon = polygon_;
    return e;
}

StationEdges KeptEdges::summed(const EdgeTerms& terms) const
{
    StationEdges e;
    e.count = n_;
    if (wanted_ == Sums::Pull) {
        e.pull = walkSum<false>(terms.pull, n_, offset_);
    } else {
        e.T = walkSum<false>(terms.T, n_, offset_);
        e.S = walkSum<true>(terms.S, n_, offset_);
        e.turn = walkSum<false>(terms.turn, n_, offset_);
    }
    return e;
}

StationEdges KeptEdges::sums(int32_t k, double x_obs, double z_obs)
{
    if (!keeping_ || k < 1 || static_cast<std::size_t>(k) > stations_.size())
        return shape_ ? stationEdges(*shape_, start_, direction_, x_obs, z_obs) : StationEdges{};
    Station& s = stations_[static_cast<std::size_t>(k - 1)];
    const bool here = s.polygon != 0 && sameBits(s.x, x_obs) && sameBits(s.z, z_obs);
    if (here && s.polygon == polygon_)
        return summed(termsOf(k));
    if (!here || !follows_ || s.polygon + 1 != polygon_)
        return whole(s, k, x_obs, z_obs);
    s.polygon = 0;
    const EdgeTerms terms = termsOf(k);
    int32_t computed = 0;
    for (const Run& r : runs_) {
        walkEdgeTerms(X_.data(), Z_.data(), r.first, r.count, x_obs, z_obs, from(terms, r.first));
        computed += r.count;
    }
    if (round_.count > 0) {
        computeRound(terms, x_obs, z_obs);
        computed += round_.count;
    }
    s.polygon = polygon_;
    if (watch_)
        watch_(computed);
    return summed(terms);
}

void KeptEdges::clear()
{
    keeping_ = false;
    follows_ = false;
    n_ = 0;
    runs_.clear();
    round_ = {0, 0};
    std::vector<double>().swap(X_);
    std::vector<double>().swap(Z_);
    std::vector<Station>().swap(stations_);
    std::vector<double>().swap(terms_);
}

} // namespace veltrano
