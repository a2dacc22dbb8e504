// The magnetic data file: a "NumberMeasurements" record, then one "Magnetic" record per
// station: x, z (metres, depth positive down), the observed total, horizontal and vertical
// components and, while uncertainties are in use, their three uncertainties (nT).
#pragma once

#include "data/StationLines.h"

#include "model/MagMeasurement.h"
#include "model/OneBased.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

// A magnetic data file's station record (keys matched ignoring letter case): six fields; its
// uncertainties are read only when it has exactly nine; the fields it reads must be numbers
// (an empty field reads 0), or the record is skipped.
struct MagFileFormat {
    using Station = MagMeasurement;
    static constexpr const char* measurements = "magnetic";
    // A line read on its own, on any thread.
    static void read(std::string_view text, StationLine<MagMeasurement>& line);
};
using MagDataReader = StationFileReader<MagFileFormat>;
using MagDataContent = StationFileContents<MagMeasurement>;

// The file text for stations 1..n: the count record, then one station record each,
// with nine fields when withErrors, six otherwise; one line each, "\n" ended.
std::string magDataText(const OneBased<MagMeasurement>& stations, bool withErrors);

} // namespace veltrano
