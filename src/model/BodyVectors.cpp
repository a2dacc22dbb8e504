/*
 * Stores a list of vectors in one of two forms: a shared block of full vectors, or bare (x, z)
 * pairs whose y is worked out on reading through one projection common to the list. Handing out a
 * reference, or setting an entry the pairs cannot reproduce, expands the pairs into a block;
 * assign and assignPairs can go back to pairs. Beside either form runs a set of marks for entries
 * not computed yet, which hold zeros. Whatever changes the number of entries must bring the marks
 * and their count into line too.
 */
#include "model/BodyVectors.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>

namespace veltrano {

namespace {

std::shared_ptr<myVector3d[]> newBlock(int32_t n)
{
    if (n <= 0)
        return nullptr;
    // Value-initialised: every entry starts at (0, 0, 0).
    return std::make_shared<myVector3d[]>(static_cast<std::size_t>(n));
}

std::unique_ptr<double[]> newPairs(int32_t n)
{
    if (n <= 0)
        return nullptr;
    // Widened to size_t before doubling, so the product is not formed in 32 bits. The zeros are
    // relied on: sum() adds pending entries without looking at their marks.
    return std::make_unique<double[]>(2 * static_cast<std::size_t>(n)); // zeros
}

std::unique_ptr<std::vector<bool>> copyOf(const std::unique_ptr<std::vector<bool>>& marks)
{
    return marks ? std::make_unique<std::vector<bool>>(*marks) : nullptr;
}

void checkEntry(int32_t i, int32_t count)
{
    if (i < 1 || i > count)
        throw OutOfBounds("index " + std::to_string(i) + " outside 1.." + std::to_string(count));
}

// Adds up the entries, each component in body order from +0, y as y(j) gives it.
template <class Y>
myVector3d sumOf(const double* xz, int32_t n, Y y)
{
    double sx = 0;
    double sy = 0;
    double sz = 0;
    for (int32_t j = 0; j < n; ++j) {
        // Pair j fills slots 2j and 2j + 1: the third entry (j = 2) is read from slots 4 and 5.
        const double x = xz[2 * j];
        const double z = xz[2 * j + 1];
        sx += x;
        sy += y(x, z);
        sz += z;
    }
    myVector3d total;
    total.load(sx, sy, sz);
    return total;
}

} // namespace

BodyVectors::BodyVectors(const BodyVectors& other)
    : projection_(other.projection_), pending_(copyOf(other.pending_)), count_(other.count_),
      pendingCount_(other.pendingCount_)
{
    // The values are copied, not the shared block, so references into the other list never show
    // changes made to this one.
    if (other.block_) {
        block_ = newBlock(count_);
        std::copy(other.block_.get(), other.block_.get() + count_, block_.get());
    } else if (other.xz_) {
        xz_ = newPairs(count_);
        std::copy(other.xz_.get(), other.xz_.get() + 2 * count_, xz_.get());
    }
}

BodyVectors& BodyVectors::operator=(const BodyVectors& other)
{
    if (this != &other) {
        // The copy is complete before anything here is replaced, so a failed allocation leaves
        // this list as it was.
        BodyVectors copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The counts and the projection are reset by hand, since moving a plain number or pointer leaves
// it in place; the source ends as a valid empty list. The block keeps its address, so references
// into it still hold.
BodyVectors::BodyVectors(BodyVectors&& other) noexcept
    : block_(std::move(other.block_)), xz_(std::move(other.xz_)), projection_(std::exchange(other.projection_, nullptr)),
      pending_(std::move(other.pending_)), count_(std::exchange(other.count_, 0)),
      pendingCount_(std::exchange(other.pendingCount_, 0))
{
}

BodyVectors& BodyVectors::operator=(BodyVectors&& other) noexcept
{
    if (this != &other) {
        block_ = std::move(other.block_);
        xz_ = std::move(other.xz_);
        projection_ = std::exchange(other.projection_, nullptr);
        pending_ = std::move(other.pending_);
        count_ = std::exchange(other.count_, 0);
        pendingCount_ = std::exchange(other.pendingCount_, 0);
    }
    return *this;
}

Vector3dRef BodyVectors::operator()(int32_t i) const
{
    // Index 0 is let through here and gives null, unlike in value() and set(), which accept 1 to
    // count_ only.
    if (i < 0 || i > count_)
        throw OutOfBounds("index " + std::to_string(i) + " outside 0.." + std::to_string(count_));
    if (i == 0 || !computed(i))
        return nullptr;
    expand();
    // The reference points at one entry but shares ownership of the whole block, so it outlives
    // this list and raises the use count that assign() looks at.
    return Vector3dRef(block_, block_.get() + (i - 1));
}

myVector3d BodyVectors::value(int32_t i) const
{
    checkEntry(i, count_);
    myVector3d v;
    if (!computed(i))
        return v;
    if (block_)
        return block_[static_cast<std::size_t>(i - 1)];
    const double x = xz_[2 * static_cast<std::size_t>(i - 1)];
    const double z = xz_[2 * static_cast<std::size_t>(i - 1) + 1];
    v.load(x, projection_->of(x, z), z);
    return v;
}

void BodyVectors::set(int32_t i, const myVector3d& v, const FieldProjection* projection)
{
    checkEntry(i, count_);
    if (compact()) {
        // All pairs share one projection, so another one may come in only while no other entry
        // depends on the present one.
        const bool sameField = projection == projection_ || !othersComputed(i);
        if (sameField && derivable(v, projection)) {
            projection_ = projection;
            xz_[2 * static_cast<std::size_t>(i - 1)] = v.x;
            xz_[2 * static_cast<std::size_t>(i - 1) + 1] = v.z;
            markComputed(i);
            return;
        }
        // Must come before the write: the entries already computed get their y from the old
        // projection_, and block_ does not exist until then.
        expand();
    }
    block_[static_cast<std::size_t>(i - 1)] = v;
    markComputed(i);
}

void BodyVectors::assign(const myVector3d* values, int32_t n, const FieldProjection* projection)
{
    n = std::max(n, 0);
    // Another number of entries takes a new block (references handed out keep the old
    // one); a block someone holds a reference into is written in place, for the
    // reference to show it.
    const bool resized = n != count_;
    const bool held = !resized && block_ && block_.use_count() > 1;
    // One vector whose y the projection does not give bit for bit sends the whole list to a block.
    // An empty list passes and ends with neither buffer.
    const bool derived
        = !held && std::all_of(values, values + n, [projection](const myVector3d& v) { return derivable(v, projection); });
    if (derived) {
        std::unique_ptr<double[]> xz = resized || !xz_ ? newPairs(n) : std::move(xz_);
        for (int32_t j = 0; j < n; ++j) {
            xz[2 * static_cast<std::size_t>(j)] = values[j].x;
            xz[2 * static_cast<std::size_t>(j) + 1] = values[j].z;
        }
        xz_ = std::move(xz);
        block_.reset();
        projection_ = projection;
    } else {
        std::shared_ptr<myVector3d[]> block = resized || !block_ ? newBlock(n) : block_;
        std::copy(values, values + n, block.get());
        block_ = std::move(block);
        xz_.reset();
    }
    count_ = n;
    markAllComputed();
}

void BodyVectors::assignPairs(const double* pairs, int32_t n, const FieldProjection* projection)
{
    // Takes the pairs without a check, so y is by definition what the projection gives. References
    // handed out earlier keep the old block and its old values, even when the count stays the
    // same.
    n = std::max(n, 0);
    std::unique_ptr<double[]> xz = n != count_ || !xz_ ? newPairs(n) : std::move(xz_);
    std::copy(pairs, pairs + 2 * static_cast<std::size_t>(n), xz.get());
    xz_ = std::move(xz);
    block_.reset();
    projection_ = projection;
    count_ = n;
    markAllComputed();
}

void BodyVectors::resize(int32_t n)
{
    n = std::max(n, 0);
    if (n == count_)
        return;
    // Growing from 3 to 5 copies 3 entries and leaves 4 and 5 zero; shrinking from 5 to 3 copies
    // the first 3.
    const int32_t kept = std::min(n, count_);
    if (block_) {
        std::shared_ptr<myVector3d[]> block = newBlock(n);
        std::copy(block_.get(), block_.get() + kept, block.get());
        block_ = std::move(block);
    } else {
        std::unique_ptr<double[]> xz = newPairs(n);
        std::copy(xz_.get(), xz_.get() + 2 * kept, xz.get());
        xz_ = std::move(xz);
    }
    const int32_t old = count_;
    // Set before the marks are touched, because markPending() sizes and fills them up to count_.
    count_ = n;
    if (n > old)
        markPending(old + 1);
    else if (pending_)
        pending_->resize(static_cast<std::size_t>(n) + 1);
    countPending();
}

void BodyVectors::remove(int32_t i)
{
    if (i < 1 || i > count_)
        throw OutOfBounds("BodyVectors::remove index " + std::to_string(i));
    if (block_) {
        // A new block rather than a shift in place, so references keep the entry they were given.
        // With 4 entries and i = 2, entry 1 is copied, then entries 3 and 4 become 2 and 3.
        std::shared_ptr<myVector3d[]> block = newBlock(count_ - 1);
        std::copy(block_.get(), block_.get() + (i - 1), block.get());
        std::copy(block_.get() + i, block_.get() + count_, block.get() + (i - 1));
        block_ = std::move(block);
    } else {
        std::unique_ptr<double[]> xz = newPairs(count_ - 1);
        std::copy(xz_.get(), xz_.get() + 2 * (i - 1), xz.get());
        std::copy(xz_.get() + 2 * i, xz_.get() + 2 * count_, xz.get() + 2 * (i - 1));
        xz_ = std::move(xz);
    }
    --count_;
    // Mark i belongs to entry i, slot 0 being unused, so the offset is i and not i - 1.
    if (pending_)
        pending_->erase(pending_->begin() + i);
    countPending();
}

myVector3d BodyVectors::sum(int32_t from, int32_t to) const
{
    // An entry not computed holds (0, 0, 0), and adding +0 to a sum that starts
    // at +0 leaves it as it is (the sum is never -0): so every entry is added.
    // The components in locals, each added in body order as myVector3d::add does.
    if (block_)
        return sumInOrder(block_.get() + from, to - from);
    // Compact: an entry not computed holds x = z = 0, whose projection is +0 or -0,
    // and either adds nothing. Without a computed entry every y is 0.
    const double* xz = xz_.get() + 2 * static_cast<std::ptrdiff_t>(from);
    if (!projection_)
        return sumOf(xz, to - from, [](double, double) { return 0.0; });
    const FieldProjection p = *projection_;
    return sumOf(xz, to - from, [p](double x, double z) { return p.of(x, z); });
}

std::size_t BodyVectors::valueBytes() const
{
    const auto n = static_cast<std::size_t>(count_);
    // Counts the entries' values alone, without the marks or the block's bookkeeping.
    return block_ ? n * sizeof(myVector3d) : n * 2 * sizeof(double);
}

bool BodyVectors::othersComputed(int32_t i) const
{
    const int32_t computedCount = count_ - pendingCount_;
    // Entry i is taken out of the count if it is computed itself: with 5 entries, 4 pending and i
    // the computed one, 1 - 1 = 0 and the answer is false.
    return computedCount - (i >= 1 && computed(i) ? 1 : 0) > 0;
}

bool BodyVectors::derivable(const myVector3d& v, const FieldProjection* projection)
{
    // Compares bits, not values: -0 and +0 count as different, and a NaN matches its own pattern,
    // so y reads back exactly as it was given.
    return projection && std::bit_cast<std::uint64_t>(projection->of(v.x, v.z)) == std::bit_cast<std::uint64_t>(v.y);
}

// Const because no value changes, only the form it is held in. Pending entries are skipped and
// stay zero, which also keeps projection_ from being read when nothing is computed and it may be
// null.
void BodyVectors::expand() const
{
    if (block_ || count_ == 0)
        return;
    std::shared_ptr<myVector3d[]> block = newBlock(count_);
    for (int32_t i = 1; i <= count_; ++i)
        if (computed(i)) {
            const double x = xz_[2 * static_cast<std::size_t>(i - 1)];
            const double z = xz_[2 * static_cast<std::size_t>(i - 1) + 1];
            block[static_cast<std::size_t>(i - 1)].load(x, projection_->of(x, z), z);
        }
    block_ = std::move(block);
    xz_.reset();
}

void BodyVectors::markComputed(int32_t i)
{
    if (pending_ && (*pending_)[static_cast<std::size_t>(i)]) {
        (*pending_)[static_cast<std::size_t>(i)] = false;
        // No marks at all stands for every entry computed, so the vector goes with its last mark.
        if (--pendingCount_ == 0)
            pending_.reset();
    }
}

void BodyVectors::markAllComputed()
{
    pending_.reset();
    pendingCount_ = 0;
}

void BodyVectors::markPending(int32_t from)
{
    if (!pending_)
        pending_ = std::make_unique<std::vector<bool>>();
    // Entries that had no marks until now were computed, hence the false fill. pendingCount_ is
    // left out of date here; the caller must run countPending() afterwards.
    pending_->resize(static_cast<std::size_t>(count_) + 1, false);
    for (int32_t i = from; i <= count_; ++i)
        (*pending_)[static_cast<std::size_t>(i)] = true;
}

void BodyVectors::countPending()
{
    // Counted afresh because a shrink or a removal may have dropped marked entries. Slot 0 is
    // never set, so counting the whole vector is right.
    pendingCount_ = pending_ ? static_cast<int32_t>(std::count(pending_->begin(), pending_->end(), true)) : 0;
    if (pendingCount_ == 0)
        pending_.reset();
}

} // namespace veltrano
