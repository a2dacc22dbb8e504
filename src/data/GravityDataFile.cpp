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
        tally_.count = toInt32(f.size() > 1 ? Val(f[1]) : 0.0);
        if (tally_.count < 1)
            tally_.negativeCount = true;
        else
            reserveStations(read_.stations, tally_.count, 1); // and the window's element 0
        return true;
    }
    if (!isKey(f[0], "Gravity"))
        return true;
    if (f.size() < 4) {
        ++tally_.tooShort;
        return true;
    }
    Measurement s;
    if (!fileNumber(f[1], s.x) || !fileNumber(f[2], s.z) || !fileNumber(f[3], s.ObsAnomaly)
        || (f.size() == 5 && !fileNumber(f[4], s.ObsError))) {
        ++tally_.notNumbers;
        return true;
    }
    if (read_.stations.size() >= static_cast<std::size_t>(mostStationsRead)) {
        tally_.full = true;
        return false;
    }
    read_.stations.push_back(std::move(s));
    return true;
}

GravityFileContents GravityDataReader::finish()
{
    read_.messages = tally_.messages("gravity", static_cast<long long>(read_.stations.size()));
    read_.skipped = tally_.skipped();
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
