// Model files larger than the machine may take, and reads cancelled near their end, opened in
// the model window as File > Open reads them, each made by the benchmark into a temporary
// folder (written a block at a time, so that the writing adds nothing to the peak):
// - BM_RefuseHugeModel: 100,000 bodies of 1,000 vertices (about 0.9 GB), refused for the
//   memory it would take;
// - BM_ReadManyBodies: 1,000,000 bodies of 3 vertices (about 75 MB), read whole;
// - BM_ReadLate: 500,000 bodies of 8 vertices opened over examples/basin-model.txt and
//   examples/basin-magnetics.txt (the gravity and magnetic windows open);
// - BM_CancelLateRead: the same, Cancel pressed where the read waits longest for its next look
//   at Cancel (found by a read let run first), the windows compared with those before.
// The progress dialog is the scripted one, shown from the start, which answers at once. Each
// reports: first_look_s, the time until the read first looks at Cancel (where the wait cursor
// and the dialog can first show); longest_gap_s, the longest time between two looks (or to the
// end); read_s; cancel_s, from the press of Cancel to the windows put back; peak_MB, the
// process's peak memory (run one benchmark per process, --benchmark_filter, for its own);
// rest_MB and after_MB, the resident memory before the read and once it is refused, cancelled
// or done.
#include "WindowBenchMain.h"

#include "common/Settings.h"
#include "common/StationWork.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "document/ModelDocument.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace veltrano::bench {
namespace {

using Clock = std::chrono::steady_clock;

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// A model file of `bodies` bodies of `vertices` vertices each, small polygons spread along a
// 30 km profile, its numbers as short as a user's: written a block at a time.
bool writeModelFile(const QString& path, int bodies, int vertices)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::string block = "LeftEdge,-15000\nRightEdge,15000\nBottom,2500\n";
    char line[96];
    for (int i = 1; i <= bodies; ++i) {
        const double cx = -14000 + 28000.0 * i / bodies;
        const double cz = -300 - (i % 1700);
        std::snprintf(line, sizeof line, "Body,B%d,%.2f,%.4f,%d,0,0,0\n", i, 0.05 + (i % 7) * 0.01,
            (i % 5) * 0.0002, vertices);
        block += line;
        for (int k = 0; k < vertices; ++k) {
            const double a = -2 * M_PI * k / vertices;
            std::snprintf(line, sizeof line, "X,%.0f,Z,%.0f\n", cx + 40 * std::cos(a), cz + 25 * std::sin(a));
            block += line;
        }
        std::snprintf(line, sizeof line, "Color,%d,120,90\n", 60 + i % 180);
        block += line;
        if (block.size() > (1u << 20) || i == bodies) {
            if (f.write(block.data(), static_cast<qint64>(block.size())) != static_cast<qint64>(block.size()))
                return false;
            block.clear();
        }
    }
    return true;
}

QString example(const char* name)
{
    return QStringLiteral(VELTRANO_EXAMPLES "/") + QLatin1String(name);
}

// The program's windows: the model window, and for a read over the examples both data
// windows, opened as a user opens the two example files.
struct Program {
    Settings settings;
    ScriptedDialogs* dialogs = nullptr;
    ModelTable* window = nullptr;
    DataWindow* gravity = nullptr;
    MagneticsWindow* magnetic = nullptr;

    explicit Program(bool overExamples)
    {
        ModelTable::installSettings(&settings);
        installDataWindowMaker();
        installMagWindowMaker();
        window = ModelTable::makeInstance();
        window->show();
        if (overExamples) {
            window->OpenModel(example("basin-model.txt"));
            window->openStationData(ModelTable::StationWindows::Gravity, example("basin-model.txt"));
            window->openStationData(ModelTable::StationWindows::Magnetic, example("basin-magnetics.txt"));
            gravity = dynamic_cast<DataWindow*>(window->gravityWindow());
            magnetic = dynamic_cast<MagneticsWindow*>(window->magneticWindow());
        }
        QApplication::processEvents();
    }
    ~Program()
    {
        window->linkGravityWindow(nullptr);
        window->linkMagneticWindow(nullptr);
        delete magnetic;
        delete gravity;
        delete window;
        ModelTable::installSettings(nullptr);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // What the user sees of the model: the title, the rows and the other windows shown.
    std::string seen() const
    {
        std::string s = window->titleText().toStdString() + " rows " + std::to_string(window->ListBox1()->ListCount());
        for (const QWidget* w : {static_cast<QWidget*>(gravity), static_cast<QWidget*>(magnetic)})
            s += w ? (w->isVisible() ? " shown" : " hidden") : " none";
        return s;
    }
};

// The looks at Cancel of one read: when each came, and the one at which Cancel is pressed
// (-1: none), taken at the next look.
struct Looks {
    Clock::time_point start = Clock::now();
    std::vector<Clock::time_point> at;
    int pressAt = -1;
    bool cancelled = false;

    bool look()
    {
        at.push_back(Clock::now());
        if (pressAt >= 0 && static_cast<int>(at.size()) > pressAt + 1) {
            cancelled = true;
            return false;
        }
        return true;
    }
    // The look that ends the longest wait between two (or from the start), and that wait.
    std::pair<int, double> longest(Clock::time_point end) const
    {
        std::pair<int, double> most{-1, 0};
        Clock::time_point last = start;
        for (std::size_t i = 0; i <= at.size(); ++i) {
            const Clock::time_point t = i < at.size() ? at[i] : end;
            if (seconds(t - last) > most.second)
                most = {static_cast<int>(i), seconds(t - last)};
            last = t;
        }
        return most;
    }
};

// One model file of that size opened over the program's model, with the looks at Cancel
// timed; the looks and the time the read took.
struct Opened {
    Looks looks;
    Clock::time_point end;
    bool done = false;
};

Opened openOnce(Program& program, ScriptedDialogs& dialogs, const QString& path, int pressAt = -1)
{
    Opened opened;
    opened.looks.pressAt = pressAt;
    dialogs.progressAnswers.push_back([&opened](int64_t, int64_t) { return opened.looks.look(); });
    bool stopped = false;
    opened.done = program.window->OpenModel(path, &stopped);
    QApplication::processEvents();
    opened.end = Clock::now();
    return opened;
}

// The model file of that size, written into a temporary folder for the benchmark.
struct BigFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("big-model.txt"));
    bool written = false;
    BigFile(int bodies, int vertices) { written = dir.isValid() && writeModelFile(path, bodies, vertices); }
};

// Every look at once: the progress dialog from the start, for the whole benchmark.
struct LookAtOnce {
    LongWork::Delays before = LongWork::setDelays({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    ~LookAtOnce() { LongWork::setDelays(before); }
};

void reportRead(benchmark::State& state, const Opened& opened)
{
    const Looks& looks = opened.looks;
    state.counters["first_look_s"] = seconds((looks.at.empty() ? opened.end : looks.at.front()) - looks.start);
    state.counters["longest_gap_s"] = looks.longest(opened.end).second;
    state.counters["looks"] = static_cast<double>(looks.at.size());
    state.counters["read_s"] = seconds(opened.end - looks.start);
}

// A model file of that size opened in the model window alone, let run.
void openAlone(benchmark::State& state, int bodies, int vertices)
{
    const BigFile file(bodies, vertices);
    if (!file.written) {
        state.SkipWithError("the model file was not written");
        return;
    }
    ScriptedDialogs dialogs;
    const DialogsScope scope(dialogs);
    const LookAtOnce looking;
    Program program(false);
    state.counters["rest_MB"] = residentMegabytes();
    Opened opened;
    for (auto _ : state)
        opened = openOnce(program, dialogs, file.path);
    reportRead(state, opened);
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["after_MB"] = residentMegabytes();
    state.counters["bodies"] = program.window->document().bodies().ubound();
    state.counters["refused"] = dialogs.messages().size() == 1 && dialogs.messages()[0].contains("was refused");
}

void BM_RefuseHugeModel(benchmark::State& state)
{
    openAlone(state, 100000, 1000);
}
BENCHMARK(BM_RefuseHugeModel)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_ReadManyBodies(benchmark::State& state)
{
    openAlone(state, 1000000, 3);
}
BENCHMARK(BM_ReadManyBodies)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

constexpr int kLateBodies = 500000;

// The file of 500,000 bodies opened over the examples, let run.
void BM_ReadLate(benchmark::State& state)
{
    const BigFile file(kLateBodies, 8);
    ScriptedDialogs dialogs;
    const DialogsScope scope(dialogs);
    const LookAtOnce looking;
    Program program(true);
    state.counters["rest_MB"] = residentMegabytes();
    Opened opened;
    for (auto _ : state)
        opened = openOnce(program, dialogs, file.path);
    reportRead(state, opened);
    state.counters["peak_MB"] = peakMegabytes();
    if (!file.written || program.window->document().bodies().ubound() != kLateBodies)
        state.SkipWithError("the model file was not read whole");
}
BENCHMARK(BM_ReadLate)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The same read cancelled where it waits longest for a look at Cancel: the read is let run
// first over the examples to find that look, then made again over them with Cancel pressed at
// the look before it (the windows compared with those before the read). cancel_s: from the
// press to the windows put back; after_MB: the memory kept then, against rest_MB before.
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
    int worst = -1;
    {
        Program program(true);
        const Opened run = openOnce(program, dialogs, file.path);
        worst = run.looks.longest(run.end).first;
        state.counters["looks"] = static_cast<double>(run.looks.at.size());
        state.counters["longest_gap_s"] = run.looks.longest(run.end).second;
    }
    // What the first read left goes back to the system, so that the memory compared is this read's.
    malloc_trim(0);
    Program program(true);
    const std::string before = program.seen();
    state.counters["rest_MB"] = residentMegabytes();
    Opened opened;
    for (auto _ : state)
        opened = openOnce(program, dialogs, file.path, worst - 1);
    if (opened.looks.cancelled)
        state.counters["cancel_s"] = seconds(opened.end - opened.looks.at[static_cast<std::size_t>(worst - 1)]);
    state.counters["after_MB"] = residentMegabytes();
    state.counters["pressed_at_look"] = worst - 1;
    if (worst < 1)
        state.SkipWithError("the read waits longest before its first look: no look to press Cancel at");
    else if (!opened.looks.cancelled || program.seen() != before)
        state.SkipWithError(("not put back as it was: " + before + " / " + program.seen()).c_str());
}
BENCHMARK(BM_CancelLateRead)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace veltrano::bench
