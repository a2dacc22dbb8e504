// Reading and writing the gravity data file's text.
#include "data/GravityDataFile.h"

#include "data/DelimitedText.h"
#include "data/StationLines.h"
#include "platform/KeyedLines.h"

#include "model/NumberText.h"

namespace veltrano {

bool GravityDataReader::take(std::string_view line)
{
    // The fields a station line uses, and one more to tell 5 fields from 6 or more.
    splitDelimited(line, ",", 6, fields_);
    const std::vector<std::string_view>& f = fields_;
    if (isKey(f[0], "NumberMeasurements")) {
        count_ = toInt32(f.size() > 1 ? Val(f[1]) : 0.0);
        if (count_ < 1)
            negativeCount_ = true;
        else
            reserveStations(read_.stations, count_);
        return true;
    }
    if (!isKey(f[0], "Gravity"))
        return true;
    if (f.size() < 4) {
        ++tooShort_;
        return true;
    }
    Measurement s;
    if (!fileNumber(f[1], s.x) || !fileNumber(f[2], s.z) || !fileNumber(f[3], s.ObsAnomaly)
        || (f.size() == 5 && !fileNumber(f[4], s.ObsError))) {
        ++notNumbers_;
        return true;
    }
    if (read_.stations.size() >= static_cast<std::size_t>(mostStationsRead)) {
        full_ = true;
        return false;
    }
    read_.stations.push_back(std::move(s));
    return true;
}

GravityFileContents GravityDataReader::finish()
{
    if (negativeCount_)
        read_.messages.push_back(QStringLiteral("Negative number of measurements"));
    if (tooShort_ == 1)
        read_.messages.push_back(QStringLiteral("A gravity measurement line was too short and was ignored"));
    else if (tooShort_ > 1)
        read_.messages.push_back(
            QStringLiteral("%1 gravity measurement lines were too short and were ignored").arg(tooShort_));
    if (notNumbers_ == 1)
        read_.messages.push_back(
            QStringLiteral("A gravity measurement line held a value that is not a number and was ignored"));
    else if (notNumbers_ > 1)
        read_.messages.push_back(
            QStringLiteral("%1 gravity measurement lines held a value that is not a number and were ignored")
                .arg(notNumbers_));
    read_.skipped = tooShort_ + notNumbers_;
    if (full_)
        read_.messages.push_back(stationLimitMessage());
    // A file without a count line has a count of 0, which differs whenever a station was read.
    else if (static_cast<long long>(count_) != static_cast<long long>(read_.stations.size()))
        read_.messages.push_back(QStringLiteral("Number of points in file differed from count value.  Was file edited?"));
    return std::move(read_);
}

GravityFileContents readGravityDataLines(const std::vector<std::string>& lines)
{
    GravityDataReader reader;
    for (const std::string& line : lines)
        if (!reader.take(line))
            break;
    return reader.finish();
}

std::string gravityDataFileText(const OneBased<Measurement>& stations, bool withErrors)
{
    std::string out = "NumberMeasurements," + Str(stations.ubound()) + "\n";
    out.reserve(out.size() + static_cast<std::size_t>(stations.ubound()) * 48);
    for (const Measurement& s : stations) {
        out += "Gravity,";
        out += Str(s.x);
        out += ',';
        out += Str(s.z);
        out += ',';
        out += Str(s.ObsAnomaly);
        if (withErrors) {
            out += ',';
            out += Str(s.ObsError);
        }
        out += '\n'; // the platform's line end
    }
    return out;
}

} // namespace veltrano
