// A cell's paint measures each new text once: the widths a list has measured are kept, per font,
// and a list that measures a text again draws exactly as one that had it kept.
#include "ListTestSupport.h"

#include "platform/ListDelegate.h"
#include "platform/ListTextWidths.h"

#include <QFont>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace veltrano {
namespace {

using test::ListWindow;

QImage render(EditableList& list)
{
    return list.viewport()->grab().toImage();
}

// The texts measured through the font's metrics while the list paints itself whole: those its
// widths keep after the paint that they did not keep before (no test here measures more texts
// than are kept).
uint64_t measuredByPaint(EditableList& list)
{
    const auto* delegate = dynamic_cast<const ListDelegate*>(list.itemDelegate());
    EXPECT_TRUE(delegate);
    if (!delegate)
        return 0;
    const int before = delegate->textWidths().keptTexts();
    render(list);
    return static_cast<uint64_t>(delegate->textWidths().keptTexts() - before);
}

// Column 0 decimal-aligned, column 1 of other text, column 2 of numbers.
void numbersLayout(ListWindow& w)
{
    w.list->setColumnWidths(QStringLiteral("40%,20%,40%"));
    w.list->setColumnAlignment(0, EditableList::Alignment::Decimal);
    w.list->setColumnAlignmentOffset(0, -30);
    w.list->setColumnHoldsNumbers(2, true);
}

} // namespace

TEST(ListTextWidths, AnAdvanceIsTheFontMetricsOwnForEveryFont)
{
    QFont bold;
    bold.setBold(true);
    QFont large;
    large.setPointSize(large.pointSize() * 2);
    const QString texts[] = {QStringLiteral("-1234.75"), QStringLiteral("0.5"), QStringLiteral("ID"), QString(),
        QStringLiteral("1.03E-5"), QStringLiteral("AVAV")};
    ListFontWidths widths;
    for (int round = 0; round < 2; ++round) {
        for (const QFont& font : {QFont(), bold, large}) {
            const QFontMetrics metrics(font);
            for (const QString& text : texts)
                EXPECT_EQ(widths.of(font, 96).advance(text), metrics.horizontalAdvance(text))
                    << text.toStdString() << " in round " << round;
        }
    }
}

// A font's widths keep the texts measured last: once more texts than are kept were measured,
// the latest are still known, the first ones measured again.
TEST(ListTextWidths, TheLastTextsMeasuredAreKept)
{
    ListFontWidths widths;
    const ListTextWidths& font = widths.of(QFont(), 96);
    const int texts = ListTextWidths::kKeptTexts + 10;
    int unlike = 0; // texts after whose measurement the widths kept are not as they should be
    for (int i = 0; i < texts; ++i) {
        font.advance(QString::number(i));
        if (!font.keeps(QString::number(i)) || font.keptTexts() != std::min(i + 1, ListTextWidths::kKeptTexts))
            ++unlike;
    }
    EXPECT_EQ(unlike, 0) << "each new text is measured and kept, up to the texts kept";
    int notKept = 0;
    for (int i = texts - 100; i < texts; ++i) {
        notKept += font.keeps(QString::number(i)) ? 0 : 1;
        font.advance(QString::number(i));
    }
    EXPECT_EQ(notKept, 0) << "the latest texts are kept";
    EXPECT_EQ(font.keptTexts(), ListTextWidths::kKeptTexts);
    EXPECT_FALSE(font.keeps(QStringLiteral("0"))) << "the first ones are not";
    font.advance(QStringLiteral("0"));
    EXPECT_TRUE(font.keeps(QStringLiteral("0")));
}

TEST(ListTextWidths, APaintMeasuresOnlyTheTextsNotMeasuredBefore)
{
    ListWindow w(4);
    numbersLayout(w);
    const QStringList decimals{QStringLiteral("1.25"), QStringLiteral("-12.5"), QStringLiteral("300"),
        QStringLiteral("4.5")};
    for (int row = 0; row < 4; ++row) {
        w.list->setCell(row, 0, decimals.at(row));
        w.list->setCell(row, 2, QStringLiteral("%1.5").arg(row));
    }
    ASSERT_LT(w.list->visualRect(w.list->model()->index(3, 0)).bottom(), w.list->viewport()->height())
        << "every row is in sight";
    EXPECT_GT(measuredByPaint(*w.list), 0u) << "the first paint measures its texts";

    struct Case {
        const char* name;
        int row;
        int column;
        QString text;
        uint64_t measured;
    };
    const Case cases[] = {
        {"nothing changed", 0, 1, QStringLiteral("body 1"), 0},
        {"a cell of other text", 0, 1, QStringLiteral("another body"), 0},
        {"a number, new", 1, 2, QStringLiteral("77.25"), 1},
        {"a number shown before", 1, 2, QStringLiteral("1.5"), 0},
        {"a decimal number, its fraction known", 0, 0, QStringLiteral("66.5"), 2},
        {"a decimal number, its integer part known", 0, 0, QStringLiteral("66.125"), 2},
        {"a decimal number, all of it new", 0, 0, QStringLiteral("-8.0625"), 3},
        {"a decimal number shown before", 0, 0, QStringLiteral("1.25"), 0},
        {"a whole number, new", 2, 0, QStringLiteral("512"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.list->setCell(c.row, c.column, c.text);
        EXPECT_EQ(measuredByPaint(*w.list), c.measured);
        EXPECT_EQ(measuredByPaint(*w.list), 0u) << "painted again";
    }
    // Widths are kept per font: a cell in bold is measured in bold.
    w.list->setCellBold(1, 2, true);
    EXPECT_EQ(measuredByPaint(*w.list), 1u);
}

TEST(ListTextWidths, AListDrawsAlikeWithItsWidthsKeptAndMeasuredAfresh)
{
    // The same cells drawn by a list that measured other fonts and texts before, and by a
    // new one: pixel for pixel alike.
    QFont large;
    large.setPointSize(large.pointSize() * 3 / 2);
    QFont narrow;
    narrow.setPointSize(std::max(6, narrow.pointSize() * 2 / 3));
    struct Case {
        const char* name;
        QFont listFont;
        bool boldRow; // row 1 bold
        bool italicRow; // row 2 italic
        QStringList decimals; // column 0, rows 0..2
        QStringList numbers; // column 2
    };
    const QStringList shortOnes{QStringLiteral("1.25"), QStringLiteral("-12.5"), QStringLiteral("300")};
    const QStringList longOnes{QStringLiteral("-123456789.123456"), QStringLiteral("1.0303030303E-15"),
        QStringLiteral("98765432109876")};
    const Case cases[] = {
        {"the list's font", QFont(), false, false, shortOnes, shortOnes},
        {"bold and italic rows", QFont(), true, true, shortOnes, shortOnes},
        {"numbers cut to fit", QFont(), true, false, longOnes, longOnes},
        {"a larger font", large, false, true, shortOnes, longOnes},
        {"a larger font, numbers cut", large, true, true, longOnes, shortOnes},
        {"a smaller font", narrow, false, false, longOnes, shortOnes},
        {"back to the list's font", QFont(), false, false, longOnes, longOnes},
    };
    ListWindow kept(3);
    numbersLayout(kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListWindow fresh(3);
        numbersLayout(fresh);
        for (ListWindow* w : {&kept, &fresh}) {
            w->list->setFont(c.listFont);
            for (int row = 0; row < 3; ++row) {
                w->list->setCell(row, 0, c.decimals.at(row));
                w->list->setCell(row, 2, c.numbers.at(row));
                for (int column = 0; column < w->list->ColumnCount(); ++column)
                    w->list->setCellBold(row, column, row == 1 && c.boldRow);
                w->list->setRowItalic(row, row == 2 && c.italicRow);
            }
        }
        const QImage byKept = render(*kept.list);
        const QImage byFresh = render(*fresh.list);
        ASSERT_EQ(byKept.size(), byFresh.size());
        EXPECT_TRUE(byKept == byFresh);
    }
}

} // namespace veltrano
