// What the program holds free given back to the system once it has been idle for a moment: no
// operation and no input for about a second. The pass (model/FreedMemory.h) costs time, up to
// seconds on a large, broken-up heap, and has the next work fault its memory in again, so no
// operation runs it on its way; here the pool's threads each make their block at once and the
// rest runs on a thread of its own, the window free meanwhile.
#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace veltrano {

class GiveBackWhenIdle : public QObject {
public:
    // Watches the application's input from now on; `quiet`: the moment without input or
    // operation after which what lies free is given back.
    explicit GiveBackWhenIdle(std::chrono::milliseconds quiet = std::chrono::seconds(1));
    // Waits for a pass under way.
    ~GiveBackWhenIdle() override;
    GiveBackWhenIdle(const GiveBackWhenIdle&) = delete;
    GiveBackWhenIdle& operator=(const GiveBackWhenIdle&) = delete;

    // The quiet moment's end (the timer's firing): input or an operation since it began waits
    // for another moment; else what lies free is given back where anything happened since the
    // last pass.
    void quietMomentEnded();
    // Whether a quiet moment is being waited for.
    bool waiting() const { return timer_.isActive(); }
    // For tests: returns once the pass under way, if any, has ended.
    void waitForPass();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startPass();

    QTimer timer_;
    // Input seen, and the count at the start of the moment.
    uint64_t inputs_ = 0;
    uint64_t inputsAtStart_ = 0;
    // An operation ran as the last moment ended: the next one is not quiet either.
    bool operationSeen_ = false;
    // Something happened since the last pass.
    bool owed_ = true;
    std::thread pass_;
    std::atomic<bool> passRunning_{false};
};

} // namespace veltrano
