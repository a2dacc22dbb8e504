// The delimiter rules and the columns of a delimited line.
#include "data/DelimitedText.h"

#include "model/MissingValue.h"
#include "model/NumberText.h"

#include <cmath>

namespace veltrano {

QString delimiterFromEntry(const QString& entry)
{
    // The entry is two typed characters, a backslash and a t, not a tab character; \T counts as
    // well.
    if (entry.isEmpty() || entry.compare(QStringLiteral("\\t"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\t");
    return entry;
}

std::vector<std::string_view> splitDelimited(std::string_view line, std::string_view delimiter, std::size_t most)
{
    std::vector<std::string_view> fields;
    splitDelimited(line, delimiter, most, fields);
    return fields;
}

// The fields point into `line` and hold no text of their own, so the line's buffer must outlive
// them.
void splitDelimited(
    std::string_view line, std::string_view delimiter, std::size_t most, std::vector<std::string_view>& fields)
{
    fields.clear();
    if (most == 0)
        return;
    // An empty delimiter would be found at every start without moving it on, and the loop would
    // never end.
    if (delimiter.empty()) {
        fields.push_back(line);
        return;
    }
    // A delimiter of one character is looked for as a character.
    const auto find = [&](std::size_t from) {
        return delimiter.size() == 1 ? line.find(delimiter.front(), from) : line.find(delimiter, from);
    };
    std::size_t start = 0;
    for (;;) {
        if (fields.size() + 1 == most) {
            // With `most` 3, "a,b,c,d" gives a, b and c. When no delimiter follows, the count is
            // larger than the rest and substr stops at the line's end.
            fields.push_back(line.substr(start, find(start) - start));
            return;
        }
        const std::size_t at = find(start);
        if (at == std::string_view::npos) {
            // After a closing delimiter, `start` equals the line's length and this adds an empty
            // field.
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, at - start));
        start = at + delimiter.size();
    }
}

std::optional<StationPosition> positionFromColumns(
    double xValue, double zValue, double distanceFactor, double elevationFactor)
{
    // Tested before scaling, because a factor of 1000 would change the mark.
    if (isMissingValue(xValue) && isMissingValue(zValue))
        return StationPosition{kMissingValue, kMissingValue};
    // In kilometres, x 2.5 and elevation 0.3 become x 2500 and z -300.
    const StationPosition at{distanceFactor * xValue, elevationFactor * -zValue};
    if (!std::isfinite(at.x) || !std::isfinite(at.z))
        return std::nullopt;
    return at;
}

} // namespace veltrano
