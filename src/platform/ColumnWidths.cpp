/*
 * Turns a width text into pixel widths in two passes. Each entry is parsed into a kind and a
 * value; the first pass places pixel and percent columns and sums the shares, and the second
 * divides what is left among the share columns. For "50%,*,2*" at 301 pixels, the first column
 * gets 151, leaving 150, which splits into 50 and 100.
 */
#include "platform/ColumnWidths.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {

enum class Kind { Pixels, Percent, Shares };

struct Entry {
    Kind kind = Kind::Shares;
    double value = 1.0;
};

// Reads the leading number of `text` (digits with an optional fraction); false when
// the text does not start with one.
bool leadingNumber(const QString& text, double* value)
{
    int end = 0;
    bool digits = false;
    while (end < text.size() && text.at(end).isDigit()) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text.at(end) == QLatin1Char('.')) {
        ++end;
        while (end < text.size() && text.at(end).isDigit()) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return false;
    *value = text.left(end).toDouble();
    return std::isfinite(*value);
}

// Falls back to one share when no number leads the text. Only the last character decides the unit,
// so "12px" means 12 pixels.
Entry parseEntry(const QString& raw)
{
    QString text = raw.trimmed();
    Entry entry;
    if (text.isEmpty() || text == QLatin1String("*"))
        return entry;
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1);
    }
    double value = 0;
    if (!leadingNumber(text, &value))
        return entry;
    if (text.endsWith(QLatin1Char('%')))
        entry.kind = Kind::Percent;
    else if (text.endsWith(QLatin1Char('*')))
        entry.kind = Kind::Shares;
    else
        entry.kind = Kind::Pixels;
    entry.value = negative ? 0.0 : value;
    return entry;
}

} // namespace

std::vector<int> resolveColumnWidths(const QString& widths, int columns, int totalWidth)
{
    if (columns <= 0)
        return {};
    const int total = std::max(0, totalWidth);
    const QStringList parts = widths.trimmed().isEmpty() ? QStringList() : widths.split(QLatin1Char(','));
    std::vector<Entry> entries(static_cast<size_t>(columns));
    for (int c = 0; c < columns && c < parts.size(); ++c)
        entries[static_cast<size_t>(c)] = parseEntry(parts.at(c));

    std::vector<int> result(static_cast<size_t>(columns), 0);
    double fixed = 0;
    double shares = 0;
    // Cumulative rounding of the percentages too: percentages that add up to 100 take the whole
    // width, never a pixel more.
    double percent = 0;
    long percentPlaced = 0;
    for (size_t c = 0; c < entries.size(); ++c) {
        const Entry& e = entries[c];
        if (e.kind == Kind::Shares) {
            shares += e.value;
            continue;
        }
        if (e.kind == Kind::Percent) {
            percent += e.value;
            // Rounds the running end, not each width: "50%,50%" at 101 pixels ends at 51 and 101,
            // giving 51 and 50. The cap of 1.0e7 keeps huge values within the integer range.
            const long upTo = std::lround(std::min(total * percent / 100.0, 1.0e7));
            result[c] = static_cast<int>(std::max(0L, upTo - percentPlaced));
            percentPlaced = std::max(percentPlaced, upTo);
        } else {
            result[c] = static_cast<int>(std::lround(std::min(e.value, 1.0e7)));
        }
        fixed += result[c];
    }
    // Without shares there is nothing to divide by; columns given as "0*" keep their width of 0.
    if (shares <= 0)
        return result;
    // Cumulative rounding: the star columns add up to the rest exactly.
    const double rest = std::max(0.0, total - fixed);
    double cumulative = 0;
    long placed = 0;
    for (size_t c = 0; c < entries.size(); ++c) {
        if (entries[c].kind != Kind::Shares)
            continue;
        cumulative += entries[c].value;
        // Three equal shares of 100 pixels end at 33, 67 and 100, so the widths are 33, 34 and 33.
        const long upTo = std::lround(rest * cumulative / shares);
        result[c] = static_cast<int>(upTo - placed);
        placed = upTo;
    }
    return result;
}

} // namespace veltrano
