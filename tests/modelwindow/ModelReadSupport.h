// What the tests of a long model read share: a file of many bodies, the long operations' delays
// and the memory allowed, each set for one test and put back as it ends.
#pragma once

#include "common/StationWork.h"
#include "platform/LongWork.h"

#include <QByteArray>

#include <cstdint>

namespace veltrano::testing {

// A model file of that many bodies of four vertices, each coloured, the last one named "Last":
// three lines of bounds, then six lines a body.
inline QByteArray manyBodies(int bodies)
{
    QByteArray text = "LeftEdge,-100\nRightEdge,3100\nBottom,50\n";
    for (int i = 1; i <= bodies; ++i) {
        const QByteArray x = QByteArray::number(i);
        text += "Body," + (i == bodies ? QByteArray("Last") : "Body " + x) + ",0.1,0.001,4,0,0,0\n";
        text += "X," + x + ",Z,-1\nX," + QByteArray::number(i + 0.5) + ",Z,-1\nX," + QByteArray::number(i + 0.5)
            + ",Z,-3\nX," + x + ",Z,-3\n";
        text += "Color," + QByteArray::number(i % 256) + ",20,30\n";
    }
    return text;
}

// The long operations' delays for a test, put back as it ends.
struct OperationDelays {
    explicit OperationDelays(LongWork::Delays delays) : before(LongWork::setDelays(delays)) {}
    ~OperationDelays() { LongWork::setDelays(before); }
    OperationDelays(const OperationDelays&) = delete;
    OperationDelays& operator=(const OperationDelays&) = delete;
    LongWork::Delays before;
};

// The memory allowed for a test, put back as it ends.
struct MemoryAllowed {
    explicit MemoryAllowed(uint64_t bytes) : before(setCalculatedValueBudget(bytes)) {}
    ~MemoryAllowed() { setCalculatedValueBudget(before); }
    MemoryAllowed(const MemoryAllowed&) = delete;
    MemoryAllowed& operator=(const MemoryAllowed&) = delete;
    uint64_t before;
};

} // namespace veltrano::testing
