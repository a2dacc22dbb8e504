#include "common/FileClassifier.h"

#include "platform/KeyedLines.h"
#include "platform/TextLines.h"

#include "model/NumberText.h"

#include <cmath>
#include <string>
#include <string_view>

namespace veltrano::Utilities {

namespace {

enum Flag {
    LeftEdge,
    RightEdge,
    Bottom,
    Body,
    NumberGeophones,
    ShotOffset,
    GeophoneSpacing,
    Time,
    Layer,
    Gravity,
    Magnetic,
    ProfileAzimuth,
    FlagCount
};
const char* const keys[FlagCount] = {"LeftEdge", "RightEdge", "Bottom", "Body", "NumberGeophones", "ShotOffset",
    "GeophoneSpacing", "Time", "Layer", "Gravity", "Magnetic", "ProfileAzimuth"};

} // namespace

int32_t fileType(const QString& path)
{
    bool flag[FlagCount] = {};
    // Line by line: the classifier keeps nothing of a line once it has looked at it.
    const bool read = forEachTextLine(path, [&flag](std::string_view line) {
        std::size_t comma = line.find(',');
        std::string_view key = line.substr(0, comma);
        int fields = 1;
        for (char c : line)
            if (c == ',')
                ++fields;
        double second = 0;
        if (comma != std::string::npos) {
            std::size_t next = line.find(',', comma + 1);
            second = Val(line.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1));
        }
        int match = -1;
        for (int k = 0; k < FlagCount && match < 0; ++k)
            if (isKey(key, keys[k]))
                match = k;
        switch (match) {
        case LeftEdge:
        case RightEdge:
        case Bottom:
        case ShotOffset:
        case ProfileAzimuth:
            flag[match] = true;
            break;
        case Body:
        case Layer:
            flag[match] = flag[match] || fields > 4;
            break;
        case NumberGeophones:
            flag[match] = flag[match] || toInt32(second) >= 1;
            break;
        case GeophoneSpacing:
            flag[match] = flag[match] || std::fabs(second) > 0;
            break;
        case Time:
        case Gravity:
            flag[match] = flag[match] || fields > 3;
            break;
        case Magnetic:
            flag[match] = flag[match] || fields > 5;
            break;
        default:
            break;
        }
        return true;
    });
    if (!read)
        return -2;
    bool spread = flag[GeophoneSpacing] && flag[NumberGeophones] && flag[ShotOffset];
    int32_t result = 0;
    if (flag[Layer] && spread)
        result += 1;
    if (flag[Time] && spread)
        result += 2;
    // A model saved without bodies has no body line; its profile azimuth, which only this
    // program's models hold, tells it from another program's section.
    if (flag[LeftEdge] && flag[RightEdge] && flag[Bottom] && (flag[Body] || flag[ProfileAzimuth]))
        result += 4;
    if (flag[Gravity])
        result += 8;
    if (flag[Magnetic])
        result += 16;
    return result;
}

} // namespace veltrano::Utilities
