// The per-body anomaly vectors of one magnetic station, 1-based, side by side in one block.
#pragma once

#include "model/OneBased.h"
#include "model/Vector3d.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace veltrano {

// Entry i is body i's vector at the station. The entries lie in one block of
// memory, so that the station's total is added up from consecutive vectors
// and a recomputed body is written in place, without a new object.
//
// An entry handed out by operator() is a reference to the entry itself, not a
// copy: it compares equal to the entry as long as the entry stays, shows what
// the station computes into it later, and keeps the block alive should the
// station go first. Growing or removing entries moves them to a new block;
// references handed out before keep the old block and its values.
// A copy of the whole array has its own block.
class BodyVectors {
public:
    BodyVectors() = default;
    BodyVectors(const BodyVectors& other);
    BodyVectors& operator=(const BodyVectors& other);
    // A moved-from array is empty.
    BodyVectors(BodyVectors&& other) noexcept;
    BodyVectors& operator=(BodyVectors&& other) noexcept;
    ~BodyVectors() = default;

    int32_t ubound() const { return count_; }
    int32_t count() const { return count_; }

    // Entry i (checked, 0..ubound()); null for element 0, which is no body's,
    // and for an entry not computed since it was added.
    Vector3dRef operator()(int32_t i) const;
    // Whether entry i (1..ubound(), unchecked) holds a computed vector.
    bool computed(int32_t i) const { return pending_.empty() || !pending_[static_cast<std::size_t>(i)]; }

    // Writes body i's vector (1..ubound(), checked) in place; the entry counts as computed.
    void set(int32_t i, const myVector3d& v);
    // Sets the number of entries: kept entries keep their vectors, new ones are not computed.
    void resize(int32_t n);
    // Removes entry i (1..ubound()); later entries move down.
    void remove(int32_t i);

    // The sum of the computed entries, each component added in body order from 0:
    // an entry not computed adds nothing.
    myVector3d sum() const;

private:
    void markPending(int32_t from);
    void countPending();

    std::shared_ptr<myVector3d[]> block_; // entry i at block_[i - 1]
    int32_t count_ = 0;
    // Empty while every entry is computed; else one mark per element 0..ubound().
    std::vector<bool> pending_;
    int32_t pendingCount_ = 0;
};

} // namespace veltrano
