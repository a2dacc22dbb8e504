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

void MagDataReader::read(std::string_view text, Line& line)
{
    using Kind = Line::Kind;
    // The fields a station record uses, and one more to tell 9 fields from 10 or more.
    thread_local std::vector<std::string_view> fields;
    splitDelimited(text, ",", 10, fields);
    if (isKey(fields[0], "NumberMeasurements")) {
        line.kind = Kind::Count;
        line.count = toInt32(Val(fields.size() > 1 ? fields[1] : std::string_view()));
        return;
    }
    if (!isKey(fields[0], "Magnetic"))
        return;
    if (fields.size() < 6) {
        line.kind = Kind::TooShort;
        return;
    }
    MagMeasurement& s = line.station;
    myVector3d observed;
    myVector3d error;
    error.load(kMissingValue, kMissingValue, kMissingValue);
    const bool vectors = fileVector(fields, 3, observed) && (fields.size() != 9 || fileVector(fields, 6, error));
    if (!fileNumber(fields[1], s.x) || !fileNumber(fields[2], s.z) || !vectors) {
        line.kind = Kind::NotNumbers;
        return;
    }
    // The calculated total comes with the stations' first computation in the window.
    setObserved(s, observed, error);
    line.kind = Kind::Station;
}

bool MagDataReader::take(const std::vector<std::string_view>& lines)
{
    return takeReadLines(lines, lines_, &MagDataReader::read, [this](Line& line) {
        return tally_.take(
            line, static_cast<std::size_t>(read_.stations.ubound()),
            // and element 0, no station's
            [this](int32_t count) { reserveStations(read_.stations.storage(), count, 1); },
            [this](MagMeasurement&& s) { read_.stations.append(std::move(s)); });
    });
}

MagDataContent MagDataReader::finish()
{
    for (const QString& message : tally_.messages("magnetic", read_.stations.ubound()))
        read_.messages.push_back(message.toStdString());
    read_.skipped = tally_.skipped();
    return std::move(read_);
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
