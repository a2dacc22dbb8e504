// The gravity and magnetic data files: a count line ("NumberMeasurements", n), then one line
// per station, comma-separated. Both are read by one StationFileReader (StationLines.h); each
// format names its station line and how it is read.
#pragma once

#include "data/StationLines.h"

#include "model/MagMeasurement.h"
#include "model/Measurement.h"
#include "model/OneBased.h"

#include <string>
#include <string_view>

namespace veltrano {

// A "Gravity" line: x, z, observed and, with the error preference on, the error. It needs 4
// fields and carries an error only when it has exactly 5; its x, z, observed value and error
// must be numbers (an empty field reads 0), or the line is skipped.
struct GravityFileFormat {
    static constexpr const char* measurements = "gravity";
    // A line read on its own, on any thread.
    static void read(std::string_view text, StationLine<Measurement>& line);
};
using GravityDataReader = StationFileReader<Measurement, GravityFileFormat>;
// The file's text for stations 1..n; errors are written only when `withErrors`.
std::string gravityDataFileText(const OneBased<Measurement>& stations, bool withErrors);

// A "Magnetic" record (keys matched ignoring letter case): x, z (metres, depth positive down),
// the observed total, horizontal and vertical components and, while uncertainties are in use,
// their three uncertainties (nT). It needs six fields; its uncertainties are read only when it
// has exactly nine; the fields it reads must be numbers (an empty field reads 0), or the record
// is skipped.
struct MagFileFormat {
    static constexpr const char* measurements = "magnetic";
    static void read(std::string_view text, StationLine<MagMeasurement>& line);
};
using MagDataReader = StationFileReader<MagMeasurement, MagFileFormat>;
// The file text for stations 1..n: the count record, then one station record each, with nine
// fields when withErrors, six otherwise; one line each, "\n" ended.
std::string magDataText(const OneBased<MagMeasurement>& stations, bool withErrors);

} // namespace veltrano
