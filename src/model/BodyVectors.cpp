#include "model/BodyVectors.h"

#include <algorithm>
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

} // namespace

BodyVectors::BodyVectors(const BodyVectors& other)
    : block_(newBlock(other.count_)), count_(other.count_), pending_(other.pending_), pendingCount_(other.pendingCount_)
{
    if (count_ > 0)
        std::copy(other.block_.get(), other.block_.get() + count_, block_.get());
}

BodyVectors& BodyVectors::operator=(const BodyVectors& other)
{
    if (this != &other) {
        BodyVectors copy(other);
        *this = std::move(copy);
    }
    return *this;
}

BodyVectors::BodyVectors(BodyVectors&& other) noexcept
    : block_(std::move(other.block_)), count_(std::exchange(other.count_, 0)), pending_(std::move(other.pending_)),
      pendingCount_(std::exchange(other.pendingCount_, 0))
{
    other.pending_.clear();
}

BodyVectors& BodyVectors::operator=(BodyVectors&& other) noexcept
{
    if (this != &other) {
        block_ = std::move(other.block_);
        count_ = std::exchange(other.count_, 0);
        pending_ = std::move(other.pending_);
        other.pending_.clear();
        pendingCount_ = std::exchange(other.pendingCount_, 0);
    }
    return *this;
}

Vector3dRef BodyVectors::operator()(int32_t i) const
{
    if (i < 0 || i > count_)
        throw OutOfBounds("index " + std::to_string(i) + " outside 0.." + std::to_string(count_));
    if (i == 0 || !computed(i))
        return nullptr;
    return Vector3dRef(block_, block_.get() + (i - 1));
}

void BodyVectors::set(int32_t i, const myVector3d& v)
{
    if (i < 1 || i > count_)
        throw OutOfBounds("index " + std::to_string(i) + " outside 1.." + std::to_string(count_));
    block_[static_cast<std::size_t>(i - 1)] = v;
    if (!pending_.empty() && pending_[static_cast<std::size_t>(i)]) {
        pending_[static_cast<std::size_t>(i)] = false;
        if (--pendingCount_ == 0)
            pending_.clear();
    }
}

void BodyVectors::resize(int32_t n)
{
    n = std::max(n, 0);
    if (n == count_)
        return;
    std::shared_ptr<myVector3d[]> block = newBlock(n);
    std::copy(block_.get(), block_.get() + std::min(n, count_), block.get());
    const int32_t old = count_;
    block_ = std::move(block);
    count_ = n;
    if (n > old)
        markPending(old + 1);
    else if (!pending_.empty())
        pending_.resize(static_cast<std::size_t>(n) + 1);
    countPending();
}

void BodyVectors::remove(int32_t i)
{
    if (i < 1 || i > count_)
        throw OutOfBounds("BodyVectors::remove index " + std::to_string(i));
    std::shared_ptr<myVector3d[]> block = newBlock(count_ - 1);
    std::copy(block_.get(), block_.get() + (i - 1), block.get());
    std::copy(block_.get() + i, block_.get() + count_, block.get() + (i - 1));
    block_ = std::move(block);
    --count_;
    if (!pending_.empty())
        pending_.erase(pending_.begin() + i);
    countPending();
}

myVector3d BodyVectors::sum() const
{
    // An entry not computed holds (0, 0, 0), and adding +0 to a sum that starts
    // at +0 leaves it as it is (the sum is never -0): so every entry is added.
    // The components in locals, each added in body order as myVector3d::add does.
    const myVector3d* v = block_.get();
    double sx = 0;
    double sy = 0;
    double sz = 0;
    for (int32_t j = 0; j < count_; ++j) {
        sx += v[j].x;
        sy += v[j].y;
        sz += v[j].z;
    }
    myVector3d total;
    total.load(sx, sy, sz);
    return total;
}

void BodyVectors::markPending(int32_t from)
{
    pending_.resize(static_cast<std::size_t>(count_) + 1, false);
    for (int32_t i = from; i <= count_; ++i)
        pending_[static_cast<std::size_t>(i)] = true;
}

void BodyVectors::countPending()
{
    pendingCount_ = static_cast<int32_t>(std::count(pending_.begin(), pending_.end(), true));
    if (pendingCount_ == 0)
        pending_.clear();
}

} // namespace veltrano
