// What each benchmark program's main does once its own options are taken.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>

namespace veltrano::bench {

// Runs the benchmarks the command line names (Google Benchmark's options); 1 where it holds
// an option none of them knows.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The value of an option given as NAME=VALUE ("--anomaly-digest=" and what follows it) among
// the arguments; null when none is.
inline const char* optionValue(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, std::strlen(name)) == 0)
            return argv[i] + std::strlen(name);
    return nullptr;
}

} // namespace veltrano::bench
