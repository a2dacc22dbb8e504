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

// The flags of the lines looked at so far.
struct Flags {
    bool set[FlagCount] = {};

    void take(std::string_view line)
    {
        // Most lines of a long file are a model's vertices or another kind's lines: a line whose
        // first letter begins no key is passed over at once (| 0x20 makes A to Z lower case and
        // no other byte a letter).
        switch (line.empty() ? 0 : line[0] | 0x20) {
        case 'b': case 'g': case 'l': case 'm': case 'n': case 'p': case 'r': case 's': case 't':
            break;
        default:
            return;
        }
        const std::size_t comma = line.find(',');
        const std::string_view key = line.substr(0, comma);
        int match = -1;
        for (int k = 0; k < FlagCount && match < 0; ++k)
            if (isKey(key, keys[k]))
                match = k;
        if (match < 0 || set[match])
            return;
        const auto fields = 1 + std::count(line.begin(), line.end(), ',');
        // The second field, read as a number (0 where it is none).
        const auto second = [line, comma] {
            if (comma == std::string_view::npos)
                return 0.0;
            const std::size_t next = line.find(',', comma + 1);
            return Val(line.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1));
        };
        switch (match) {
        case Body:
        case Layer:
            set[match] = fields > 4;
            break;
        case NumberGeophones:
            set[match] = toInt32(second()) >= 1;
            break;
        case GeophoneSpacing:
            set[match] = std::fabs(second()) > 0;
            break;
        case Time:
            set[match] = fields > 3;
            break;
        case Gravity:
        case Magnetic:
            set[match] = stationKind(line) != 0;
            break;
        default:
            set[match] = true;
            break;
        }
    }

    int32_t kinds() const
    {
        const bool spread = set[GeophoneSpacing] && set[NumberGeophones] && set[ShotOffset];
        int32_t result = 0;
        if (set[Layer] && spread)
            result += 1;
        if (set[Time] && spread)
            result += 2;
        // A model saved without bodies has no body line; its profile azimuth, which only this
        // program's models hold, tells it from another program's section.
        if (set[LeftEdge] && set[RightEdge] && set[Bottom] && (set[Body] || set[ProfileAzimuth]))
            result += 4;
        if (set[Gravity])
            result += 8;
        if (set[Magnetic])
            result += 16;
        return result;
    }
};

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

int32_t fileType(const QString& path, const std::function<bool(int32_t found)>& settled)
{
    const qint64 size = QFileInfo(path).size();
    qint64 bytes = 0;
    // Line by line: the classifier keeps nothing of a line once it has looked at it.
    Flags flags;
    const bool read = forEachTextLineBatch(path, [&](const std::vector<std::string_view>& lines) {
        for (const std::string_view line : lines) {
            bytes += static_cast<qint64>(line.size()) + 1;
            flags.take(line);
        }
        if (settled && settled(flags.kinds()))
            return false;
        LongWork::step(std::min(bytes, size), size);
        return true;
    });
    return read ? flags.kinds() : -2;
}

int32_t fileTypeOfHead(const QString& path, qint64 head, bool& whole)
{
    Flags flags;
    const bool read = forEachHeadLine(
        path, head,
        [&flags](std::string_view line) {
            flags.take(line);
            return true;
        },
        &whole);
    return read ? flags.kinds() : -2;
}

} // namespace veltrano::Utilities
