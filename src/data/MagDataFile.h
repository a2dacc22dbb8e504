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

// What a magnetic data file holds, read whole before any window changes.
struct MagDataContent {
    // The stations in file order, with no owner and nothing calculated yet.
    OneBased<MagMeasurement> stations;
    // The messages the file gives rise to, one for each kind of problem.
    std::vector<std::string> messages;
    // The station records skipped; when some were and no station was read, the window keeps
    // the stations it had.
    long long skipped = 0;
};

// Reads a magnetic data file line by line. Keys are matched ignoring letter case; records of
// other kinds are passed over. A station record needs six fields; its uncertainties are read
// only when it has exactly nine; the fields it reads must be numbers (an empty field reads 0),
// or the record is skipped. Each kind of problem is told once, with its count. At most
// mostStationsRead stations are read.
class MagDataReader {
public:
    // Reads a batch of lines in order (their stations made on all cores); false once the
    // reader takes no more.
    bool take(const std::vector<std::string_view>& lines);
    // The stations and the messages, once every line was taken.
    MagDataContent finish();

private:
    using Line = StationLine<MagMeasurement>;
    // A line read on its own, on any thread.
    static void read(std::string_view text, Line& line);

    MagDataContent read_;
    std::vector<Line> lines_; // the batch's lines, kept for the next batch
    DataFileTally tally_;
};

// The file text for stations 1..n: the count record, then one station record each,
// with nine fields when withErrors, six otherwise; one line each, "\n" ended.
std::string magDataText(const OneBased<MagMeasurement>& stations, bool withErrors);

} // namespace veltrano
