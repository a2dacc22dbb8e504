#include "data/MagDataFile.h"

#include "platform/KeyedLines.h"

#include "model/NumberText.h"

#include <memory>

namespace veltrano {

namespace {

// Station vectors in the file's order of members: total (y), horizontal (x), vertical (z).
Vector3dRef fileVector(const std::vector<std::string>& fields, std::size_t first)
{
    auto v = std::make_shared<myVector3d>();
    v->load(Val(fields[first + 1]), Val(fields[first]), Val(fields[first + 2]));
    return v;
}

std::string fileFields(const Vector3dRef& v)
{
    if (!v)
        return "-9999,-9999,-9999";
    return Str(v->y) + "," + Str(v->x) + "," + Str(v->z);
}

} // namespace

MagDataContent readMagData(const std::vector<std::string>& lines)
{
    MagDataContent read;
    int32_t count = 0;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = splitFields(line);
        if (isKey(fields[0], "NumberMeasurements")) {
            count = toInt32(Val(fields.size() > 1 ? fields[1] : std::string()));
            if (count < 1)
                read.messages.emplace_back("Negative number of measurements");
        } else if (isKey(fields[0], "Magnetic")) {
            if (fields.size() < 6) {
                read.messages.emplace_back("A magnetic measurement line was too short and was ignored");
                continue;
            }
            MagMeasurement s;
            s.x = Val(fields[1]);
            s.z = Val(fields[2]);
            s.ObsAnomaly = fileVector(fields, 3);
            if (fields.size() == 9) {
                s.ObsError = fileVector(fields, 6);
            } else {
                s.ObsError = std::make_shared<myVector3d>();
                s.ObsError->load(-9999, -9999, -9999);
            }
            s.totalCalcAnomaly = std::make_shared<myVector3d>();
            read.stations.append(std::move(s));
        }
    }
    if (count != read.stations.ubound())
        read.messages.emplace_back("Number of points in file differed from count value.  Was file edited?");
    return read;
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
