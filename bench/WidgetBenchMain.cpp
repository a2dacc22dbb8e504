// Runs the benchmarks of widgets and canvases, on the offscreen platform unless another is set.
#include <QApplication>

#include "RunBenchmarks.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return veltrano::bench::runBenchmarks(argc, argv);
}
