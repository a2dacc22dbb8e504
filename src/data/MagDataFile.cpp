#include "data/MagDataFile.h"

#include "data/DelimitedText.h"
#include "data/MagStations.h"
#include "data/StationLines.h"
#include "platform/KeyedLines.h"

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

bool MagDataReader::take(std::string_view line)
{
    // The fields a station record uses, and one more to tell 9 fields from 10 or more.
    splitDelimited(line, ",", 10, fields_);
    const std::vector<std::string_view>& fields = fields_;
    if (isKey(fields[0], "NumberMeasurements")) {
        tally_.count = toInt32(Val(fields.size() > 1 ? fields[1] : std::string_view()));
        if (tally_.count < 1)
            tally_.negativeCount = true;
        else
            reserveStations(read_.stations.storage(), tally_.count, 1); // and element 0, no station's
        return true;
    }
    if (!isKey(fields[0], "Magnetic"))
        return true;
    if (fields.size() < 6) {
        ++tally_.tooShort;
        return true;
    }
    MagMeasurement s;
    myVector3d observed;
    myVector3d error;
    error.load(kMissingValue, kMissingValue, kMissingValue);
    const bool vectors = fileVector(fields, 3, observed) && (fields.size() != 9 || fileVector(fields, 6, error));
    if (!fileNumber(fields[1], s.x) || !fileNumber(fields[2], s.z) || !vectors) {
        ++tally_.notNumbers;
        return true;
    }
    if (read_.stations.ubound() >= mostStationsRead) {
        tally_.full = true;
        return false;
    }
    // The calculated total comes with the stations' first computation in the window.
    setObserved(s, observed, error);
    read_.stations.append(std::move(s));
    return true;
}

MagDataContent MagDataReader::finish()
{
    for (const QString& message : tally_.messages("magnetic", read_.stations.ubound()))
        read_.messages.push_back(message.toStdString());
    read_.skipped = tally_.skipped();
    return std::move(read_);
}

MagDataContent readMagData(const std::vector<std::string>& lines)
{
    MagDataReader reader;
    for (const std::string& line : lines)
        if (!reader.take(line))
            break;
    return reader.finish();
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
