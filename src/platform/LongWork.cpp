#include "platform/LongWork.h"

#include "platform/Dialogs.h"

#include "model/FreedMemory.h"
#include "model/Raised.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace veltrano {

namespace {

using Clock = std::chrono::steady_clock;

struct Operation {
    QPointer<QWidget> parent;
    // What the work under way is called, and what the dialog says (it follows at the next step).
    QString text;
    QString shown;
    uint64_t number = 0;
    Clock::time_point start = Clock::now();
    std::vector<std::function<void()>> undo;
    // What shows the outcome once the work is done (whenDone), and whether that time has come.
    std::vector<std::function<void()>> shows;
    bool workDone = false;
    // The message boxes said within it, to be said once it is over (keepMessage).
    std::vector<std::pair<QPointer<QWidget>, QString>> messages;
    // The last step's figures, for the last look.
    int64_t done = 0;
    int64_t total = 0;
    std::unique_ptr<ProgressDialog> dialog;
    bool cursor = false;
    // While the dialog lets the events through.
    bool inEvents = false;
};

Operation* running = nullptr;
uint64_t operations = 0;
LongWork::Delays delays{std::chrono::milliseconds(500), std::chrono::milliseconds(2000)};

// The dialog closed and the cursor back, before anything is put back.
void finish(Operation& op)
{
    running = nullptr;
    op.dialog.reset();
    if (op.cursor)
        QGuiApplication::restoreOverrideCursor();
}

// What a cancelled operation made (the read, what it kept for Cancel or to show, the scratch the
// threads grew for the model it leaves) given back to the system: the allocator keeps freed
// memory for the process otherwise. An operation that ran to its end leaves that to the next
// quiet moment (GiveBackWhenIdle): the pass would hold up the work that follows.
void giveBackFreedMemory(Operation& op)
{
    op.undo.clear();
    op.shows.clear();
    trimFreedMemory(true);
}

// The work is done: a Cancel pressed while the dialog offered it is looked at once more
// (thrown), then the dialog offers it no more and the windows show the outcome.
void showOutcome(Operation& op)
{
    if (op.shows.empty())
        return;
    // The dialog, where it shows, keeps saying what it said last.
    if (op.dialog) {
        op.text = op.shown;
        LongWork::step(op.done, op.total);
    }
    op.workDone = true;
    if (op.dialog)
        op.dialog->stopOfferingCancel();
    for (const std::function<void()>& show : std::exchange(op.shows, {}))
        show();
}

// The messages the operation kept said, once it is over: by `sayOnceShown` where given (once the
// windows show what it did), else now.
void sayKept(Operation& op, const std::function<void(std::function<void()>)>& sayOnceShown)
{
    if (op.messages.empty())
        return;
    std::function<void()> say = [messages = std::exchange(op.messages, {})] {
        for (const auto& [parent, text] : messages)
            dialogs().message(parent, text);
    };
    if (sayOnceShown)
        sayOnceShown(std::move(say));
    else
        say();
}

} // namespace

bool LongWork::run(QWidget* parent, const QString& text, const std::function<void()>& work,
    const std::function<void(std::function<void()>)>& sayOnceShown)
{
    if (running) {
        if (running->inEvents)
            return false;
        work();
        return true;
    }
    Operation op;
    op.parent = parent;
    op.text = text;
    op.number = ++operations;
    running = &op;
    try {
        work();
        showOutcome(op);
    } catch (const WorkCancelled&) {
        finish(op);
        for (auto undo = op.undo.rbegin(); undo != op.undo.rend(); ++undo) {
            try {
                (*undo)();
            } catch (...) {
                // Each step puts back what it can; the others still run.
            }
        }
        giveBackFreedMemory(op);
        return false;
    } catch (...) {
        finish(op);
        sayKept(op, sayOnceShown);
        throw;
    }
    finish(op);
    // What it kept for Cancel goes before its messages are said.
    op.undo.clear();
    sayKept(op, sayOnceShown);
    return true;
}

bool LongWork::keepMessage(QWidget* parent, const QString& text)
{
    if (!running)
        return false;
    running->messages.emplace_back(parent, text);
    return true;
}

void LongWork::whenDone(std::function<void()> show)
{
    if (running && !running->workDone && !running->inEvents)
        running->shows.push_back(std::move(show));
    else
        show();
}

uint64_t LongWork::current()
{
    return running ? running->number : 0;
}

void LongWork::onCancel(std::function<void()> undo)
{
    if (running)
        running->undo.push_back(std::move(undo));
}

void LongWork::step(int64_t done, int64_t total)
{
    if (!running || running->inEvents)
        return;
    Operation& op = *running;
    op.done = done;
    op.total = total;
    const Clock::duration elapsed = Clock::now() - op.start;
    if (!op.cursor && elapsed >= delays.cursor) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        op.cursor = true;
    }
    if (!op.dialog && elapsed < delays.dialog)
        return;
    // From here on the events go through (showing the dialog takes the focus from where
    // it was): nothing they raise may start an operation.
    Raised events(op.inEvents);
    if (!op.dialog) {
        op.dialog = dialogs().progress(op.parent, op.text);
        op.shown = op.text;
        // The dialog's Cancel takes a click: the cursor says busy but points.
        if (op.cursor)
            QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
    }
    // A stage named since the last step: a stage begun and ended between two steps never shows.
    if (op.shown != op.text) {
        op.dialog->setText(op.text);
        op.shown = op.text;
    }
    if (!op.dialog->advance(done, total) && !op.workDone)
        throw WorkCancelled();
}

void LongWork::showWaitCursor()
{
    if (!running || running->cursor)
        return;
    QGuiApplication::setOverrideCursor(running->dialog ? Qt::BusyCursor : Qt::WaitCursor);
    running->cursor = true;
}

LongWork::Stage::Stage(const QString& text)
{
    if (!running || text.isEmpty())
        return;
    operation_ = running->number;
    replaced_ = std::exchange(running->text, text);
}

LongWork::Stage::~Stage()
{
    if (running && running->number == operation_)
        running->text = replaced_;
}

LongWork::Delays LongWork::setDelays(Delays next)
{
    return std::exchange(delays, next);
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace veltrano
