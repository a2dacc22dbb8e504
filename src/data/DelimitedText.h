// Reading stations from a delimited text file of the user's own layout: the delimiter,
// the fields of a line and the value of a numbered column. Shared by the gravity and
// magnetic imports.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

// The delimiter an entry of the import dialog stands for: an empty entry and the two
// characters backslash t (either case) are a tab; anything else is used as typed.
QString delimiterFromEntry(const QString& entry);

// The fields of a line, split at every occurrence of the delimiter taken whole (not as a
// pattern); two delimiters in a row enclose an empty field. An empty delimiter leaves the
// line one field. At most `most` fields are split off (the last of them ends at the next
// delimiter, as always): a reader splits only the fields it uses.
std::vector<std::string_view> splitDelimited(
    std::string_view line, std::string_view delimiter, std::size_t most = static_cast<std::size_t>(-1));
// The same into `fields`, emptied first: a reader that keeps one list for all its lines
// allocates nothing per line.
void splitDelimited(
    std::string_view line, std::string_view delimiter, std::size_t most, std::vector<std::string_view>& fields);

// What the import dialog asks: the delimiter (already turned by delimiterFromEntry), the
// lines to skip, the column numbers (from 1) and the metres in one unit of the file's
// distances and elevations (1 or 1000).
struct DelimitedImport {
    QString delimiter = QStringLiteral(",");
    int32_t linesToSkip = 0;
    int32_t xColumn = 1;
    int32_t zColumn = 2;
    int32_t dataColumn = 3;
    int32_t horizColumn = 4;
    int32_t vertColumn = 5;
    double distanceFactor = 1;
    double elevationFactor = 1;
};

// A position read from a file as its stations hold it: x = distance factor × value,
// z = elevation factor × -value (depth, positive down). The missing-value mark in both
// columns is a station without a position (x and z the mark), whatever the factors. None when a value in
// metres lies beyond the range of a double.
struct StationPosition {
    double x = 0;
    double z = 0;
};
std::optional<StationPosition> positionFromColumns(
    double xValue, double zValue, double distanceFactor, double elevationFactor);

} // namespace veltrano
