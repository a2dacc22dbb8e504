#include "model/ThreadPool.h"

#include "model/FreedMemory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>

#if defined(__linux__)
#include <sched.h>
#endif

namespace veltrano {

namespace {
// Set on every thread while it runs iterations of a loop: a loop it starts then runs inline.
thread_local bool insideLoop = false;

// How long a thread waits awake (giving way to the others that may run) before it sleeps.
constexpr std::chrono::microseconds kAwake{3000};

// Returns once ready() holds or the moment has passed.
template <class Ready>
void awaitAwake(Ready ready)
{
    const auto until = std::chrono::steady_clock::now() + kAwake;
    while (!ready() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
}
} // namespace

// One loop: its range cut into contiguous shares, taken one at a time by whichever thread is free.
struct ThreadPool::Loop {
    int32_t first = 0;
    int32_t last = 0;
    int32_t shareSize = 1;
    int32_t shares = 0;
    const std::function<void(int32_t)>* body = nullptr;
    std::atomic<int32_t> next{0};
    // The exception of each share that failed, by share.
    std::vector<std::exception_ptr> failures;
};

ThreadPool::ThreadPool(unsigned threads)
{
    // The allocator's thresholds set for the run before its threads make anything.
    if (threads > 1)
        settleAllocatorThresholds();
    for (unsigned i = 1; i < threads; ++i)
        workers_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

unsigned ThreadPool::usableCores()
{
#if defined(__linux__)
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

ThreadPool& ThreadPool::shared()
{
    static ThreadPool pool(usableCores());
    return pool;
}

void ThreadPool::runShares(Loop& loop)
{
    const bool outer = insideLoop;
    insideLoop = true;
    for (;;) {
        const int32_t share = loop.next.fetch_add(1);
        if (share >= loop.shares)
            break;
        const int32_t begin = loop.first + share * loop.shareSize;
        const int32_t end = std::min(loop.last, begin + loop.shareSize);
        try {
            for (int32_t i = begin; i < end; ++i)
                (*loop.body)(i);
        } catch (...) {
            loop.failures[static_cast<std::size_t>(share)] = std::current_exception();
        }
    }
    insideLoop = outer;
}

void ThreadPool::work()
{
    uint64_t seen = 0;
    for (;;) {
        Loop* loop = nullptr;
        // After a loop that another follows at once, the next one is awaited awake for a
        // moment: a thread asleep may come to it late on a busy machine.
        if (followed_.load(std::memory_order_relaxed))
            awaitAwake([&] { return generation_.load(std::memory_order_acquire) != seen; });
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || (loop_ && generation_ != seen); });
            if (stopping_)
                return;
            seen = generation_;
            loop = loop_;
            ++running_;
        }
        runShares(*loop);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
        }
        done_.notify_all();
    }
}

void ThreadPool::parallelFor(int32_t first, int32_t last, const std::function<void(int32_t)>& body, int32_t grain)
{
    if (last <= first)
        return;
    const int64_t count = static_cast<int64_t>(last) - first;
    // A few shares per thread, so that a thread slowed by the system does not hold up the rest.
    const int64_t wanted = static_cast<int64_t>(size()) * 4;
    const auto shareSize = static_cast<int32_t>(std::max<int64_t>(grain, (count + wanted - 1) / wanted));
    if (count < 2 * std::max<int64_t>(grain, 1) || !runLoop(first, last, shareSize, body))
        for (int32_t i = first; i < last; ++i)
            body(i);
}

void ThreadPool::parallelShares(
    int32_t first, int32_t last, const std::function<void(int32_t)>& share, bool followed)
{
    if (last - first < 2 || !runLoop(first, last, 1, share, followed))
        for (int32_t i = first; i < last; ++i)
            share(i);
}

void ThreadPool::onEveryThread(const std::function<void()>& task)
{
    const auto threads = static_cast<int32_t>(size());
    // Each thread waits for the others once it ran the task, so that none takes two shares.
    std::latch ran(threads);
    const std::function<void(int32_t)> share = [&task, &ran](int32_t) {
        std::exception_ptr failure;
        try {
            task();
        } catch (...) {
            failure = std::current_exception();
        }
        ran.arrive_and_wait();
        if (failure)
            std::rethrow_exception(failure);
    };
    if (threads < 2 || !runLoop(0, threads, 1, share))
        task();
}

bool ThreadPool::runLoop(
    int32_t first, int32_t last, int32_t shareSize, const std::function<void(int32_t)>& body, bool followed)
{
    std::unique_lock<std::mutex> busy(busy_, std::defer_lock);
    if (workers_.empty() || insideLoop || !busy.try_lock())
        return false;
    const int64_t count = static_cast<int64_t>(last) - first;
    Loop loop;
    loop.first = first;
    loop.last = last;
    loop.body = &body;
    loop.shareSize = shareSize;
    loop.shares = static_cast<int32_t>((count + loop.shareSize - 1) / loop.shareSize);
    loop.failures.resize(static_cast<std::size_t>(loop.shares));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loop_ = &loop;
        followed_.store(followed, std::memory_order_relaxed);
        generation_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    runShares(loop);
    // The last shares still running end in a moment: awaited awake, as they were taken.
    awaitAwake([&] { return running_.load(std::memory_order_acquire) == 0; });
    {
        // Every share is taken once the caller's runShares returns; wait for those still running,
        // and retire the loop so that a late-waking worker never picks it up.
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return running_ == 0; });
        loop_ = nullptr;
    }
    for (const std::exception_ptr& failure : loop.failures)
        if (failure)
            std::rethrow_exception(failure);
    return true;
}

} // namespace veltrano
