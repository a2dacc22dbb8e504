// What the benchmarks of big model reads share: the program's windows (over the examples or
// not), the model file written for them, the looks at Cancel of one read timed, and the
// allocator's figures beside the resident memory.
#pragma once

#include "BenchFiles.h"

#include "common/Settings.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"

#include <QApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace veltrano::bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

inline QString example(const char* name)
{
    return QStringLiteral(VELTRANO_EXAMPLES "/") + QLatin1String(name);
}

// The bodies of the late read (of 8 vertices each), opened over the examples.
constexpr int kLateBodies = 500000;

// The program's windows: the model window, and for a read over the examples both data
// windows, opened as a user opens the two example files.
struct Program {
    Settings settings;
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

// The looks at Cancel of one read: when each came, and the press of Cancel: after that many
// looks (0: before the first; -1: none), or that many seconds after the start (below 0:
// none), taken at the next look.
struct Looks {
    Clock::time_point start = Clock::now();
    std::vector<Clock::time_point> at;
    int pressAfter = -1;
    double pressAtSeconds = -1;
    bool cancelled = false;

    bool look()
    {
        at.push_back(Clock::now());
        if ((pressAfter >= 0 && static_cast<int>(at.size()) > pressAfter)
            || (pressAtSeconds >= 0 && seconds(at.back() - start) >= pressAtSeconds)) {
            cancelled = true;
            return false;
        }
        return true;
    }
    // When Cancel was pressed: at the time given, at the look it came after, or at the start.
    Clock::time_point pressed() const
    {
        if (pressAtSeconds >= 0)
            return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pressAtSeconds));
        return pressAfter == 0 ? start : at[static_cast<std::size_t>(pressAfter - 1)];
    }
    // The first look at or after that many seconds from the start (none: below 0).
    double firstFrom(double from) const
    {
        for (const Clock::time_point t : at)
            if (seconds(t - start) >= from)
                return seconds(t - start);
        return -1;
    }
    // The longest wait between two looks (or from the start, or to the end): the looks before
    // it (0: the wait before the first) and its length.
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

// What the allocator holds: from the system (its arenas and the blocks it mapped on their own)
// and of that in use, in megabytes; and the arenas of threads other than the main one, with
// what they hold from the system.
struct AllocatorFigures {
    double heldMB = 0;
    double inUseMB = 0;
    int threadArenas = 0;
    double threadArenasMB = 0;
};

inline AllocatorFigures allocatorFigures()
{
    constexpr double megabyte = 1024.0 * 1024.0;
    AllocatorFigures figures;
    const struct mallinfo2 m = mallinfo2();
    figures.heldMB = static_cast<double>(m.arena + m.hblkhd) / megabyte;
    figures.inUseMB = static_cast<double>(m.uordblks + m.hblkhd) / megabyte;
    char* text = nullptr;
    std::size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    if (!out)
        return figures;
    malloc_info(0, out);
    std::fclose(out);
    // Each arena is a <heap nr="N"> with its <system type="current" size="S"/>; 0 is the main one.
    const char* heap = "<heap nr=\"";
    const char* current = "<system type=\"current\" size=\"";
    for (const char* at = std::strstr(text, heap); at; at = std::strstr(at + 1, heap)) {
        const long nr = std::strtol(at + std::strlen(heap), nullptr, 10);
        const char* size = std::strstr(at, current);
        if (nr == 0 || !size)
            continue;
        ++figures.threadArenas;
        figures.threadArenasMB += std::strtod(size + std::strlen(current), nullptr) / megabyte;
    }
    std::free(text);
    return figures;
}

} // namespace veltrano::bench
