// A fixed set of worker threads that share out the iterations of one loop at a time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace veltrano {

// Each iteration of a loop runs exactly once, on one thread, and does the
// same arithmetic in the same order whichever thread it lands on: a loop
// whose iterations write only their own results gives bit for bit what the
// plain loop gives.
class ThreadPool {
public:
    // A pool of `threads` threads in all, the calling thread counting as one;
    // 0 or 1 runs every loop on the caller.
    explicit ThreadPool(unsigned threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The threads a loop is shared among, the caller included.
    unsigned size() const { return static_cast<unsigned>(workers_.size()) + 1; }

    // Runs body(i) for every i in [first, last) and returns when all are done.
    // Loops shorter than `grain` per thread, loops started from inside a loop
    // and loops that find the pool busy with another caller's loop run on the
    // calling thread alone. When iterations throw, the exception of the
    // lowest-numbered failing share is rethrown once every share has ended.
    void parallelFor(int32_t first, int32_t last, const std::function<void(int32_t)>& body, int32_t grain = 256);
    // The same with every iteration a share of its own (a caller that cuts its loop into
    // shares itself, each of a size it chose): taken in order by whichever thread is free.
    // followed: the caller starts another loop as soon as this one ends (the next piece of
    // a long one, after a moment's pause): the threads wait for it awake, for a few
    // milliseconds, rather than asleep, so that none comes late to it on a busy machine.
    void parallelShares(
        int32_t first, int32_t last, const std::function<void(int32_t)>& share, bool followed = false);

    // Runs `task` once on every thread of the pool, the caller's included, each at the same
    // time (for what only a thread can do of its own: let its scratch go); on the caller alone
    // from inside a loop or while another caller's loop runs. A task's exception is rethrown
    // once every thread ran it.
    void onEveryThread(const std::function<void()>& task);

    // The program's pool: one thread per core it may run on.
    static ThreadPool& shared();
    // The cores the calling thread may run on (all the machine's where that cannot be
    // told): a thread more than there are cores would only wait for one, and hold up
    // the end of every loop while it does.
    static unsigned usableCores();

private:
    struct Loop;
    void work();
    void runShares(Loop& loop);
    // Runs the loop on every thread, iterations in shares of shareSize; true, or false
    // with nothing run when the pool cannot take it (busy, or called from inside a loop).
    bool runLoop(int32_t first, int32_t last, int32_t shareSize, const std::function<void(int32_t)>& body,
        bool followed = false);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::mutex busy_;
    Loop* loop_ = nullptr;
    // Changed under mutex_ only; read without it by a thread that waits awake.
    std::atomic<uint64_t> generation_{0};
    std::atomic<unsigned> running_{0};
    std::atomic<bool> followed_{false};
    bool stopping_ = false;
};

// The shared pool's loop (see ThreadPool::parallelFor).
inline void parallelFor(int32_t first, int32_t last, const std::function<void(int32_t)>& body, int32_t grain = 256)
{
    ThreadPool::shared().parallelFor(first, last, body, grain);
}

} // namespace veltrano
