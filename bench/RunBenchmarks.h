// What each benchmark program's main does once its own options are taken.
#pragma once

#include <benchmark/benchmark.h>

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

} // namespace veltrano::bench
