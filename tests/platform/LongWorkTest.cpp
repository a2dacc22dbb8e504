// A user's operation that may run long: the wait cursor, the progress dialog through the
// dialog seam, Cancel and what it puts back, operations inside operations and refused ones.
#include "platform/LongWork.h"
#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"

#include "model/FreedMemory.h"
#include "model/ThreadPool.h"
#include "model/ThreadScratch.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace veltrano;
using namespace std::chrono_literals;

namespace {

class LongWorkTest : public ::testing::Test {
protected:
    // The cursor and the dialog at the first step.
    LongWork::Delays previous = LongWork::setDelays({0ms, 0ms});
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};

    ~LongWorkTest() override { LongWork::setDelays(previous); }

    static Qt::CursorShape cursor()
    {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    }
};

} // namespace

TEST_F(LongWorkTest, AnOperationThatEndsKeepsWhatItDidAndShowsItsProgressWhileItRuns)
{
    QStringList steps;
    std::vector<std::pair<int64_t, int64_t>> advances;
    dialogs.progressAnswers.push_back([&](int64_t done, int64_t total) {
        advances.emplace_back(done, total);
        return true;
    });
    Qt::CursorShape during = Qt::ArrowCursor;
    const bool done = LongWork::run(nullptr, QStringLiteral("Working"), [&] {
        EXPECT_NE(LongWork::current(), 0u);
        LongWork::onCancel([&] { steps << "undone"; });
        for (int i = 1; i <= 3; ++i)
            LongWork::step(i, 3);
        during = cursor();
    });
    EXPECT_TRUE(done);
    EXPECT_TRUE(steps.isEmpty()) << "nothing is put back";
    ASSERT_EQ(dialogs.count("progress"), 1) << "one dialog for the operation";
    EXPECT_EQ(dialogs.calls.back().text, "Working");
    EXPECT_EQ(advances, (std::vector<std::pair<int64_t, int64_t>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(during, Qt::BusyCursor) << "busy, and the dialog's Cancel takes a click";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor comes back";
    EXPECT_EQ(LongWork::current(), 0u);
}

TEST_F(LongWorkTest, CancelPutsBackWhatEveryPartKeptTheLastFirstOnceTheDialogIsGone)
{
    QStringList steps;
    dialogs.progressAnswers.push_back([](int64_t done, int64_t) { return done < 2; });
    bool reachedTheEnd = false;
    const bool done = LongWork::run(nullptr, QStringLiteral("Working"), [&] {
        LongWork::onCancel([&] { steps << "model"; });
        // An operation started inside is part of this one.
        EXPECT_TRUE(LongWork::run(nullptr, QStringLiteral("Inner"), [&] {
            LongWork::onCancel([&] {
                EXPECT_EQ(LongWork::current(), 0u) << "the operation has ended";
                steps << "gravity window";
            });
            LongWork::step(1, 2);
        }));
        LongWork::onCancel([&] { steps << "magnetic window"; });
        LongWork::step(2, 2);
        reachedTheEnd = true;
    });
    EXPECT_FALSE(done);
    EXPECT_FALSE(reachedTheEnd);
    EXPECT_EQ(steps, QStringList({"magnetic window", "gravity window", "model"}));
    EXPECT_EQ(dialogs.count("progress"), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LongWorkTest, TheCursorAndTheDialogComeOnlyAfterTheirDelays)
{
    LongWork::setDelays({0ms, 1h});
    Qt::CursorShape during = Qt::ArrowCursor;
    EXPECT_TRUE(LongWork::run(nullptr, QStringLiteral("Working"), [&] {
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "nothing before the first step";
        LongWork::step(1, 2);
        during = cursor();
    }));
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(dialogs.count("progress"), 0);
    LongWork::setDelays({1h, 1h});
    EXPECT_TRUE(LongWork::run(nullptr, QStringLiteral("Working"), [&] {
        LongWork::step(1, 2);
        during = cursor();
    }));
    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LongWorkTest, NoOtherOperationStartsFromTheEventsTheDialogLetsThrough)
{
    bool secondRan = false;
    bool secondStarted = true;
    dialogs.progressAnswers.push_back([&](int64_t, int64_t) {
        // What the dialog's events could start (a timer, a paint) is refused, and a step
        // from there does nothing.
        secondStarted = LongWork::run(nullptr, QStringLiteral("Second"), [&] { secondRan = true; });
        LongWork::step(1, 1);
        return true;
    });
    EXPECT_TRUE(LongWork::run(nullptr, QStringLiteral("First"), [] { LongWork::step(1, 2); }));
    EXPECT_FALSE(secondStarted);
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(dialogs.count("progress"), 1);
}

TEST_F(LongWorkTest, OutsideAnOperationStepsAndUndoStepsDoNothing)
{
    bool undone = false;
    LongWork::onCancel([&] { undone = true; });
    LongWork::step(1, 2);
    EXPECT_EQ(dialogs.count("progress"), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // An operation after it keeps nothing of it.
    dialogs.progressAnswers.push_back([](int64_t, int64_t) { return false; });
    EXPECT_FALSE(LongWork::run(nullptr, QStringLiteral("Working"), [] { LongWork::step(1, 2); }));
    EXPECT_FALSE(undone);
}

TEST_F(LongWorkTest, AFailureOtherThanCancelPassesAndPutsNothingBack)
{
    bool undone = false;
    EXPECT_THROW(LongWork::run(nullptr, QStringLiteral("Working"),
                     [&] {
                         LongWork::onCancel([&] { undone = true; });
                         LongWork::step(1, 2);
                         throw std::runtime_error("failed");
                     }),
        std::runtime_error);
    EXPECT_FALSE(undone);
    EXPECT_EQ(LongWork::current(), 0u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The dialog names the stage the work is at: the one named when it comes, then each one named
// since the last step, and the one a stage replaced once it ends; a stage begun and ended
// between two steps never shows, nor one outside an operation or of no text.
TEST_F(LongWorkTest, TheDialogSaysTheStageTheWorkIsAt)
{
    const auto texts = [this] {
        QStringList said;
        for (const ScriptedDialogs::Call& call : dialogs.calls)
            if (call.kind == "progress" || call.kind == "progressText")
                said << call.kind + ": " + call.text;
        return said;
    };
    {
        const LongWork::Stage outside(QStringLiteral("Outside"));
        EXPECT_TRUE(LongWork::run(nullptr, QStringLiteral("Working"), [] {
            const LongWork::Stage reading(QStringLiteral("Reading"));
            LongWork::step(1, 4);
            {
                const LongWork::Stage computing(QStringLiteral("Computing"));
                LongWork::step(2, 4);
                LongWork::step(3, 4);
                const LongWork::Stage unnamed{QString()};
                LongWork::step(4, 4);
            }
            {
                const LongWork::Stage between(QStringLiteral("Between"));
            }
            LongWork::step(1, 2);
        }));
    }
    EXPECT_EQ(texts(), QStringList({"progress: Reading", "progressText: Computing", "progressText: Reading"}));
    dialogs.calls.clear();
    EXPECT_TRUE(LongWork::run(nullptr, QStringLiteral("Working"), [] { LongWork::step(1, 2); }));
    EXPECT_EQ(texts(), QStringList({"progress: Working"})) << "the stages went with their operation";
}

// What the windows show of an operation waits until its work is done: then Cancel is looked at
// once more, and a Cancel there drops it; otherwise the dialog offers Cancel no more, and the
// shows run in the order given (one given while they run at once), their steps not asking.
TEST_F(LongWorkTest, TheWindowsShowTheOutcomeOnlyOnceTheWorkIsDoneAfterALastLookAtCancel)
{
    struct Case {
        int cancelAt; // the look answered with Cancel (0: none)
        bool done;
        QStringList shown;
    };
    for (const Case& c : {Case{0, true, {"first", "later", "second"}}, Case{3, false, {}}, Case{2, false, {}}}) {
        int looks = 0;
        dialogs.progressAnswers.push_back([&](int64_t, int64_t) { return ++looks != c.cancelAt; });
        QStringList shown;
        const bool done = LongWork::run(nullptr, QStringLiteral("Working"), [&] {
            LongWork::step(1, 2);
            LongWork::whenDone([&] {
                shown << "first";
                EXPECT_FALSE(dialogs.cancelOffered());
                LongWork::whenDone([&] { shown << "later"; });
                LongWork::step(2, 2);
            });
            LongWork::whenDone([&] { shown << "second"; });
            LongWork::step(2, 2);
            EXPECT_TRUE(shown.isEmpty()) << "nothing shows while the work runs";
        });
        EXPECT_EQ(done, c.done) << c.cancelAt;
        EXPECT_EQ(shown, c.shown) << c.cancelAt;
        EXPECT_EQ(looks, c.cancelAt == 2 ? 2 : 3) << "the two steps and the last look; none while the windows show";
        EXPECT_FALSE(dialogs.cancelOffered());
    }
    QStringList outside;
    LongWork::whenDone([&] { outside << "at once"; });
    EXPECT_EQ(outside, QStringList({"at once"}));
    EXPECT_EQ(dialogs.count("progress"), 3);
}

// The message boxes said within an operation (by its work, an operation inside it, what shows
// its outcome) are said once it is over, in order, its dialog gone: as it returns, or where the
// caller hands them on to (once the windows show what it did); none once it was cancelled; at
// once outside an operation. A failure that passes says them on its way.
TEST_F(LongWorkTest, ItsMessagesAreSaidOnceTheOperationIsOverNeverOverItsDialog)
{
    struct Case {
        const char* name;
        bool cancel;
        bool fail;
        bool handedOn;
        QStringList said;
    };
    const QStringList all{"work", "inner", "shown"};
    for (const Case& c : {Case{"ends", false, false, false, all}, Case{"handed on", false, false, true, all},
             Case{"cancelled", true, false, false, {}}, Case{"cancelled, handed on", true, false, true, {}},
             Case{"fails", false, true, false, {"work", "inner"}}, Case{"fails, handed on", false, true, true, {"work", "inner"}}}) {
        SCOPED_TRACE(c.name);
        dialogs.calls.clear();
        int looks = 0;
        dialogs.progressAnswers.push_back([&](int64_t, int64_t) { return !c.cancel || ++looks < 2; });
        std::function<void()> handed;
        std::function<void(std::function<void()>)> handOn;
        if (c.handedOn)
            handOn = [&](std::function<void()> say) { handed = std::move(say); };
        bool failed = false;
        try {
            LongWork::run(
                nullptr, QStringLiteral("Working"),
                [&] {
                    LongWork::step(1, 2);
                    veltrano::dialogs().message(nullptr, QStringLiteral("work"));
                    LongWork::run(nullptr, QStringLiteral("Inner"), [] { veltrano::dialogs().message(nullptr, QStringLiteral("inner")); });
                    LongWork::whenDone([] { veltrano::dialogs().message(nullptr, QStringLiteral("shown")); });
                    if (c.fail)
                        throw std::runtime_error("failed");
                    LongWork::step(2, 2);
                },
                handOn);
        } catch (const std::runtime_error&) {
            failed = true;
        }
        EXPECT_EQ(failed, c.fail);
        if (c.handedOn) {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << "said before they are shown";
            EXPECT_EQ(static_cast<bool>(handed), !c.said.isEmpty());
            if (handed)
                handed();
        }
        EXPECT_EQ(dialogs.messages(), c.said);
        for (const ScriptedDialogs::Call& call : dialogs.calls)
            EXPECT_FALSE(call.kind == "message" && call.overProgress) << call.text.toStdString();
    }
    dialogs.calls.clear();
    veltrano::dialogs().message(nullptr, QStringLiteral("outside"));
    EXPECT_EQ(dialogs.messages(), QStringList({"outside"}));
}

TEST(QtProgressDialog, ShowsItsTextModallyOverEveryWindowAndTellsOfCancel)
{
    QtDialogs real;
    std::unique_ptr<ProgressDialog> progress = real.progress(nullptr, QStringLiteral("Calculating"));
    QProgressDialog* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible())
            shown = p;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->labelText(), "Calculating");
    EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal) << "the other windows take no input";
    EXPECT_TRUE(progress->advance(1, 4));
    EXPECT_EQ(shown->value() * 4, shown->maximum());
    progress->setText(QStringLiteral("Reading"));
    EXPECT_EQ(shown->labelText(), "Reading");
    shown->cancel();
    EXPECT_FALSE(progress->advance(2, 4));
    EXPECT_NE(shown->findChild<QPushButton*>(), nullptr);
    progress->stopOfferingCancel();
    EXPECT_EQ(shown->findChild<QPushButton*>(), nullptr) << "no Cancel button";
    progress.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible());
}

namespace {

struct StationScratch;

std::vector<double>& stationScratch()
{
    return threadScratch<StationScratch, std::vector<double>>();
}

} // namespace

// What a cancelled operation made is given back as it ends, the dialog gone, the scratch the
// threads keep from one computation to the next too (it grew for a model the operation leaves).
// An operation that ran to its end gives back nothing on its way (the pass would hold up the work
// that follows; the idle moment gives it back) and keeps the scratch for the next.
TEST_F(LongWorkTest, WhatACancelledOperationMadeIsGivenBackAsItEndsAndOneDoneGivesBackNothing)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "done");
        dialogs.progressAnswers.push_back([cancel](int64_t, int64_t) { return !cancel; });
        std::vector<bool> trimmedOverDialog;
        const auto before = watchFreedMemoryTrim([&] { trimmedOverDialog.push_back(dialogs.calls.showingProgress()); });
        EXPECT_EQ(LongWork::run(nullptr, QStringLiteral("Working"), [] {
            ThreadPool::shared().onEveryThread([] { stationScratch().resize(100000); });
            LongWork::step(1, 1);
        }), !cancel);
        watchFreedMemoryTrim(before);
        EXPECT_EQ(trimmedOverDialog, cancel ? std::vector<bool>{false} : std::vector<bool>{});
        std::atomic<int> holding{0};
        ThreadPool::shared().onEveryThread([&holding] {
            if (stationScratch().capacity() > 0)
                ++holding;
        });
        EXPECT_EQ(holding, cancel ? 0 : static_cast<int>(ThreadPool::shared().size()));
    }
}
