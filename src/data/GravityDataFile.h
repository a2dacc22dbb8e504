// The gravity data file: a count line ("NumberMeasurements", n), then one "Gravity" line
// per station (x, z, observed and, with the error preference on, the error), comma-separated.
#pragma once

#include "data/StationLines.h"

#include "model/Measurement.h"
#include "model/OneBased.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

// What a gravity data file holds, read into a list of its own so that the window's
// stations are replaced only once the whole file has been read.
struct GravityFileContents {
    // In file order: the first station line is station 1.
    std::vector<Measurement> stations;
    // The messages to show, one for each kind of problem.
    std::vector<QString> messages;
    // The station lines skipped; when some were and no station was read, the window keeps
    // the stations it had.
    long long skipped = 0;
};

// Reads a gravity data file line by line. Lines of other records (a model's, blank ones) are
// passed over; a station line needs 4 fields and carries an error only when it has exactly 5;
// its x, z, observed value and error must be numbers (an empty field reads 0), or the line is
// skipped; the count line is checked against the stations read. Each kind of problem is told
// once, with its count. At most mostStationsRead stations are read.
class GravityDataReader {
public:
    // Reads a batch of lines in order (their stations made on all cores); false once the
    // reader takes no more.
    bool take(const std::vector<std::string_view>& lines);
    // The stations and the messages, once every line was taken.
    GravityFileContents finish();

private:
    using Line = StationLine<Measurement>;
    // A line read on its own, on any thread.
    static void read(std::string_view text, Line& line);

    GravityFileContents read_;
    std::vector<Line> lines_; // the batch's lines, kept for the next batch
    DataFileTally tally_;
};

// The file's text for stations 1..n; errors are written only when `withErrors`.
std::string gravityDataFileText(const OneBased<Measurement>& stations, bool withErrors);

} // namespace veltrano
