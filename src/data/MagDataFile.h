// The magnetic data file: a "NumberMeasurements" record, then one "Magnetic" record per
// station: x, z (metres, depth positive down), the observed total, horizontal and vertical
// components and, while uncertainties are in use, their three uncertainties (nT).
#pragma once

#include "model/MagMeasurement.h"
#include "model/OneBased.h"

#include <string>
#include <vector>

namespace veltrano {

// What a magnetic data file holds, read whole before any window changes.
struct MagDataContent {
    // The stations in file order, with no owner and nothing calculated yet.
    OneBased<MagMeasurement> stations;
    // The messages the file gives rise to, in the order the user sees them.
    std::vector<std::string> messages;
};

// Reads the lines of a magnetic data file. Keys are matched ignoring letter case;
// records of other kinds are passed over. A station record needs six fields; its
// uncertainties are read only when it has exactly nine.
MagDataContent readMagData(const std::vector<std::string>& lines);

// The file text for stations 1..n: the count record, then one station record each,
// with nine fields when withErrors, six otherwise; one line each, "\n" ended.
std::string magDataText(const OneBased<MagMeasurement>& stations, bool withErrors);

} // namespace veltrano
