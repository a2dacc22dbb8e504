#include "data/StationDataFiles.h"

#include "data/MagStations.h"
#include "data/StationLines.h"

#include "model/MissingValue.h"
#include "model/NumberText.h"

#include <memory>

namespace veltrano {

namespace {

// A station vector in the file's order of members, total (y), horizontal (x), vertical (z),
// from fields first to first + 2; false when one of them is not a number.
bool fileVector(const std::vector<std::string_view>& fields, std::size_t first, myVector3d& v)
{
    return fileNumber(fields[first], v.y) && fileNumber(fields[first + 1], v.x) && fileNumber(fields[first + 2], v.z);
}

std::string fileFields(const Vector3dRef& v)
{
    if (!v) {
        const std::string missing = Str(kMissingValue);
        return missing + "," + missing + "," + missing;
    }
    return Str(v->y) + "," + Str(v->x) + "," + Str(v->z);
}

} // namespace

void MagFileFormat::read(std::string_view text, StationLine<MagMeasurement>& line)
{
    // The fields a station record uses, and one more to tell 9 fields from 10 or more.
    thread_local std::vector<std::string_view> fields;
    if (!stationLineFields(text, "Magnetic", "Gravity", 6, 10, fields, line))
        return;
    MagMeasurement& s = line.station;
    myVector3d observed;
    myVector3d error;
    error.load(kMissingValue, kMissingValue, kMissingValue);
    const bool vectors = fileVector(fields, 3, observed) && (fields.size() != 9 || fileVector(fields, 6, error));
    if (!fileNumber(fields[1], s.x) || !fileNumber(fields[2], s.z) || !vectors) {
        line.kind = StationLine<MagMeasurement>::Kind::NotNumbers;
        return;
    }
    // The calculated total comes with the stations' first computation in the window.
    setObserved(s, observed, error);
    line.kind = StationLine<MagMeasurement>::Kind::Station;
}

std::string magDataText(const OneBased<MagMeasurement>& stations, bool withErrors)
{
    std::string text = "NumberMeasurements," + Str(stations.ubound()) + "\n";
    for (const MagMeasurement& s : stations) {
        text += "Magnetic," + Str(s.x) + "," + Str(s.z) + "," + fileFields(s.ObsAnomaly);
        if (withErrors)
            text += "," + fileFields(s.ObsError);
        text += "\n";
    }
    return text;
}

} // namespace veltrano
