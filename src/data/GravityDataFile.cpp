// Reading and writing the gravity data file's text.
#include "data/GravityDataFile.h"

#include "data/DelimitedText.h"
#include "data/StationLines.h"
#include "platform/KeyedLines.h"

#include "model/NumberText.h"

namespace veltrano {

void GravityDataReader::read(std::string_view text, Line& line)
{
    using Kind = Line::Kind;
    // The fields a station line uses, and one more to tell 5 fields from 6 or more.
    thread_local std::vector<std::string_view> fields;
    splitDelimited(text, ",", 6, fields);
    const std::vector<std::string_view>& f = fields;
    if (isKey(f[0], "NumberMeasurements")) {
        line.kind = Kind::Count;
        line.count = toInt32(f.size() > 1 ? Val(f[1]) : 0.0);
        return;
    }
    if (!isKey(f[0], "Gravity"))
        return;
    if (f.size() < 4) {
        line.kind = Kind::TooShort;
        return;
    }
    Measurement& s = line.station;
    if (!fileNumber(f[1], s.x) || !fileNumber(f[2], s.z) || !fileNumber(f[3], s.ObsAnomaly)
        || (f.size() == 5 && !fileNumber(f[4], s.ObsError))) {
        line.kind = Kind::NotNumbers;
        return;
    }
    line.kind = Kind::Station;
}

bool GravityDataReader::take(const std::vector<std::string_view>& lines)
{
    return takeReadLines(lines, lines_, &GravityDataReader::read, [this](Line& line) {
        return tally_.take(
            line, read_.stations.size(),
            // and the window's element 0
            [this](int32_t count) { reserveStations(read_.stations, count, 1); },
            [this](Measurement&& s) { read_.stations.push_back(std::move(s)); });
    });
}

GravityFileContents GravityDataReader::finish()
{
    read_.messages = tally_.messages("gravity", static_cast<long long>(read_.stations.size()));
    read_.skipped = tally_.skipped();
    return std::move(read_);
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
