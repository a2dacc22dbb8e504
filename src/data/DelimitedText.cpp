// The delimiter rules and the columns of a delimited line.
#include "data/DelimitedText.h"

#include "model/NumberText.h"

namespace veltrano {

QString delimiterFromEntry(const QString& entry)
{
    if (entry.isEmpty() || entry.compare(QStringLiteral("\\t"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\t");
    return entry;
}

std::vector<std::string_view> splitDelimited(std::string_view line, std::string_view delimiter)
{
    std::vector<std::string_view> fields;
    if (delimiter.empty()) {
        fields.push_back(line);
        return fields;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(delimiter, start);
        if (at == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, at - start));
        start = at + delimiter.size();
    }
}

double columnValue(const std::vector<std::string_view>& fields, int32_t column)
{
    if (column < 1 || static_cast<std::size_t>(column) > fields.size())
        return 0;
    return Val(fields[static_cast<std::size_t>(column) - 1]);
}

std::size_t firstLineAfterSkip(std::size_t lineCount, int32_t skip)
{
    if (skip <= 0)
        return 0;
    const auto wanted = static_cast<std::size_t>(skip);
    return wanted < lineCount ? wanted : lineCount;
}

StationPosition positionFromColumns(double xValue, double zValue, double distanceFactor, double elevationFactor)
{
    if (xValue == -9999 && zValue == -9999)
        return {-9999, -9999};
    return {distanceFactor * xValue, elevationFactor * -zValue};
}

} // namespace veltrano
