#include "model/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#if defined(__linux__)
#include <sched.h>
#endif

namespace veltrano {

namespace {
// Set on every thread while it runs iterations of a loop: a loop it starts then runs inline.
thread_local bool insideLoop = false;

// How long a worker keeps watching for the next loop before it sleeps. One edit runs its
// loops (gravity, then magnetics) within this of each other: waking a sleeping thread costs
// tens of microseconds, more than a small loop's share.
constexpr std::chrono::microseconds kSpinTime{200};

void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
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

bool ThreadPool::newLoopSoon(uint64_t seen) const
{
    const auto until = std::chrono::steady_clock::now() + kSpinTime;
    for (int i = 1;; ++i) {
        if (generation_.load() != seen || stopping_.load())
            return true;
        relax();
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= until)
            return false;
    }
}

void ThreadPool::work()
{
    uint64_t seen = 0;
    for (;;) {
        bool woken = false;
        if (!newLoopSoon(seen)) {
            std::unique_lock<std::mutex> lock(mutex_);
            ++sleeping_;
            wake_.wait(lock, [&] { return stopping_.load() || generation_.load() != seen; });
            --sleeping_;
            woken = true;
        }
        if (stopping_.load())
            return;
        seen = generation_.load();
        running_.fetch_add(1);
        if (Loop* loop = loop_.load()) {
            // The caller wakes one sleeping worker, each one woken the next while there is
            // work left: waking a thread costs its waker tens of microseconds, which the
            // caller would otherwise pay for every thread.
            if (woken && sleeping_.load() > 0 && loop->next.load() < loop->shares)
                wake_.notify_one();
            runShares(*loop);
        }
        running_.fetch_sub(1);
    }
}

void ThreadPool::parallelFor(int32_t first, int32_t last, const std::function<void(int32_t)>& body, int32_t grain)
{
    if (last <= first)
        return;
    const int64_t count = static_cast<int64_t>(last) - first;
    std::unique_lock<std::mutex> busy(busy_, std::defer_lock);
    if (workers_.empty() || insideLoop || count < 2 * std::max<int64_t>(grain, 1) || !busy.try_lock()) {
        for (int32_t i = first; i < last; ++i)
            body(i);
        return;
    }
    Loop loop;
    loop.first = first;
    loop.last = last;
    loop.body = &body;
    // A few shares per thread, so that a thread slowed by the system does not hold up the rest.
    const int64_t wanted = static_cast<int64_t>(size()) * 4;
    loop.shareSize = static_cast<int32_t>(std::max<int64_t>(grain, (count + wanted - 1) / wanted));
    loop.shares = static_cast<int32_t>((count + loop.shareSize - 1) / loop.shareSize);
    loop.failures.resize(static_cast<std::size_t>(loop.shares));
    loop_.store(&loop);
    bool sleepers = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        generation_.fetch_add(1);
        sleepers = sleeping_ > 0;
    }
    if (sleepers)
        wake_.notify_one();
    runShares(loop);
    // Every share is taken once the caller's runShares returns. The loop is retired first,
    // so that a worker arriving late never picks it up, then the shares still running are
    // waited for: they are short, so the caller watches rather than sleeps.
    loop_.store(nullptr);
    for (int i = 1; running_.load() != 0; ++i) {
        if (i % 1024 == 0)
            std::this_thread::yield();
        else
            relax();
    }
    for (const std::exception_ptr& failure : loop.failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace veltrano
