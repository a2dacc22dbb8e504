// Work the program would rather not repeat and that leaves nothing else to see (a number
// formatted to the text a cell holds already), counted only while a test asks: the program
// itself counts nothing.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace veltrano {

enum class Work : uint8_t {
    NumberFormatted, // a number written by ModelTable::formattedString
};
inline constexpr std::size_t kWorkKinds = 1;

// A test's counts of the work done while it lives (one at a time).
class WorkCounting {
public:
    WorkCounting();
    ~WorkCounting();
    WorkCounting(const WorkCounting&) = delete;
    WorkCounting& operator=(const WorkCounting&) = delete;

    int64_t operator[](Work w) const { return counts_[static_cast<std::size_t>(w)].load(); }
    void add(Work w) { counts_[static_cast<std::size_t>(w)].fetch_add(1, std::memory_order_relaxed); }

    // The counting a test installed; null otherwise.
    static WorkCounting* installed() { return installed_.load(std::memory_order_relaxed); }

private:
    std::array<std::atomic<int64_t>, kWorkKinds> counts_{};
    static std::atomic<WorkCounting*> installed_;
};

// Counts a piece of work where a test counts.
inline void countWork(Work w)
{
    if (WorkCounting* counting = WorkCounting::installed())
        counting->add(w);
}

} // namespace veltrano
