#include "common/FileClassifier.h"

#include "platform/KeyedLines.h"
#include "platform/LongWork.h"
#include "platform/TextLines.h"

#include "model/NumberText.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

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

int32_t stationKind(std::string_view line)
{
    const std::string_view key = line.substr(0, line.find(','));
    const bool gravity = isKey(key, keys[Gravity]);
    if (!gravity && !isKey(key, keys[Magnetic]))
        return 0;
    const auto fields = 1 + std::count(line.begin(), line.end(), ',');
    if (gravity)
        return fields > 3 ? 8 : 0;
    return fields > 5 ? 16 : 0;
}

int32_t fileType(const QString& path, qint64 head, bool* whole)
{
    bool flag[FlagCount] = {};
    // Line by line: the classifier keeps nothing of a line once it has looked at it.
    const bool read = forEachHeadLine(path, head, [&flag](std::string_view line) {
        const int32_t station = stationKind(line);
        flag[Gravity] = flag[Gravity] || station == 8;
        flag[Magnetic] = flag[Magnetic] || station == 16;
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
            flag[match] = flag[match] || fields > 3;
            break;
        default:
            break;
        }
        return true;
    }, whole);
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

int32_t stationKinds(const QString& path)
{
    const LongWork::Stage lookingStage(QStringLiteral("Reading the file…"));
    const qint64 size = QFileInfo(path).size();
    qint64 bytes = 0;
    int32_t kinds = 0;
    const bool read = forEachTextLineBatch(path, [&](const std::vector<std::string_view>& lines) {
        for (const std::string_view line : lines) {
            bytes += static_cast<qint64>(line.size()) + 1;
            kinds |= stationKind(line);
        }
        LongWork::step(std::min(bytes, size), size);
        return kinds != (8 | 16);
    });
    return read ? kinds : -2;
}

} // namespace veltrano::Utilities
