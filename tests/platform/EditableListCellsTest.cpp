// Rows, cells, styles, widths and painting of the editable list.
#include "ListTestSupport.h"

#include "platform/ColumnWidths.h"
#include "platform/ListCell.h"
#include "platform/ListDelegate.h"

#include "model/NumberText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSignalSpy>

#include <gtest/gtest.h>


namespace veltrano {
namespace {

// Key k reads k squared plus an offset, counting how often it is asked.
struct Squares : CellSource {
    mutable int asked = 0;
    int offset = 0;
    bool gone = false;
    QString cellText(int32_t k) const override
    {
        ++asked;
        return gone ? QString() : QString::number(k * k + offset);
    }
};

using test::ListWindow;

TEST(EditableListCells, RowsCellsAndTagsStayTogether)
{
    EditableList list;
    list.setHeadings({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.Heading(1), QStringLiteral("B"));
    EXPECT_EQ(list.AddRow({QStringLiteral("a1"), QStringLiteral("b1")}), 0);
    EXPECT_EQ(list.AddRow({QStringLiteral("a2")}), 1);
    list.setRowTag(0, QStringLiteral("first"));
    list.setRowTag(1, 2);
    list.InsertRow(0, {QStringLiteral("a0"), QStringLiteral("b0")});
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("b1"));
    EXPECT_EQ(list.Cell(2, 1), QString());
    EXPECT_EQ(list.RowTag(1).toString(), QStringLiteral("first"));
    EXPECT_EQ(list.RowTag(2).toInt(), 2);
    EXPECT_FALSE(list.RowTag(0).isValid());
    list.RemoveRow(1);
    EXPECT_EQ(list.RowTag(1).toInt(), 2);
    // Outside the list: empty answers, ignored writes, no crash.
    EXPECT_EQ(list.Cell(-1, 0), QString());
    EXPECT_EQ(list.Cell(0, 7), QString());
    list.setCell(5, 0, QStringLiteral("x"));
    list.setRowItalic(9, true);
    list.RemoveRow(9);
    EXPECT_EQ(list.ListCount(), 2);
    // New columns get cells in every row.
    list.setColumnCount(3);
    list.setCellTag(1, 2, 7);
    EXPECT_EQ(list.CellTag(1, 2).toInt(), 7);
    list.DeleteAllRows();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(EditableListCells, TheFirstColumnsGenerationMovesWithRowsAndIdsOnly)
{
    EditableList list;
    list.setHeadings({QStringLiteral("ID"), QStringLiteral("Value")});
    list.setColumnSortDirection(0, EditableList::SortDirection::Ascending);
    for (const char* id : {"3", "1", "2"})
        list.AddRow({QString::fromLatin1(id)});
    quint64 seen = list.firstColumnGeneration();
    auto moved = [&] {
        const quint64 now = list.firstColumnGeneration();
        const bool changed = now != seen;
        seen = now;
        return changed;
    };
    list.setCell(0, 1, QStringLiteral("v"));
    list.showColumnFrom(1, {1, 2, 3}, std::make_shared<Squares>());
    EXPECT_FALSE(moved()) << "other columns leave it";
    list.Sort();
    EXPECT_FALSE(moved()) << "no sorted column yet";
    list.horizontalHeader()->sectionClicked(0);
    ASSERT_EQ(list.Cell(0, 0), QStringLiteral("1"));
    EXPECT_TRUE(moved()) << "sorted";
    list.setCell(0, 0, QStringLiteral("7"));
    EXPECT_TRUE(moved());
    {
        const QSignalBlocker quiet(list.model());
        list.setCell(1, 0, QStringLiteral("8"));
    }
    EXPECT_TRUE(moved()) << "an ID written with the notices off";
    list.InsertRow(0);
    EXPECT_TRUE(moved());
    list.RemoveRow(0);
    EXPECT_TRUE(moved());
    list.setListCount(3);
    EXPECT_TRUE(moved()) << "even when the count stays";
    list.model()->setData(list.model()->index(2, 0), QStringLiteral("9"));
    EXPECT_TRUE(moved()) << "through the model's own function";
}

TEST(EditableListCells, AColumnBoundToASourceShowsItsTextsWhenReadAndTellsTheViewOfTheRowsInSight)
{
    auto source = std::make_shared<Squares>();
    EditableList list;
    list.resize(300, 400);
    list.setHeadings({QStringLiteral("ID"), QStringLiteral("Value")});
    list.setListCount(3);
    list.setCell(0, 1, QStringLiteral("4"));
    list.setCellItalic(0, 1, true);
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    source->asked = 0;
    list.showColumnFrom(1, {2, 3, 5}, source);
    EXPECT_EQ(source->asked, 0) << "no text made before it is read";
    ASSERT_EQ(changed.count(), 3) << "one notice a cell";
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(changed.at(row).at(0).toModelIndex(), list.model()->index(row, 1));
        EXPECT_EQ(changed.at(row).at(1).toModelIndex(), list.model()->index(row, 1));
    }
    EXPECT_FALSE(list.model()->signalsBlocked());
    EXPECT_EQ(list.Cell(2, 1), QStringLiteral("25"));
    EXPECT_EQ(list.model()->index(1, 1).data(Qt::DisplayRole).toString(), QStringLiteral("9"));
    EXPECT_TRUE(list.CellItalic(0, 1)) << "the cell's style stays";

    // The cells follow the source: the same binding again only tells the view.
    source->offset = 1;
    changed.clear();
    list.showColumnFrom(1, {2, 3, 5}, source);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("5"));
    // They follow their rows when sorted (as texts here: "5", "26", "10").
    list.setColumnSortDirection(1, EditableList::SortDirection::Descending);
    list.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("26"));
    EXPECT_EQ(list.Cell(2, 1), QStringLiteral("10"));

    // A text written over a bound cell: the view is told, even when it is the text the
    // cell held before, and the next binding binds it again.
    changed.clear();
    list.setCell(2, 1, QStringLiteral("4"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.Cell(2, 1), QStringLiteral("4"));
    source->offset = 2;
    list.showColumnFrom(1, {5, 3, 2}, source);
    EXPECT_EQ(list.Cell(2, 1), QStringLiteral("6"));
    // Other keys, other texts.
    list.showColumnFrom(1, {1, 1, 1}, source);
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("3"));

    changed.clear();
    list.showColumnFrom(5, {1, 2, 3}, source);
    list.showColumnFrom(1, {1}, source);
    EXPECT_EQ(changed.count(), 0) << "no such column, or too few keys: nothing said";
    // The list may outlive the source's owner: the cells then read "".
    source->gone = true;
    EXPECT_EQ(list.Cell(0, 1), QString());
}

// The writes a station list makes over its bound cells: the text a cell shows leaves it
// bound, another text is its own until it is bound again, and a held cell keeps its text.
TEST(EditableListCells, ACellBoundAgainFollowsItsSourceAndAHeldCellKeepsItsText)
{
    auto source = std::make_shared<Squares>();
    EditableList list;
    list.setHeadings({QStringLiteral("ID"), QStringLiteral("A"), QStringLiteral("B")});
    list.setListCount(3);
    list.showColumnFrom(1, {1, 2, 3}, source);
    list.showColumnFrom(2, {1, 2, 3}, source);
    int32_t key = 0;
    list.setCell(0, 1, QStringLiteral("1"));
    ASSERT_TRUE(list.CellKey(0, 1, key)) << "the text it shows: still bound";
    EXPECT_EQ(key, 1);
    list.setCell(1, 1, QStringLiteral("x"));
    EXPECT_FALSE(list.CellKey(1, 1, key));
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    list.showCellFrom(1, 1, 2, source);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("4"));
    list.holdCellText(2, 2);
    source->offset = 1;
    EXPECT_EQ(list.Cell(2, 2), QStringLiteral("9")) << "held";
    EXPECT_EQ(list.Cell(2, 1), QStringLiteral("10")) << "bound";
    // A row shows one key: its cells bound with another keep their texts as their own.
    list.showCellFrom(0, 2, 5, source);
    EXPECT_EQ(list.Cell(0, 2), QStringLiteral("26"));
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("2"));
    EXPECT_FALSE(list.CellKey(0, 1, key));
    // A column shows one source: its cells bound to another keep their texts as their own.
    auto other = std::make_shared<Squares>();
    other->offset = 100;
    list.showCellFrom(1, 2, 2, other);
    EXPECT_EQ(list.columnSource(2), other);
    EXPECT_EQ(list.Cell(1, 2), QStringLiteral("104"));
    source->offset = 2;
    EXPECT_EQ(list.Cell(0, 2), QStringLiteral("26"));
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("2"));
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("6"));
}

TEST(EditableListCells, OnlyTheBoundRowsInSightAreToldAndTheOthersReadRightWhenScrolledTo)
{
    auto source = std::make_shared<Squares>();
    ListWindow w(0);
    w.list->setHeadings({QStringLiteral("ID"), QStringLiteral("Value")});
    w.list->setListCount(500);
    std::vector<int32_t> keys(500);
    for (int32_t row = 0; row < 500; ++row)
        keys[static_cast<std::size_t>(row)] = row;
    w.list->showColumnFrom(1, keys, source);
    QSignalSpy changed(w.list->model(), &QAbstractItemModel::dataChanged);
    source->offset = 7;
    w.list->showColumnFrom(1, keys, source);
    ASSERT_GT(changed.count(), 0);
    EXPECT_LT(changed.count(), 500);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), w.list->rowAt(0));
    w.list->scrollToBottom();
    EXPECT_EQ(w.list->model()->index(499, 1).data().toString(), QString::number(499 * 499 + 7));
    QImage seen(w.list->viewport()->size(), QImage::Format_ARGB32);
    w.list->viewport()->render(&seen);
    for (int32_t row = 0; row < 500; ++row)
        w.list->setCell(row, 1, QString::number(row * row + 7));
    QImage texts(w.list->viewport()->size(), QImage::Format_ARGB32);
    w.list->viewport()->render(&texts);
    EXPECT_EQ(seen, texts);
}

// Where a widget was painted, all paints together.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& w) { w.installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A station list after a recomputation: only the cells in sight whose text changed are
// painted again; a cell shows the same text as before without a paint.
TEST(EditableListCells, ABindingAgainPaintsOnlyTheCellsWhoseTextChanged)
{
    struct Texts : CellSource {
        std::vector<QString> texts;
        QString cellText(int32_t k) const override { return texts[static_cast<std::size_t>(k)]; }
    };
    auto source = std::make_shared<Texts>();
    std::vector<int32_t> keys;
    for (int32_t k = 0; k < 8; ++k) {
        keys.push_back(k);
        source->texts.push_back(QString::number(k * 1.5));
    }
    ListWindow w(0);
    w.list->setListCount(8);
    w.list->showColumnFrom(2, keys, source);
    // The window's first paints, its columns laid out, until nothing more is painted.
    for (int round = 0; round < 20; ++round) {
        PaintedRegion first(*w.list->viewport());
        settle();
        if (first.region.isEmpty())
            break;
    }
    const QModelIndex changing = w.list->model()->index(3, 2);
    struct Case {
        const char* name;
        QString text; // row 3's new text
        bool painted;
    };
    for (const Case& c : {Case{"the same texts", QStringLiteral("4.5"), false}, Case{"one text changed", QStringLiteral("4.6"), true},
             Case{"changed back", QStringLiteral("4.5"), true}, Case{"the same again", QStringLiteral("4.5"), false}}) {
        SCOPED_TRACE(c.name);
        source->texts[3] = c.text;
        PaintedRegion painted(*w.list->viewport());
        w.list->showColumnFrom(2, keys, source);
        settle();
        EXPECT_EQ(painted.region, c.painted ? QRegion(w.list->visualRect(changing)) : QRegion());
        EXPECT_EQ(w.list->Cell(3, 2), c.text);
    }
    // A row removed: the rows below move up and are painted with their texts.
    w.list->RemoveRow(0);
    settle();
    PaintedRegion painted(*w.list->viewport());
    w.list->showColumnFrom(2, {1, 2, 3, 4, 5, 6, 7}, source);
    settle();
    EXPECT_TRUE(painted.region.isEmpty()) << "the texts painted after the removal are shown";
    source->texts[4] = QStringLiteral("-1");
    w.list->showColumnFrom(2, {1, 2, 3, 4, 5, 6, 7}, source);
    settle();
    EXPECT_EQ(painted.region, QRegion(w.list->visualRect(w.list->model()->index(3, 2))));
}

// What the user sees: the source's texts in the painted list.
TEST(EditableListCells, BoundCellsShowTheirTextsOnTheScreen)
{
    ListWindow w(0);
    w.list->setHeadings({QStringLiteral("ID"), QStringLiteral("Value")});
    w.list->setListCount(2);
    w.list->showColumnFrom(1, {4, 7}, std::make_shared<Squares>());
    QImage bound(w.list->viewport()->size(), QImage::Format_ARGB32);
    w.list->viewport()->render(&bound);
    w.list->setCell(0, 1, QStringLiteral("16"));
    w.list->setCell(1, 1, QStringLiteral("49"));
    QImage texts(w.list->viewport()->size(), QImage::Format_ARGB32);
    w.list->viewport()->render(&texts);
    EXPECT_EQ(bound, texts);
    w.list->setCell(1, 1, QStringLiteral("48"));
    QImage other(w.list->viewport()->size(), QImage::Format_ARGB32);
    w.list->viewport()->render(&other);
    EXPECT_NE(bound, other);
}

TEST(EditableListCells, HeadingRowCanBeHidden)
{
    EditableList list;
    EXPECT_TRUE(list.HasHeading());
    list.setHasHeading(false);
    EXPECT_FALSE(list.HasHeading());
}

TEST(EditableListCells, StylesPerCellAndPerRow)
{
    EditableList list;
    list.setColumnCount(3);
    list.AddRow({QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b")});
    list.setRowItalic(0, true);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(list.CellItalic(0, c));
    list.setCellItalic(0, 0, false);
    EXPECT_FALSE(list.CellItalic(0, 0));
    EXPECT_TRUE(list.CellItalic(0, 1));
    list.setCellBold(0, 2, true);
    EXPECT_TRUE(list.CellBold(0, 2));
    EXPECT_TRUE(list.CellItalic(0, 2));
    EXPECT_FALSE(list.CellBold(0, 1));
    EXPECT_FALSE(list.CellTextColor(0, 1).isValid());
    for (int c = 0; c < 3; ++c)
        list.setCellTextColor(0, c, QColor(200, 0, 0));
    EXPECT_EQ(list.CellTextColor(0, 1), QColor(200, 0, 0));
    list.setCellTextColor(0, 1, QColor());
    EXPECT_FALSE(list.CellTextColor(0, 1).isValid());
}

TEST(EditableListCells, WidthTextIsAppliedAndFollowsResizes)
{
    ListWindow w;
    w.list->setColumnWidths(QStringLiteral("0,2*,50%"));
    EXPECT_EQ(w.list->ColumnWidths(), QStringLiteral("0,2*,50%"));
    auto check = [&] {
        const int total = w.list->viewport()->width();
        EXPECT_EQ(w.list->currentColumnWidths(), resolveColumnWidths(w.list->ColumnWidths(), 3, total));
        EXPECT_TRUE(w.list->isColumnHidden(0));
        EXPECT_EQ(w.list->currentColumnWidths()[0], 0);
    };
    check();
    // Rows are selected by clicks also while their first column is hidden.
    w.clickCell(1, 2);
    EXPECT_EQ(w.list->ListIndex(), 1);
    w.list->commitPendingEdit();
    w.window->resize(640, 300);
    QApplication::processEvents();
    check();
    // A column shows again when its width becomes non-zero.
    w.list->setColumnWidths(QStringLiteral("10%,*,*"));
    EXPECT_FALSE(w.list->isColumnHidden(0));
    EXPECT_GT(w.list->currentColumnWidths()[0], 0);
    // No text: equal shares.
    w.list->setColumnWidths(QString());
    const std::vector<int> widths = w.list->currentColumnWidths();
    EXPECT_LE(std::abs(widths[0] - widths[2]), 1);
}

TEST(EditableListCells, HidingTheEditedColumnCommitsItsEdit)
{
    ListWindow w;
    w.clickCell(0, 1);
    ListWindow::type(QStringLiteral("k"));
    w.take();
    w.list->setColumnWidths(QStringLiteral("*,0,*"));
    EXPECT_EQ(w.take().filter(QStringLiteral("CellLostFocus")), QStringList{"CellLostFocus 0 1 k"});
    EXPECT_FALSE(w.list->isEditing());
}

QImage render(EditableList* list)
{
    QApplication::processEvents();
    return list->viewport()->grab().toImage();
}

TEST(EditableListCells, OwnerPaintsCellBackgrounds)
{
    ListWindow w;
    w.list->setColumnWidths(QStringLiteral("20%,40%,40%"));
    const QColor swatch(10, 120, 240);
    const QColor pink(255, 192, 192);
    // Column 2 of every row shows a colour swatch (handled); rows 0 and 1 are pink
    // elsewhere (not handled, so the selection still shows).
    w.list->CellBackgroundPaint = [&](QPainter& g, int row, int column, const QSize& size) {
        if (column == 2) {
            g.fillRect(0, 0, size.width(), size.height(), swatch);
            return true;
        }
        if (row <= 1)
            g.fillRect(0, 0, size.width(), size.height(), pink);
        return false;
    };
    for (int r = 0; r < 3; ++r)
        w.list->setCell(r, 2, QString());
    w.list->setCell(0, 0, QString());
    w.list->setCell(1, 0, QString());
    w.list->setListIndex(1);
    w.field->setFocus();
    const QImage image = render(w.list);
    auto at = [&](int row, int column) {
        const QRect cell = w.list->visualRect(w.list->model()->index(row, column));
        return image.pixelColor(cell.left() + 3, cell.center().y());
    };
    EXPECT_EQ(at(0, 2), swatch);
    EXPECT_EQ(at(1, 2), swatch) << "a handled cell keeps its colour on the selected row";
    EXPECT_EQ(at(0, 0), pink);
    EXPECT_NE(at(1, 0), pink) << "the selection is drawn over an unhandled background";
    EXPECT_NE(at(2, 0), pink);
}

// A decimal-aligned number is never cut silently: at its decimal place when it fits there, else
// whole at the right edge when it fits the cell, else cut to fewer digits of the same magnitude.
TEST(EditableListCells, ANumberTooWideForItsPlaceIsMovedOrCutToFewerDigits)
{
    const QFont font;
    const ListTextWidths widths(font, 0);
    const QFontMetrics& metrics = widths.metrics();
    const QString number = QStringLiteral(".0600000");
    const int width = metrics.horizontalAdvance(number);
    int x = 0;
    EXPECT_EQ(decimalCellText(number, widths, 0, 400, -width - 5, x), number);
    EXPECT_EQ(x, 400 - width - 5) << "at its decimal place";
    EXPECT_EQ(decimalCellText(number, widths, 0, 400, -width / 2, x), number);
    EXPECT_EQ(x, 400 - width) << "whole, at the right edge";
    const QString shown = decimalCellText(number, widths, 400 - width / 2, 400, -width / 2, x);
    EXPECT_NE(shown, number);
    EXPECT_TRUE(shown.startsWith(".06")) << shown.toStdString();
    EXPECT_EQ(Val(shown.toStdString()), 0.06) << shown.toStdString();
    EXPECT_GE(x, 400 - width / 2);
    EXPECT_LE(x + metrics.horizontalAdvance(shown), 400);
    // A calculated value at six digits in a cell with room for three keeps its exponent.
    const QString small = QStringLiteral("1.02987E-5");
    const int room = metrics.horizontalAdvance(QStringLiteral("1.03E-5"));
    EXPECT_EQ(decimalCellText(small, widths, 400 - room, 400, -room, x), "1.03E-5");
    EXPECT_EQ(x, 400 - room);
    // Without room for one digit and its exponent, a mark that cannot be read as a number.
    const QString mark = decimalCellText(small, widths, 400 - room / 3, 400, -room, x);
    EXPECT_FALSE(mark.isEmpty());
    EXPECT_EQ(mark.count(QLatin1Char('#')), mark.size()) << mark.toStdString();
    // Text that is no number is still elided visibly.
    const QString words = QStringLiteral("no number here");
    EXPECT_TRUE(decimalCellText(words, widths, 0, metrics.horizontalAdvance(words) / 2, 0, x).endsWith(QChar(0x2026)));
}

TEST(EditableListCells, DecimalAlignmentLinesUpTheSeparators)
{
    const QFont font;
    const ListTextWidths widths(font, 0);
    const QFontMetrics& metrics = widths.metrics();
    const int right = 200;
    const int a = decimalTextLeft(QStringLiteral("12.5"), widths, right, -50);
    const int b = decimalTextLeft(QStringLiteral("-1234.75"), widths, right, -50);
    const int c = decimalTextLeft(QStringLiteral("7"), widths, right, -50);
    EXPECT_EQ(a + metrics.horizontalAdvance(QStringLiteral("12")), 150);
    EXPECT_EQ(b + metrics.horizontalAdvance(QStringLiteral("-1234")), 150);
    EXPECT_EQ(c + metrics.horizontalAdvance(QStringLiteral("7")), 150);

    // On screen the numbers' last integer digits end at the same x.
    ListWindow w;
    w.list->setColumnWidths(QStringLiteral("20%,20%,60%"));
    w.list->setColumnAlignment(2, EditableList::Alignment::Decimal);
    w.list->setColumnAlignmentOffset(2, -50);
    w.list->setCell(0, 2, QStringLiteral("8888.8"));
    w.list->setCell(1, 2, QStringLiteral("8.888"));
    w.list->setCell(2, 2, QString());
    const QImage image = render(w.list);
    auto rightmostInk = [&](int row, int limit) {
        const QRect cell = w.list->visualRect(w.list->model()->index(row, 2));
        int last = -1;
        for (int x = cell.left(); x < limit; ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    last = x;
        return last;
    };
    const QRect cell = w.list->visualRect(w.list->model()->index(0, 2));
    const int dotX = cell.left() + cell.width() - 50;
    const int dotWidth = metrics.horizontalAdvance(QLatin1Char('.'));
    const int first = rightmostInk(0, dotX);
    EXPECT_GT(first, dotX - 12);
    EXPECT_EQ(first, rightmostInk(1, dotX));
    EXPECT_GE(dotWidth, 1);
}

TEST(EditableListCells, SelectionChangesRaiseChange)
{
    ListWindow w;
    w.list->setListIndex(2);
    EXPECT_EQ(w.list->ListIndex(), 2);
    w.list->setListIndex(-1);
    EXPECT_EQ(w.list->ListIndex(), -1);
    w.list->setListIndex(7);
    EXPECT_EQ(w.take(), (QStringList{"Change 2", "Change -1"}));
}

// In a column of numbers that is not decimal-aligned (the station lists), a number too wide for its
// cell keeps its sign and exponent instead of ending in "..."; other columns are left to the style.
TEST(EditableListCells, ANumberTooWideForItsColumnKeepsItsExponent)
{
    ListWindow w;
    const QString number = QStringLiteral("1.02987E-5");
    w.list->setCell(0, 0, number);
    w.list->setCell(0, 1, number);
    w.list->setColumnHoldsNumbers(0, true);
    auto* delegate = dynamic_cast<ListDelegate*>(w.list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem opt;
    opt.font = w.list->font();
    opt.widget = w.list;
    opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.text = number;
    opt.rect = QRect(0, 0, QFontMetrics(opt.font).horizontalAdvance(number) * 4 / 5, 20);
    const QString shown = delegate->cellShown(opt, 0);
    EXPECT_NE(shown, number);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("E-5"))) << shown.toStdString();
    EXPECT_EQ(delegate->cellShown(opt, 1), number) << "a column of other text";
    opt.rect.setWidth(1000);
    EXPECT_EQ(delegate->cellShown(opt, 0), number) << "room enough";
}

// "1000000000000" for 1e12 and a row of "#" for 1e306 where "1.0000E+306" fits: a number whose
// fixed form is too wide for its cell shows in exponent form, with the significant digits its list
// writes numbers with, in a column of numbers and in a decimal-aligned one.
TEST(EditableListCells, ANumberTooWideForItsFixedFormShowsInExponentForm)
{
    ListWindow w;
    w.list->NumberDigits = [] { return 5; };
    w.list->setColumnHoldsNumbers(0, true);
    w.list->setColumnAlignment(1, EditableList::Alignment::Decimal);
    auto* delegate = dynamic_cast<ListDelegate*>(w.list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QFontMetrics metrics(w.list->font());
    const QString huge = QStringLiteral("10000") + QString(302, QLatin1Char('0'));
    const QString exponent = QStringLiteral("1.0000E+306");
    QStyleOptionViewItem opt;
    opt.font = w.list->font();
    opt.widget = w.list;
    opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.text = huge;
    opt.rect = QRect(0, 0, metrics.horizontalAdvance(exponent) + 40, 20);
    EXPECT_EQ(delegate->cellShown(opt, 0), exponent);
    w.list->setCell(0, 1, huge);
    int x = 0;
    EXPECT_EQ(delegate->decimalCellShown(w.list->model()->index(0, 1), opt.rect, opt.font, x), exponent);
    // With 3 digits, as the lists write 1e12.
    w.list->NumberDigits = [] { return 3; };
    opt.text = QStringLiteral("1000000000000");
    opt.rect.setWidth(metrics.horizontalAdvance(QStringLiteral("1.00E+12")) + 40);
    EXPECT_EQ(delegate->cellShown(opt, 0), "1.00E+12");
}

} // namespace
} // namespace veltrano
