// Runs the benchmarks, or with --write-gmt=DIR writes the benchmark model for gmt talwani2d.
#include "BenchModel.h"

#include "RunBenchmarks.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    const char* prefix = "--write-gmt=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) {
            const std::string dir = argv[i] + std::strlen(prefix);
            if (veltrano::bench::writeGmtFiles(dir))
                return 0;
            std::fprintf(stderr, "cannot write the model files into %s\n", dir.c_str());
            return 1;
        }
    }
    return veltrano::bench::runBenchmarks(argc, argv);
}
