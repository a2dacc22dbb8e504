/*
 * Turns the lines of a delimited file into stations, one call of take() for each line, in file
 * order. A line is split into fields, its columns are parsed as numbers, and the position is
 * converted to metres before the station is stored. A line that fails a step is tallied with its
 * reason and reading goes on; only the station limit stops it. Once the caller has computed the
 * stations, notComputed() adds its lines to the same tally, and message() words the result.
 */
#include "data/DelimitedStations.h"

#include "model/NumberText.h"

#include <QStringList>

#include <algorithm>

namespace veltrano {

DelimitedStations::DelimitedStations(const DelimitedImport& how, bool magnetic)
    : how_(how)
    , magnetic_(magnetic)
    , delimiter_(how.delimiter.toStdString())
    , toSkip_(how.linesToSkip > 0 ? static_cast<std::size_t>(how.linesToSkip) : 0)
{
    int32_t last = std::max({how.xColumn, how.zColumn, how.dataColumn});
    if (magnetic)
        last = std::max({last, how.horizColumn, how.vertColumn});
    // One field more than the last used tells nothing the reader needs: split no further.
    fieldsUsed_ = static_cast<std::size_t>(std::max(last, 1));
}

bool DelimitedStations::column(int32_t column, std::string_view& field) const
{
    if (column < 1 || static_cast<std::size_t>(column) > fields_.size())
        return false;
    field = fields_[static_cast<std::size_t>(column) - 1];
    return true;
}

// Each failure adds one entry to the tally, and take() leaves the line at the first, so a line
// with two bad columns counts once.
bool DelimitedStations::number(int32_t column, double& value)
{
    std::string_view field;
    if (!this->column(column, field)) {
        skipped.add(QStringLiteral("with no column %1").arg(column));
        return false;
    }
    const std::optional<double> read = typedNumber(field);
    if (!read) {
        skipped.add(QStringLiteral("with no number in column %1").arg(column));
        return false;
    }
    value = *read;
    return true;
}

bool DelimitedStations::take(std::string_view line)
{
    ++lineNumber_;
    if (toSkip_ > 0) {
        --toSkip_;
        return true;
    }
    if (std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; })) {
        skipped.add(QStringLiteral("with nothing on them"));
        return true;
    }
    // The fields are views into `line`, so they are parsed within this call.
    splitDelimited(line, delimiter_, fieldsUsed_, fields_);
    ImportedStation s;
    double x = 0;
    double z = 0;
    if (!number(how_.xColumn, x))
        return true;
    // A magnetic import with Z column 0 has no elevations, and z stays 0.
    if ((!magnetic_ || how_.zColumn >= 1) && !number(how_.zColumn, z))
        return true;
    if (magnetic_) {
        const std::array<int32_t, 3> columns{how_.dataColumn, how_.horizColumn, how_.vertColumn};
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string_view field;
            // An absent or blank component is passed over before number() could tally the line,
            // and its value stays the missing-value mark.
            if (!column(columns[i], field) || field.find_first_not_of(" \t") == std::string_view::npos)
                continue;
            if (!number(columns[i], s.values[i]))
                return true;
        }
    } else if (!number(how_.dataColumn, s.values[0])) {
        return true;
    }
    const std::optional<StationPosition> at = positionFromColumns(x, z, how_.distanceFactor, how_.elevationFactor);
    if (!at) {
        skipped.add(QStringLiteral("with a position beyond the largest number once in metres"));
        return true;
    }
    // Checked last, so blank or bad lines after the final permitted station do not set `full`.
    if (stations.size() >= static_cast<std::size_t>(mostStationsRead)) {
        full = true;
        return false;
    }
    s.x = at->x;
    s.z = at->z;
    s.line = lineNumber_;
    stations.push_back(s);
    return true;
}

void DelimitedStations::notComputed(
    const std::vector<int64_t>& lines, FailedCalculation::Anomaly anomaly, const QString& body)
{
    const QString of = body.isEmpty() ? QString() : QStringLiteral(" of ") + body;
    // Only the tally changes here; the stations stay in the list, which is why message() can be
    // told noneLeft.
    if (!lines.empty())
        skipped.add(QStringLiteral("with a position where %1%2 cannot be computed (%3)")
                        .arg(anomalyWords(anomaly), of, lineNumbersText(lines)),
            static_cast<long long>(lines.size()));
}

QString DelimitedStations::message(const QString& path, bool noneLeft) const
{
    QStringList parts;
    if (skipped.total() > 0)
        parts << skipped.message();
    if (full)
        parts << stationLimitMessage();
    return stationFileMessage(path, noneLeft, parts);
}

} // namespace veltrano
