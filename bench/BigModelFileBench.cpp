// Model files larger than the machine may take, and reads cancelled near their end, opened in
// the model window as File > Open reads them, each made by the benchmark into a temporary
// folder (written a block at a time, so that the writing adds nothing to the peak):
// - BM_RefuseHugeModel: 60,000 bodies of 1,000 vertices (about 0.95 GB, within the 1 GB a text
//   file may have), refused for the memory it would take;
// - BM_ReadManyBodies: 1,000,000 bodies of 3 vertices (about 75 MB), read whole;
// - BM_ReadLate: 500,000 bodies of 8 vertices opened over examples/basin-model.txt and
//   examples/basin-magnetics.txt (the gravity and magnetic windows open);
// - BM_CancelLateRead: the same, Cancel pressed late in the read (the read let run first, over
//   the examples, to find its looks at Cancel): at the start of its longest wait for a look
//   (press:0), or right after its last look (press:1), the look before (press:2) or the one
//   before that (press:3). cancel_s is the time from the press to the operation's end: to the
//   next look and the windows put back (compared with those before), or, where no look
//   follows, to the read done (cancelled 0).
// The progress dialog is the scripted one, shown from the start, which answers at once. Each
// reports: first_look_s, the time until the read first looks at Cancel (where the wait cursor
// and the dialog can first show); longest_gap_s, the longest time between two looks (or to the
// end); read_s; peak_MB, the process's peak memory (run one benchmark per process,
// --benchmark_filter, for its own); rest_MB and after_MB, the resident memory before the read
// and once it is refused, cancelled or done.
#include "BigReads.h"
#include "WindowBenchMain.h"

#include "common/StationWork.h"
#include "document/ModelDocument.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace veltrano::bench {
namespace {

// One model file of that size opened over the program's model, with the looks at Cancel
// timed; the looks and the time the read took.
struct Opened {
    Looks looks;
    Clock::time_point end;
    bool done = false;
};

Opened openOnce(Program& program, ScriptedDialogs& dialogs, const QString& path, int pressAfter = -1)
{
    Opened opened;
    opened.looks.pressAfter = pressAfter;
    dialogs.progressAnswers.push_back([&opened](int64_t, int64_t) { return opened.looks.look(); });
    bool stopped = false;
    opened.done = program.window->OpenModel(path, &stopped);
    QApplication::processEvents();
    opened.end = Clock::now();
    dialogs.progressAnswers.clear();
    return opened;
}

void reportRead(benchmark::State& state, const Opened& opened)
{
    const Looks& looks = opened.looks;
    state.counters["first_look_s"] = seconds((looks.at.empty() ? opened.end : looks.at.front()) - looks.start);
    state.counters["longest_gap_s"] = looks.longest(opened.end).second;
    state.counters["looks"] = static_cast<double>(looks.at.size());
    state.counters["read_s"] = seconds(opened.end - looks.start);
}

// A model file of that size opened in the model window, alone or over the examples, and let
// run; the bodies the model then has.
int32_t openLetRun(benchmark::State& state, int bodies, int vertices, bool overExamples)
{
    const BigFile file(bodies, vertices);
    if (!file.written) {
        state.SkipWithError("the model file was not written");
        return -1;
    }
    ScriptedDialogs dialogs;
    const DialogsScope scope(dialogs);
    const LookAtOnce looking;
    Program program(overExamples);
    state.counters["rest_MB"] = residentMegabytes();
    Opened opened;
    for (auto _ : state)
        opened = openOnce(program, dialogs, file.path);
    reportRead(state, opened);
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["after_MB"] = residentMegabytes();
    const int32_t read = program.window->document().bodies().ubound();
    state.counters["bodies"] = read;
    state.counters["refused"] = dialogs.messages().size() == 1 && dialogs.messages()[0].contains("was refused");
    return read;
}

void BM_RefuseHugeModel(benchmark::State& state)
{
    if (openLetRun(state, 60000, 1000, false) >= 0 && state.counters["refused"] == 0)
        state.SkipWithError("the model file was not refused for its memory");
}
BENCHMARK(BM_RefuseHugeModel)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_ReadManyBodies(benchmark::State& state)
{
    const int32_t read = openLetRun(state, 1000000, 3, false);
    if (read >= 0 && read != 1000000)
        state.SkipWithError("the model file was not read whole");
}
BENCHMARK(BM_ReadManyBodies)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The file of 500,000 bodies opened over the examples, let run.
void BM_ReadLate(benchmark::State& state)
{
    const int32_t read = openLetRun(state, kLateBodies, 8, true);
    if (read >= 0 && read != kLateBodies)
        state.SkipWithError("the model file was not read whole");
}
BENCHMARK(BM_ReadLate)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The same read with Cancel pressed late (press: 0 at the start of the longest wait for a
// look, k > 0 right after the k-th look from the last), the looks found by a read of the file
// let run first over the examples. cancel_s: from the press to the operation's end; cancelled:
// whether a look came after the press (the windows then compared with those before the read),
// or the read ran to its end; after_MB: the memory kept then, against rest_MB before.
void BM_CancelLateRead(benchmark::State& state)
{
    const BigFile file(kLateBodies, 8);
    if (!file.written) {
        state.SkipWithError("the model file was not written");
        return;
    }
    ScriptedDialogs dialogs;
    const DialogsScope scope(dialogs);
    const LookAtOnce looking;
    const int press = static_cast<int>(state.range(0));
    int pressAfter = -1;
    {
        Program program(true);
        const Opened run = openOnce(program, dialogs, file.path);
        const int looks = static_cast<int>(run.looks.at.size());
        pressAfter = press == 0 ? run.looks.longest(run.end).first : looks - press + 1;
        state.counters["first_run_looks"] = looks;
        state.counters["first_run_longest_gap_s"] = run.looks.longest(run.end).second;
        state.counters["first_run_read_s"] = seconds(run.end - run.looks.start);
    }
    // What the first read left goes back to the system, so that the memory compared is this read's.
    malloc_trim(0);
    if (pressAfter < 0) {
        state.SkipWithError("the read has too few looks for that press");
        return;
    }
    Program program(true);
    const std::string before = program.seen();
    state.counters["rest_MB"] = residentMegabytes();
    Opened opened;
    for (auto _ : state)
        opened = openOnce(program, dialogs, file.path, pressAfter);
    reportRead(state, opened);
    state.counters["pressed_after_looks"] = pressAfter;
    state.counters["cancelled"] = opened.looks.cancelled;
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["after_MB"] = residentMegabytes();
    if (static_cast<int>(opened.looks.at.size()) < pressAfter) {
        state.SkipWithError("the read ended before the look Cancel was pressed after");
        return;
    }
    state.counters["cancel_s"] = seconds(opened.end - opened.looks.pressed());
    if (opened.looks.cancelled && program.seen() != before)
        state.SkipWithError(("not put back as it was: " + before + " / " + program.seen()).c_str());
}
BENCHMARK(BM_CancelLateRead)
    ->ArgName("press")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
} // namespace veltrano::bench
