// Copy Data's text of a station list: the headings, then every row's stored values, each the
// shortest text that reads back to it, fields joined by tabs.
#include "data/StationWindow.h"

#include "data/StationCells.h"
#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"

#include "model/FormatSignificant.h"
#include "model/NumberText.h"
#include "model/ThreadPool.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace veltrano {

// What Copy Data writes of a cell.
struct StationWindow::CopiedCell {
    enum class Kind : uint8_t {
        Nothing, // an empty cell
        Text,    // texts[index]: a cell's own text, as it shows
        Id,      // the station's number
        Value,   // a stored value (Str)
        X,       // a station's x in metres, written in the list's unit
        Z,       // a station's z (depth) in metres, written as an elevation in the list's unit
    };
    Kind kind = Kind::Nothing;
    double value = 0; // the number, or the index of the text
};

namespace {

// Appends what Copy Data writes of the cell; positions in a list of that unit.
void writeCopied(std::string& out, const StationWindow::CopiedCell& cell, const std::vector<QString>& texts, double unit)
{
    using Kind = StationWindow::CopiedCell::Kind;
    switch (cell.kind) {
    case Kind::Nothing:
        break;
    case Kind::Text:
        out += texts[static_cast<std::size_t>(cell.value)].toStdString();
        break;
    case Kind::Id: {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int32_t>(cell.value));
        out.append(digits, end.ptr);
        break;
    }
    case Kind::Value:
        out += Str(cell.value);
        break;
    case Kind::X:
        out += StrScaled(cell.value, unit);
        break;
    case Kind::Z:
        // Shown as an elevation: the depth's negative.
        out += StrScaled(cell.value, -unit);
        break;
    }
}

// The list's headings joined by tabs, the line ended; empty for a list without headings.
QString copiedHeadings(const EditableList& list)
{
    QString headings;
    if (!list.HasHeading())
        return headings;
    for (int c = 0; c < list.ColumnCount(); ++c)
        headings += (c > 0 ? QString(QChar(9)) : QString()) + list.Heading(c);
    return headings + QChar(10);
}

// The rows of Copy Data's text written in shares of kRowsAShare rows, each share's text alone
// and whether it is all ASCII.
class CopiedShares {
public:
    static constexpr int kRowsAShare = 512;

    explicit CopiedShares(int rows)
        : written_(static_cast<std::size_t>((rows + kRowsAShare - 1) / kRowsAShare))
        , ascii_(written_.size(), 1)
    {
    }

    // Writes rows first to last (exclusive), a block whose `cells` lie row by row, `columns` a
    // row, on all cores, a share of the rows each; `first` begins a share.
    void write(int first, int last, const std::vector<StationWindow::CopiedCell>& cells, std::size_t columns,
        const std::vector<QString>& texts, double unit)
    {
        const int firstShare = first / kRowsAShare;
        parallelFor(
            0, (last - first + kRowsAShare - 1) / kRowsAShare,
            [&](int32_t share) {
                const auto at = static_cast<std::size_t>(firstShare + share);
                std::string& out = written_[at];
                const int from = share * kRowsAShare;
                const int to = std::min(last - first, from + kRowsAShare);
                out.reserve(static_cast<std::size_t>(to - from) * columns * 20);
                for (int r = from; r < to; ++r) {
                    for (std::size_t c = 0; c < columns; ++c) {
                        if (c > 0)
                            out += '\t';
                        writeCopied(out, cells[static_cast<std::size_t>(r) * columns + c], texts, unit);
                    }
                    out += '\n';
                }
                ascii_[at] = std::all_of(out.begin(), out.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
            },
            1);
    }

    // `start`, then every share's text. The whole text is made once, at its length (a text this
    // long grown piece by piece, then joined, would take new memory three times over), each share
    // widened into its place.
    QString joined(const QString& start) const
    {
        const std::size_t shareCount = written_.size();
        std::vector<QString> decoded(shareCount);
        std::vector<qsizetype> offsets(shareCount + 1, start.size());
        for (std::size_t i = 0; i < shareCount; ++i) {
            if (!ascii_[i])
                decoded[i] = QString::fromStdString(written_[i]);
            offsets[i + 1] = offsets[i] + (ascii_[i] ? static_cast<qsizetype>(written_[i].size()) : decoded[i].size());
        }
        QString text(offsets[shareCount], Qt::Uninitialized);
        QChar* out = text.data();
        std::copy(start.constBegin(), start.constEnd(), out);
        parallelFor(
            0, static_cast<int32_t>(shareCount),
            [&](int32_t share) {
                const auto i = static_cast<std::size_t>(share);
                QChar* at = out + offsets[i];
                if (ascii_[i])
                    for (const char ch : written_[i])
                        *at++ = QChar(static_cast<char16_t>(static_cast<unsigned char>(ch)));
                else
                    std::copy(decoded[i].constBegin(), decoded[i].constEnd(), at);
            },
            1);
        return text;
    }

private:
    std::vector<std::string> written_;
    std::vector<uint8_t> ascii_;
};

} // namespace

StationWindow::CopiedCell StationWindow::copiedCell(
    int row, int column, int32_t k, const StationCells* cells, std::vector<QString>& texts) const
{
    using Kind = CopiedCell::Kind;
    const EditableList& list = *DataListBox();
    int32_t key = 0;
    if (cells && list.CellKey(row, column, key)) {
        // A cell that shows its station: empty where that shows nothing.
        const std::optional<double> shown = cells->value(key);
        if (!shown || (cells->formatted() && formatsNothing(saturated(*shown), settings().significantDigits)))
            return {};
        if (!cells->formatted())
            return {Kind::Id, static_cast<double>(key)};
    } else {
        const QString own = list.Cell(row, column);
        if (own.isEmpty())
            return {};
        if (column == 0) {
            texts.push_back(own);
            return {Kind::Text, static_cast<double>(texts.size() - 1)};
        }
    }
    if (column == 1)
        return {Kind::X, stations().x(k)};
    if (column == 2)
        return {Kind::Z, stations().z(k)};
    if (column == 3)
        return {Kind::Value, observedValue(k)};
    if (column == revTimeColumn)
        return {Kind::Value, shownCalculated(k)};
    if (column == 4)
        return {Kind::Value, errorValue(k)};
    texts.push_back(list.Cell(row, column));
    return {Kind::Text, static_cast<double>(texts.size() - 1)};
}

QString StationWindow::copyListBox(const QString& before) const
{
    const EditableList& list = *DataListBox();
    const int columns = list.ColumnCount();
    const QString start = before + copiedHeadings(list);
    if (columns < 1)
        return start;
    // The stored values, not the display rounded to the significant digits. A block of rows
    // at a time: what each of its cells copies is found here (a window may ask its controls
    // what it shows), its text written on all cores.
    const int rows = std::max(list.ListCount(), 0);
    const auto columnCount = static_cast<std::size_t>(columns);
    std::vector<const StationCells*> own(columnCount);
    for (int c = 0; c < columns; ++c)
        own[static_cast<std::size_t>(c)] = dynamic_cast<const StationCells*>(list.columnSource(c).get());
    const double unit = myModelTable ? myModelTable->document().units().distanceUnit : 1;
    constexpr int kRowsABlock = 32 * CopiedShares::kRowsAShare;
    CopiedShares shares(rows);
    std::vector<CopiedCell> cells;
    std::vector<QString> texts;
    for (int first = 0; first < rows; first += kRowsABlock) {
        const int last = std::min(rows, first + kRowsABlock);
        cells.assign(static_cast<std::size_t>(last - first) * columnCount, CopiedCell{});
        texts.clear();
        for (int row = first; row < last; ++row) {
            const int32_t k = stationOfRow(row);
            for (int c = 0; c < columns; ++c)
                cells[static_cast<std::size_t>(row - first) * columnCount + static_cast<std::size_t>(c)]
                    = copiedCell(row, c, k, own[static_cast<std::size_t>(c)], texts);
        }
        shares.write(first, last, cells, columnCount, texts, unit);
    }
    return shares.joined(start);
}

} // namespace veltrano
