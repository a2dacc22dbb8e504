// The main of a benchmark program of the program's windows: the offscreen platform unless
// another is set, the application, scripted dialogs (no box waits for an answer), and
// --anomaly-digest=WHAT printing digests instead of running the benchmarks.
#pragma once

#include "RunBenchmarks.h"

#include "platform/ScriptedDialogs.h"

#include <QApplication>

#include <functional>

namespace veltrano::bench {

// `digest` prints the digests of what the option names (its result the program's); `end`
// lets the windows go while the application still stands.
inline int runWindowBenchmarks(
    int argc, char** argv, const std::function<int(const char* what)>& digest, const std::function<void()>& end)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    const char* what = optionValue(argc, argv, "--anomaly-digest=");
    const int result = what ? digest(what) : runBenchmarks(argc, argv);
    end();
    return result;
}

} // namespace veltrano::bench
