// Reading and writing the gravity data file's text.
#include "data/StationDataFiles.h"

#include "data/StationLines.h"

#include "model/NumberText.h"

namespace veltrano {

void GravityFileFormat::read(std::string_view text, StationLine<Measurement>& line)
{
    // The fields a station line uses, and one more to tell 5 fields from 6 or more.
    thread_local std::vector<std::string_view> fields;
    if (!stationLineFields(text, "Gravity", "Magnetic", 4, 6, fields, line))
        return;
    const std::vector<std::string_view>& f = fields;
    Measurement& s = line.station;
    if (!fileNumber(f[1], s.x) || !fileNumber(f[2], s.z) || !fileNumber(f[3], s.ObsAnomaly)
        || (f.size() == 5 && !fileNumber(f[4], s.ObsError))) {
        line.kind = StationLine<Measurement>::Kind::NotNumbers;
        return;
    }
    line.kind = StationLine<Measurement>::Kind::Station;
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
