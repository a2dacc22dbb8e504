// Reading and writing the gravity data file's text.
#include "data/GravityDataFile.h"

#include "platform/KeyedLines.h"

#include "model/NumberText.h"

namespace veltrano {

GravityFileContents readGravityDataLines(const std::vector<std::string>& lines)
{
    GravityFileContents read;
    int32_t count = 0;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = splitFields(line);
        if (isKey(f[0], "NumberMeasurements")) {
            count = toInt32(f.size() > 1 ? Val(f[1]) : 0.0);
            if (count < 1)
                read.messages.push_back(QStringLiteral("Negative number of measurements"));
        } else if (isKey(f[0], "Gravity")) {
            if (f.size() < 4) {
                read.messages.push_back(QStringLiteral("A gravity measurement line was too short and was ignored"));
                continue;
            }
            Measurement s;
            s.x = Val(f[1]);
            s.z = Val(f[2]);
            s.ObsAnomaly = Val(f[3]);
            if (f.size() == 5)
                s.ObsError = Val(f[4]);
            read.stations.push_back(std::move(s));
        }
    }
    // A file without a count line has a count of 0, which differs whenever a station was read.
    if (static_cast<long long>(count) != static_cast<long long>(read.stations.size()))
        read.messages.push_back(QStringLiteral("Number of points in file differed from count value.  Was file edited?"));
    return read;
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
