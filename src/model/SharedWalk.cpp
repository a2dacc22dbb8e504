// A walk of a polygon's edges that gives a second walk's sums too.
#include "model/SharedWalk.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace veltrano {

namespace {

// Stricter than ==: 0.0 and -0.0 differ here, while a NaN equals another of the same bit pattern.
// Kept sums may stand in for a fresh walk only if its inputs are identical.
bool sameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Where a walk from `start` in `direction` begins among the edges in the order from vertex 1
// the same way round: its edge j is edge (j + offset) mod n of that order.
int32_t offsetFromVertexOne(int32_t start, int32_t direction, int32_t n)
{
    // With n = 5 and start 3, the forward order 1, 2, 3 gives 2 and the backward order 1, 5, 4, 3
    // gives 3. Start 1 gives 0 both ways.
    return direction > 0 ? (start - 1) % n : (n + 1 - start) % n;
}

} // namespace

bool SharedWalk::prepareFirst(
    const PolygonThing& shape, int32_t firstStart, int32_t secondStart, int32_t direction, int32_t stations)
{
    role_ = Role::None;
    armed_ = false;
    const int32_t n = shape.x_raw.ubound();
    if (n < 1 || shape.y_raw.ubound() < n || stations < 1 || firstStart < 1 || firstStart > n || secondStart < 1
        || secondStart > n || (direction != 1 && direction != -1))
        return false;
    // A new number makes all sums kept by earlier loops stale without clearing them. It starts
    // from 0, so a fresh entry's pass of 0 never matches.
    ++pass_;
    shape_ = &shape;
    firstStart_ = firstStart;
    secondStart_ = secondStart;
    direction_ = direction;
    n_ = n;
    // Adding n keeps the difference from going negative before the remainder: for n = 5 going
    // forward, first start 4 and second start 1 give 0 - 3 + 5 = 2.
    order_ = turnedWalkOrder(
        n, (offsetFromVertexOne(secondStart, direction, n) - offsetFromVertexOne(firstStart, direction, n) + n) % n);
    X_.resize(static_cast<std::size_t>(n) + 1);
    Z_.resize(X_.size());
    walkVertices(shape, 1, direction, X_.data(), Z_.data());
    // Grown here, before the loop, so that sums() never resizes it while several threads write
    // their own entries.
    if (kept_.size() < static_cast<std::size_t>(stations))
        kept_.resize(static_cast<std::size_t>(stations));
    role_ = Role::First;
    armed_ = true;
    return true;
}

bool SharedWalk::prepareSecond(const PolygonThing& shape, int32_t start, int32_t direction, int32_t stations)
{
    role_ = Role::None;
    if (!armed_ || &shape != shape_ || start != secondStart_ || direction != direction_ || stations < 1
        || shape.x_raw.ubound() != n_ || shape.y_raw.ubound() < n_)
        return false;
    // The same address is not enough, as the polygon may have been edited between the loops; its
    // vertices are walked again and compared with the first loop's.
    std::vector<double> X(X_.size()), Z(Z_.size());
    walkVertices(shape, 1, direction, X.data(), Z.data());
    if (!std::equal(X.begin(), X.end(), X_.begin(), sameBits) || !std::equal(Z.begin(), Z.end(), Z_.begin(), sameBits))
        return false;
    role_ = Role::Second;
    return true;
}

StationEdges SharedWalk::sums(int32_t k, double x_obs, double z_obs)
{
    const bool inRange = k >= 1 && static_cast<std::size_t>(k) <= kept_.size();
    if (role_ == Role::Second) {
        if (inRange) {
            const Kept& kept = kept_[static_cast<std::size_t>(k - 1)];
            if (kept.pass == pass_ && sameBits(kept.x, x_obs) && sameBits(kept.z, z_obs)) {
                if (watch_)
                    watch_(k);
                StationEdges e;
                e.count = n_;
                e.pull = kept.pull;
                e.T = kept.T;
                e.S = kept.S;
                e.turn = kept.turn;
                return e;
            }
        }
        // No usable entry for this station, so the second walk is made in full from its own start.
        return shape_ ? stationEdges(*shape_, secondStart_, direction_, x_obs, z_obs) : StationEdges{};
    }
    if (!shape_)
        return {};
    const StationEdges e = stationEdges(*shape_, firstStart_, direction_, x_obs, z_obs);
    // Nothing is stored in these cases, so the second loop finds no entry of this pass and walks
    // for itself.
    if (role_ != Role::First || !inRange || e.count != n_)
        return e;
    const StationEdges second = turnedWalkSums(e, order_.data());
    Kept& kept = kept_[static_cast<std::size_t>(k - 1)];
    kept.x = x_obs;
    kept.z = z_obs;
    kept.pull = second.pull;
    kept.T = second.T;
    kept.S = second.S;
    kept.turn = second.turn;
    kept.pass = pass_;
    return e;
}

void SharedWalk::disarm()
{
    role_ = Role::None;
    armed_ = false;
    // Outdates the kept sums while leaving their memory for the next pair of loops.
    ++pass_;
}

void SharedWalk::clear()
{
    disarm();
    shape_ = nullptr;
    n_ = 0;
    // Swapping with an empty vector releases the storage, which vector::clear() need not do.
    std::vector<double>().swap(X_);
    std::vector<double>().swap(Z_);
    std::vector<Kept>().swap(kept_);
}

} // namespace veltrano
