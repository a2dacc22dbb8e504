// The files the benchmarks of the program's windows make for it to read, and the process's
// memory they report: a text written whole, a model file of many small bodies written a block
// at a time (so that making it adds nothing to the peak), the resident memory and its peak.
#pragma once

#include <QFile>
#include <QString>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace veltrano::bench {

// Writes `text` as the whole file at `path`; false when it is not all written.
inline bool writeText(const QString& path, const std::string& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

// A model file of `bodies` bodies of `vertices` vertices each, small polygons spread along a
// 30 km profile, its numbers as short as a user's, each body coloured: written a megabyte at a
// time. False when it is not all written.
inline bool writeModelFile(const QString& path, int bodies, int vertices)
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

// The process's resident memory now, in megabytes.
inline double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's peak resident memory so far, in megabytes: run one benchmark a process
// (--benchmark_filter) for its own.
inline double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace veltrano::bench
