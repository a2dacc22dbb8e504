// The per-body anomaly vectors of one magnetic station, 1-based, side by side in one block.
#pragma once

#include "model/FieldProjection.h"
#include "model/OneBased.h"
#include "model/Vector3d.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace veltrano {

// Entry i is body i's vector at the station. The entries lie in one block of
// memory, so that the station's total is added up from consecutive vectors
// and a recomputed body is written in place, without a new object.
//
// A vector's y is its projection on the field (FieldProjection): while every
// computed entry was made in one field and its y is that projection bit for
// bit, the block holds only x and z, two thirds of the memory, and y is
// recomputed where it is read. Otherwise (an entry made in another field, or a
// reference handed out) the block holds whole vectors.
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
    // and for an entry not computed since it was added. From then on the
    // block holds whole vectors, for the reference to point into.
    Vector3dRef operator()(int32_t i) const;
    // The value of entry i (checked, 1..ubound()); (0, 0, 0) where not computed.
    myVector3d value(int32_t i) const;
    // Whether entry i (1..ubound(), unchecked) holds a computed vector.
    bool computed(int32_t i) const { return !pending_ || !(*pending_)[static_cast<std::size_t>(i)]; }

    // Writes body i's vector (1..ubound(), checked) in place, computed in the
    // field whose projection is given (null: unknown); the entry counts as computed.
    void set(int32_t i, const myVector3d& v, const FieldProjection* projection);
    // Makes the entries values[0..n-1] (values[0] is body 1's), all computed in the field given.
    void assign(const myVector3d* values, int32_t n, const FieldProjection* projection);
    // Sets the number of entries: kept entries keep their vectors, new ones are not computed.
    void resize(int32_t n);
    // Removes entry i (1..ubound()); later entries move down.
    void remove(int32_t i);

    // The sum of the computed entries, each component added in body order from 0:
    // an entry not computed adds nothing.
    myVector3d sum() const { return sum(0, count_); }
    // The same of entries from + 1 .. to (bodies from + 1 to to; 0 <= from <= to <= ubound()).
    myVector3d sum(int32_t from, int32_t to) const;

    // The bytes of the block's values (x and z per body, or whole vectors).
    std::size_t valueBytes() const;

    // The plain form: every entry computed, in one field, the block holding x and z only.
    // Its pairs (entry i's x at pairs()[2 (i - 1)], its z next; null without entries) and
    // the field's projection, and the entries made again from them, as they were.
    bool plain() const { return !block_ && !pending_; }
    const double* pairs() const { return xz_.get(); }
    const FieldProjection* projection() const { return projection_; }
    void assignPairs(const double* pairs, int32_t n, const FieldProjection* projection);

private:
    bool compact() const { return !block_; }
    // Whether an entry other than i (0: any) is computed.
    bool othersComputed(int32_t i) const;
    // Whether the projection recomputes v's y bit for bit.
    static bool derivable(const myVector3d& v, const FieldProjection* projection);
    // To whole vectors.
    void expand() const;
    void markComputed(int32_t i);
    void markAllComputed();
    void markPending(int32_t from);
    void countPending();

    // Whole vectors: entry i at block_[i - 1]; null while the block is compact.
    mutable std::shared_ptr<myVector3d[]> block_;
    // Compact: entry i's x at xz_[2 (i - 1)], its z next; y is projection_'s.
    mutable std::unique_ptr<double[]> xz_;
    const FieldProjection* projection_ = nullptr; // null while no entry is computed
    // Null while every entry is computed; else one mark per element 0..ubound().
    std::unique_ptr<std::vector<bool>> pending_;
    int32_t count_ = 0;
    int32_t pendingCount_ = 0;
};

} // namespace veltrano
