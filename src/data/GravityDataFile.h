// The gravity data file: a count line ("NumberMeasurements", n), then one "Gravity" line
// per station (x, z, observed and, with the error preference on, the error), comma-separated.
#pragma once

#include "data/StationLines.h"

#include "model/Measurement.h"
#include "model/OneBased.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

// A gravity data file's station line: 4 fields, and an error only when it has exactly 5; its
// x, z, observed value and error must be numbers (an empty field reads 0), or the line is
// skipped.
struct GravityFileFormat {
    using Station = Measurement;
    static constexpr const char* measurements = "gravity";
    // A line read on its own, on any thread.
    static void read(std::string_view text, StationLine<Measurement>& line);
};
using GravityDataReader = StationFileReader<GravityFileFormat>;
using GravityFileContents = StationFileContents<Measurement>;

// The file's text for stations 1..n; errors are written only when `withErrors`.
std::string gravityDataFileText(const OneBased<Measurement>& stations, bool withErrors);

} // namespace veltrano
