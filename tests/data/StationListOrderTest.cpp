// The station list of both windows sorted by a click on a heading and copied by Edit > Copy
// Data, over a table of stations such as a file brings: missing values, stations without a
// position, ties, negatives, values the cells round alike, very small and very large numbers,
// the error column, metres and kilometres.
#include "data/StationWindowFixture.h"

#include "common/Settings.h"

#include "model/NumberText.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// A station as its file line gives it: x, z, the observed value and its error.
struct Row {
    const char* x;
    const char* z;
    const char* observed;
    const char* error;
};

// Rows 1 and 2 show alike at three digits but are stored the other way round; rows 2 and 4 stand
// at one place; row 5 has no position; -9999 is a missing value.
constexpr Row kTable[] = {
    {"0", "0", "1.2344", "0.5"},
    {"10", "0", "1.2341", "-0.25"},
    {"-20.5", "5", "-7.25", "0"},
    {"10", "0", "-9999", "0.1"},
    {"-9999", "-9999", "3", "2"},
    {"1e-9", "0.001", "0", "1e-9"},
    {"123456789", "-3", "1e21", "1e-7"},
    {"-1475", "12.3456", "0.123456", "5"},
    {"2.5e-5", "0.5", "-0.0001234", "-9999"},
    {"3", "2", "1.235", "7"},
    {"-0", "-0", "-0", "-0"},
    {"7.77777", "2", "5", "0.333333333"},
    {"-3", "1.5", "-1.2344", "0.5"},
    {"40", "-2.25", "4.99999", "1e-300"},
};

// The gravity data file of the table: x, z, observed and error.
QByteArray gravityFile()
{
    QByteArray text = "NumberMeasurements," + QByteArray::number(std::size(kTable)) + "\n";
    for (const Row& r : kTable)
        text += QByteArray("Gravity,") + r.x + "," + r.z + "," + r.observed + "," + r.error + "\n";
    return text;
}

// The magnetic data file of the table: the observed value is the total field, the horizontal
// and vertical fields are made of it; the errors alike.
QByteArray magneticFile()
{
    QByteArray text = "NumberMeasurements," + QByteArray::number(std::size(kTable)) + "\n";
    for (const Row& r : kTable)
        text += QByteArray("Magnetic,") + r.x + "," + r.z + "," + r.observed + ",2," + r.observed + "," + r.error
            + ",0.5," + r.error + "\n";
    return text;
}

// The copied text as the file holds it, but that a Calculated value (the last cell of a row) may
// differ from the file's in its last digits: what the anomaly formulas give there follows the
// machine's maths library, while everything else the copy writes is the program's own.
::testing::AssertionResult sameCopy(const QString& copied, const QString& expected)
{
    if (copied == expected)
        return ::testing::AssertionSuccess();
    const QStringList got = copied.split('\n');
    const QStringList want = expected.split('\n');
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " lines, not " << want.size() << ":\n"
                                             << copied.toStdString();
    for (qsizetype i = 0; i < got.size(); ++i) {
        const QStringList a = got[i].split('\t');
        const QStringList b = want[i].split('\t');
        const auto line = [&] {
            return ::testing::AssertionFailure() << "line " << i + 1 << ": \"" << got[i].toStdString() << "\", not \""
                                                 << want[i].toStdString() << '"';
        };
        if (a.size() != b.size() || a.mid(0, a.size() - 1) != b.mid(0, b.size() - 1))
            return line();
        if (a.back() == b.back())
            continue;
        bool readA = false;
        bool readB = false;
        const double x = a.back().toDouble(&readA);
        const double y = b.back().toDouble(&readB);
        if (!readA || !readB || !(std::abs(x - y) <= 1e-13 * std::max(std::abs(x), std::abs(y))))
            return line();
    }
    return ::testing::AssertionSuccess();
}

template <class Kind>
class StationListOrder : public StationWindowFixture<Kind> {
protected:
    void SetUp() override
    {
        StationWindowFixture<Kind>::SetUp();
        this->settings.significantDigits = 3;
        this->settings.useErrorBars = true;
        this->seeBodies();
        this->buriedBlock(2);
        this->openWindow();
        const QString path = dir.filePath("stations.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(std::is_same_v<Kind, GravityWindow> ? gravityFile() : magneticFile());
        f.close();
        this->w->OpenData(path);
        ASSERT_EQ(this->list().ListCount(), static_cast<int>(std::size(kTable)));
        ASSERT_EQ(this->list().ColumnCount(), 6) << "the error column is shown";
    }
    void seeBodies() { Kind::seeBodies(*this->m); }

    // Clicks column c's heading: the rows stand as a stable sort of the rows before the click by
    // the numbers their cells in c read as gives them, in the direction the heading then shows.
    void expectSortedByShownNumbers(int c)
    {
        std::vector<std::pair<double, QString>> before;
        for (int row = 0; row < this->list().ListCount(); ++row)
            before.emplace_back(Val(this->cell(row, c).toStdString()), this->cell(row, 0));
        this->clickHeading(c);
        const bool descending = this->list().horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
        std::stable_sort(before.begin(), before.end(),
            [descending](const auto& a, const auto& b) { return descending ? a.first > b.first : a.first < b.first; });
        QStringList expected;
        for (const auto& [number, id] : before)
            expected << id;
        EXPECT_EQ(this->column(0), expected) << "column " << c;
    }

    QString copied()
    {
        this->w->copyData();
        return QGuiApplication::clipboard()->text();
    }
    static QString expectedCopy(const char* name)
    {
        QFile f(QStringLiteral(VELTRANO_TEST_DATA "/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(no file %1)").arg(name);
    }
    static const char* prefix() { return std::is_same_v<Kind, GravityWindow> ? "gravity" : "magnetic"; }

    QTemporaryDir dir;
};
TYPED_TEST_SUITE(StationListOrder, StationWindows, StationWindowNames);

} // namespace

// Every column sorts by the number its cells show, both ways, ties keeping their order: values
// that show alike stay as they stood, however they are stored; an empty cell (no value, no
// position, an error the gravity window does not show) and text that is no number sort as 0.
TYPED_TEST(StationListOrder, AClickOnAHeadingSortsByTheNumbersTheCellsShow)
{
    // A cell holding a text of its own sorts by that text.
    this->list().setCell(6, 3, QStringLiteral("12abc"));
    for (int c : {3, 1, 2, 4, 5, 0, 3, 3, 4, 4, 5, 5, 1, 1})
        this->expectSortedByShownNumbers(c);
    this->m->changeTokm();
    for (int c : {1, 1, 2, 2, 5})
        this->expectSortedByShownNumbers(c);
    // Rows 1 and 2 show alike: they keep the order they had.
    this->clickHeading(0);
    if (this->list().horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder)
        this->clickHeading(0);
    this->clickHeading(3);
    const QStringList ids = this->column(0);
    EXPECT_LT(ids.indexOf("1"), ids.indexOf("2")) << "1.2344 and 1.2341 both show 1.23";
}

// Copy Data writes each stored value as the shortest text that reads back to it (a position in
// kilometres: that gives the stored metres typed back), an empty cell as nothing, a cell's own
// text by the stored value; the texts are those the program always wrote.
TYPED_TEST(StationListOrder, CopyDataWritesTheStoredValuesAsEver)
{
    this->list().setCell(6, 3, QStringLiteral("12abc"));
    this->clickHeading(3);
    const QString metres = this->copied();
    this->m->changeTokm();
    const QString km = this->copied();
    this->settings.significantDigits = 0;
    const QString noDigits = this->copied();
    EXPECT_TRUE(sameCopy(metres, this->expectedCopy((std::string(this->prefix()) + "_list_copied_in_metres.txt").c_str())));
    EXPECT_TRUE(sameCopy(km, this->expectedCopy((std::string(this->prefix()) + "_list_copied_in_km.txt").c_str())));
    EXPECT_TRUE(sameCopy(noDigits, this->expectedCopy((std::string(this->prefix()) + "_list_copied_without_digits.txt").c_str())));
}
