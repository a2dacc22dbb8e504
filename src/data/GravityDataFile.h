// The gravity data file: a count line ("NumberMeasurements", n), then one "Gravity" line
// per station (x, z, observed and, with the error preference on, the error), comma-separated.
#pragma once

#include "model/Measurement.h"
#include "model/OneBased.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace veltrano {

// What a gravity data file holds, read into a list of its own so that the window's
// stations are replaced only once the whole file has been read.
struct GravityFileContents {
    // In file order: the first station line is station 1.
    std::vector<Measurement> stations;
    // The messages to show, in the order the reading met them.
    std::vector<QString> messages;
};

// Reads the lines of a gravity data file. Lines of other records (a model's, blank ones)
// are passed over; a station line needs 4 fields and carries an error only when it has
// exactly 5; the count line is checked against the stations read.
GravityFileContents readGravityDataLines(const std::vector<std::string>& lines);

// The file's text for stations 1..n; errors are written only when `withErrors`.
std::string gravityDataFileText(const OneBased<Measurement>& stations, bool withErrors);

} // namespace veltrano
