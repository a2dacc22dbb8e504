// Big model files opened as the user opens them, with File > Open (the open dialog answered
// with the file), each made by the benchmark into a temporary folder:
// - BM_OpenHugeModel: 60,000 bodies of 1,000 vertices (about 0.95 GB), refused for the memory it
//   would take; BM_OpenHugeModelOverStations: the same over the examples, their gravity
//   stations unsaved (the whole file looked through for gravity stations first; asked: the
//   questions that came, answered Don't Save);
// - BM_OpenLate: 500,000 bodies of 8 vertices over examples/basin-model.txt and
//   examples/basin-magnetics.txt, let run;
// - BM_CancelOpen: the same, Cancel pressed 1 to 13 seconds after the command (at_s:1 to at_s:13;
//   a read that ends before is let run).
// Each reports, from the command on: first_look_s, the operation's first look at Cancel (the
// progress dialog is the scripted one, shown at the first look, which answers at once; the wait
// cursor is left to the program); cursor_s, when the user sees the wait cursor: at the first look
// where the program set it at once (it shows then), else at the first look after the usual half
// second; dialog_s, the first look after the usual two seconds, where the progress dialog shows
// (-1: none, the operation ended before); read_s. The memory: rest_MB before the command, after_MB
// once it ended (refused, cancelled or done), peak_MB (run one benchmark a process); at a message
// box, message_MB and whether a progress dialog still showed (message_over_progress); after the
// command, what the allocator holds from the system (held_MB), of which in use (in_use_MB), and
// the arenas of the other threads (thread_arenas, thread_arenas_MB); then the resident memory once
// the program has been idle for a moment (idle_MB).
#include "BigReads.h"

#include "app/App.h"
#include "model/FreedMemory.h"
#include "common/DialogFilters.h"
#include "document/StationSet.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>

namespace veltrano::bench {
namespace {

// The scripted dialogs, watched: the progress dialogs showing, and at each message box whether
// one showed and the resident memory then.
class WatchedDialogs : public ScriptedDialogs {
public:
    int progressShowing = 0;
    int messagesOverProgress = 0;
    double messageMB = -1;

    void showMessage(QWidget* parent, const QString& text) override
    {
        messageMB = residentMegabytes();
        if (progressShowing > 0)
            ++messagesOverProgress;
        ScriptedDialogs::showMessage(parent, text);
    }
    std::unique_ptr<ProgressDialog> progress(QWidget* parent, const QString& text) override
    {
        return std::make_unique<Showing>(ScriptedDialogs::progress(parent, text), progressShowing);
    }

private:
    // A progress dialog counted while it shows.
    class Showing : public ProgressDialog {
    public:
        Showing(std::unique_ptr<ProgressDialog> dialog, int& showing) : dialog_(std::move(dialog)), showing_(showing)
        {
            ++showing_;
        }
        ~Showing() override { --showing_; }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;
        bool advance(int64_t done, int64_t total) override { return dialog_->advance(done, total); }
        void setText(const QString& text) override { dialog_->setText(text); }
        void stopOfferingCancel() override { dialog_->stopOfferingCancel(); }

    private:
        std::unique_ptr<ProgressDialog> dialog_;
        int& showing_;
    };
};

// The progress dialog at the operation's first look; the wait cursor never of the operation's
// own delay, so that a cursor at the first look is one the program set at once.
struct CursorLeftToTheProgram {
    LongWork::Delays before = LongWork::setDelays({std::chrono::hours(1), std::chrono::milliseconds(0)});
    ~CursorLeftToTheProgram() { LongWork::setDelays(before); }
};

// The application object the command runs on, for the benchmark.
struct Application {
    Application() { App::instance(); }
    ~Application()
    {
        App::release();
        FileTypes::release();
    }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

struct Command {
    Looks looks;
    bool cursorAtOnce = false;
    Clock::time_point end;
};

// File > Open of the file over the program's windows, Cancel pressed that many seconds in
// (below 0: never).
Command openThroughFileOpen(WatchedDialogs& dialogs, const QString& path, double pressAtSeconds = -1)
{
    Command command;
    command.looks.pressAtSeconds = pressAtSeconds;
    dialogs.progressAnswers.push_back([&command](int64_t, int64_t) {
        if (command.looks.at.empty())
            command.cursorAtOnce = QGuiApplication::overrideCursor() != nullptr;
        return command.looks.look();
    });
    dialogs.openAnswers.push_back(path);
    command.looks.start = Clock::now();
    App::instance()._FileOpenModel_Action();
    QApplication::processEvents();
    command.end = Clock::now();
    dialogs.progressAnswers.clear();
    return command;
}

void reportCommand(benchmark::State& state, const Command& command)
{
    const Looks& looks = command.looks;
    const double first = looks.at.empty() ? -1 : seconds(looks.at.front() - looks.start);
    state.counters["first_look_s"] = first;
    state.counters["cursor_s"] = command.cursorAtOnce ? first : looks.firstFrom(0.5);
    state.counters["dialog_s"] = looks.firstFrom(2.0);
    state.counters["read_s"] = seconds(command.end - looks.start);
}

void reportMemory(benchmark::State& state, const WatchedDialogs& dialogs)
{
    state.counters["after_MB"] = residentMegabytes();
    state.counters["peak_MB"] = peakMegabytes();
    if (dialogs.messageMB >= 0) {
        state.counters["message_MB"] = dialogs.messageMB;
        state.counters["message_over_progress"] = dialogs.messagesOverProgress;
    }
    const AllocatorFigures figures = allocatorFigures();
    state.counters["held_MB"] = figures.heldMB;
    state.counters["in_use_MB"] = figures.inUseMB;
    state.counters["thread_arenas"] = figures.threadArenas;
    state.counters["thread_arenas_MB"] = figures.threadArenasMB;
    // What the program then holds once it has been idle for a moment, the pass run as it runs it.
    trimFreedMemory();
    state.counters["idle_MB"] = residentMegabytes();
}

void BM_OpenHugeModel(benchmark::State& state)
{
    const BigFile file(60000, 1000);
    if (!file.written) {
        state.SkipWithError("the model file was not written");
        return;
    }
    WatchedDialogs dialogs;
    const DialogsScope scope(dialogs);
    const CursorLeftToTheProgram cursor;
    const Application application;
    Program program(false);
    state.counters["rest_MB"] = residentMegabytes();
    Command command;
    for (auto _ : state)
        command = openThroughFileOpen(dialogs, file.path);
    reportCommand(state, command);
    reportMemory(state, dialogs);
    const bool refused = dialogs.messages().size() == 1 && dialogs.messages()[0].contains("was refused");
    state.counters["refused"] = refused;
    if (!refused)
        state.SkipWithError("the model file was not refused for its memory");
}
BENCHMARK(BM_OpenHugeModel)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The same file over the examples, their gravity stations unsaved: the file is looked through to
// its end for gravity stations, which would be asked about, before the model is read (and
// refused) in the same operation.
void BM_OpenHugeModelOverStations(benchmark::State& state)
{
    const BigFile file(60000, 1000);
    if (!file.written) {
        state.SkipWithError("the model file was not written");
        return;
    }
    WatchedDialogs dialogs;
    const DialogsScope scope(dialogs);
    const CursorLeftToTheProgram cursor;
    const Application application;
    Program program(true);
    program.window->document().gravityStations()->restoreSavedState(true);
    // A question about them, where one comes, answered Don't Save.
    dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    state.counters["rest_MB"] = residentMegabytes();
    Command command;
    for (auto _ : state)
        command = openThroughFileOpen(dialogs, file.path);
    state.counters["asked"] = dialogs.count(QStringLiteral("threeButtons"));
    reportCommand(state, command);
    reportMemory(state, dialogs);
    const bool refused = dialogs.messages().size() == 1 && dialogs.messages()[0].contains("was refused");
    state.counters["refused"] = refused;
    if (!refused)
        state.SkipWithError("the model file was not refused for its memory");
    // Nothing asked: the gravity window's own question comes at the program's end, not here.
    program.window->document().gravityStations()->restoreSavedState(false);
}
BENCHMARK(BM_OpenHugeModelOverStations)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_OpenLate(benchmark::State& state)
{
    const BigFile file(kLateBodies, 8);
    if (!file.written) {
        state.SkipWithError("the model file was not written");
        return;
    }
    WatchedDialogs dialogs;
    const DialogsScope scope(dialogs);
    const CursorLeftToTheProgram cursor;
    const Application application;
    Program program(true);
    state.counters["rest_MB"] = residentMegabytes();
    Command command;
    for (auto _ : state)
        command = openThroughFileOpen(dialogs, file.path);
    reportCommand(state, command);
    reportMemory(state, dialogs);
    state.counters["bodies"] = program.window->document().bodies().ubound();
    if (program.window->document().bodies().ubound() != kLateBodies)
        state.SkipWithError("the model file was not read whole");
}
BENCHMARK(BM_OpenLate)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// Cancel pressed that many seconds after the command (at_s), taken at the next look.
// cancel_s: from the press to the command's end; put_back_s: from the look that took it (what
// the read made put back and given back); cancelled: whether a look came after the press (the
// windows then compared with those before), or the read ran to its end.
void BM_CancelOpen(benchmark::State& state)
{
    const BigFile file(kLateBodies, 8);
    if (!file.written) {
        state.SkipWithError("the model file was not written");
        return;
    }
    WatchedDialogs dialogs;
    const DialogsScope scope(dialogs);
    const CursorLeftToTheProgram cursor;
    const Application application;
    Program program(true);
    const std::string before = program.seen();
    state.counters["rest_MB"] = residentMegabytes();
    Command command;
    for (auto _ : state)
        command = openThroughFileOpen(dialogs, file.path, static_cast<double>(state.range(0)));
    reportCommand(state, command);
    reportMemory(state, dialogs);
    state.counters["cancelled"] = command.looks.cancelled;
    state.counters["cancel_s"] = seconds(command.end - command.looks.pressed());
    if (command.looks.cancelled)
        state.counters["put_back_s"] = seconds(command.end - command.looks.at.back());
    if (command.looks.cancelled && program.seen() != before)
        state.SkipWithError(("not put back as it was: " + before + " / " + program.seen()).c_str());
}
BENCHMARK(BM_CancelOpen)
    ->ArgName("at_s")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(5)
    ->Arg(7)
    ->Arg(9)
    ->Arg(11)
    ->Arg(13)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
} // namespace veltrano::bench
