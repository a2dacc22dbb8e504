// Reading the stations of a delimited text file, line by line, for the gravity and the
// magnetic import: which lines make a station, which are skipped and why.
#pragma once

#include "data/DelimitedText.h"
#include "data/StationLines.h"

#include "model/MissingValue.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

// A station as an import reads it: its position in metres (x, and z as a depth) and up to
// three values, the missing-value mark where it has none: the observed value (the gravity anomaly or the
// total field), then the horizontal and the vertical component; and the file's line it came from (from 1).
struct ImportedStation {
    double x = 0;
    double z = 0;
    std::array<double, 3> values{kMissingValue, kMissingValue, kMissingValue};
    int64_t line = 0;
};

// Takes the lines of a delimited file one by one, as the import dialog's answers say.
//
// Gravity: the X, Z and data columns must each hold a number; a line that lacks one of them,
// or holds anything else there, is skipped and counted. Magnetic: the X column and a Z column
// above 0 must hold a number; a component column that a line lacks, or leaves empty, gives
// that component no value (the missing-value mark), and one that holds anything else skips the line. Either
// way the position is taken in the units the factors say, a line whose position in metres lies
// beyond the range of a double is skipped, and blank lines are skipped. A line whose station
// cannot be computed where it lies is skipped once the stations are computed (notComputed).
class DelimitedStations {
public:
    DelimitedStations(const DelimitedImport& how, bool magnetic);

    // Reads one line of the file, the skipped lines at the top included; false once
    // mostStationsRead stations were read and the line would have made another.
    bool take(std::string_view line);

    // The stations read, in line order.
    std::vector<ImportedStation> stations;
    // True when the read stopped at mostStationsRead.
    bool full = false;
    // Why lines were skipped.
    LineTally skipped;

    // The lines (their numbers) whose stations cannot be computed where they lie: skipped, each
    // counted with `anomaly`, what could not be computed.
    void notComputed(const std::vector<int64_t>& lines, FailedCalculation::Anomaly anomaly, const QString& body = {});

    // The one message to show after the read of the file `path`, naming it: that nothing was read
    // when no station was (or, noneLeft, none is left once those not computed were skipped), the
    // lines skipped and why, the limit reached; empty when every line made a station.
    QString message(const QString& path) const { return message(path, stations.empty()); }
    QString message(const QString& path, bool noneLeft) const;

private:
    // The text of column `column` (from 1) and whether the line has it.
    bool column(int32_t column, std::string_view& field) const;
    // Skips the line for a column that it lacks or that holds no number; false when it did.
    bool number(int32_t column, double& value);

    DelimitedImport how_;
    bool magnetic_;
    std::string delimiter_;
    std::size_t toSkip_;
    std::size_t fieldsUsed_;
    std::vector<std::string_view> fields_;
    int64_t lineNumber_ = 0; // of the line taken last
};

} // namespace veltrano
