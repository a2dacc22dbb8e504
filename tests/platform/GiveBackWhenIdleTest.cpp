// What the program holds free goes back to the system once it has been idle for a moment, off
// the window's thread, and not after a moment with input or an operation in it.
#include "platform/GiveBackWhenIdle.h"
#include "platform/LongWork.h"

#include "model/FreedMemory.h"
#include "model/ThreadPool.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

using namespace veltrano;

namespace {

class IdleGiveBack : public ::testing::Test {
protected:
    std::atomic<int> passes{0};
    std::thread::id passThread;
    // What a test has the pass do as it gives back, on its thread.
    std::function<void()> during;
    std::function<void()> watchBefore = watchFreedMemoryTrim([this] {
        passThread = std::this_thread::get_id();
        if (during)
            during();
        ++passes;
    });
    // Its timer never fires in a test: the test ends each quiet moment.
    GiveBackWhenIdle idle{std::chrono::hours(1)};
    QWidget window;

    ~IdleGiveBack() override
    {
        idle.waitForPass();
        watchFreedMemoryTrim(watchBefore);
    }

    // A quiet moment ends, and the pass it started, if any, with it.
    void momentEnds()
    {
        idle.quietMomentEnded();
        idle.waitForPass();
    }

    // After start-up's pass, nothing owed and nothing waited for.
    void settle()
    {
        momentEnds();
        ASSERT_FALSE(idle.waiting());
        passes = 0;
    }
};

} // namespace

// Start-up's memory goes back after the first quiet moment, on a thread of its own; once given
// back, nothing is waited for and a late end of a moment gives back nothing more.
TEST_F(IdleGiveBack, AQuietMomentGivesBackOnceOffTheWindowsThread)
{
    EXPECT_TRUE(idle.waiting());
    momentEnds();
    EXPECT_EQ(passes, 1);
    EXPECT_NE(passThread, std::this_thread::get_id());
    EXPECT_FALSE(idle.waiting());
    momentEnds();
    EXPECT_EQ(passes, 1) << "nothing happened since";
}

// Each kind of input has what lies free given back after a quiet moment from it; more input
// within that moment puts it off by another. Other events are no input.
TEST_F(IdleGiveBack, InputPutsTheGivingBackOffByAQuietMoment)
{
    const QPointF at(5, 5);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<QEvent>()> event;
        bool input;
    };
    const Case cases[] = {
        {"a key pressed", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier); },
            true},
        {"a key released",
            [] { return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier); }, true},
        {"a button pressed",
            [at] {
                return std::make_unique<QMouseEvent>(
                    QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            },
            true},
        {"the mouse moved",
            [at] {
                return std::make_unique<QMouseEvent>(
                    QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            },
            true},
        {"the wheel turned",
            [at] {
                return std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
            },
            true},
        {"a window's layout asked for", [] { return std::make_unique<QEvent>(QEvent::LayoutRequest); }, false},
        {"an event of the program's own", [] { return std::make_unique<QEvent>(QEvent::User); }, false},
    };
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        passes = 0;
        const auto send = [&c, this] {
            const std::unique_ptr<QEvent> event = c.event();
            QApplication::sendEvent(&window, event.get());
        };
        send();
        EXPECT_EQ(idle.waiting(), c.input);
        if (!c.input)
            continue;
        momentEnds();
        EXPECT_EQ(passes, 1) << "a quiet moment after the input";
        send();
        send();
        momentEnds();
        EXPECT_EQ(passes, 1) << "the input came within the moment";
        EXPECT_TRUE(idle.waiting());
        momentEnds();
        EXPECT_EQ(passes, 2);
        EXPECT_FALSE(idle.waiting());
    }
}

// A moment an operation ran in is not quiet, nor the one after it ended in, however quiet.
TEST_F(IdleGiveBack, AnOperationPutsTheGivingBackOffUntilAQuietMomentAfterIt)
{
    settle();
    int passesWithin = -1;
    ASSERT_TRUE(LongWork::run(nullptr, QStringLiteral("Working"), [&] {
        momentEnds();
        passesWithin = passes;
    }));
    EXPECT_EQ(passesWithin, 0) << "no pass while the operation runs";
    EXPECT_TRUE(idle.waiting());
    momentEnds();
    EXPECT_EQ(passes, 0) << "the operation ended within the moment";
    momentEnds();
    EXPECT_EQ(passes, 1);
}

// While a pass gives back, the window's thread and the pool are free: the pool runs a loop on
// every thread; a moment that ends then is not taken as quiet, and the next one after input is.
TEST_F(IdleGiveBack, WhileAPassGivesBackTheWindowAndThePoolAreFree)
{
    settle();
    std::promise<void> reached;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    during = [&reached, released] {
        reached.set_value();
        // Released by the test; the wait's bound only keeps a failing test from hanging.
        released.wait_for(std::chrono::minutes(1));
    };
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&window, &key);
    idle.quietMomentEnded();
    ASSERT_EQ(reached.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);

    ThreadPool& pool = ThreadPool::shared();
    std::mutex m;
    std::set<std::thread::id> ran;
    pool.onEveryThread([&] {
        const std::lock_guard<std::mutex> lock(m);
        ran.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(ran.size(), pool.size()) << "the loop ran on every thread";
    QApplication::sendEvent(&window, &key);
    idle.quietMomentEnded();
    EXPECT_TRUE(idle.waiting()) << "a moment with a pass under way is not quiet";
    release.set_value();
    idle.waitForPass();
    during = nullptr;
    EXPECT_EQ(passes, 1);
    momentEnds();
    EXPECT_EQ(passes, 2) << "the input during the pass is given back after";
}
