// A cell of text alone drawn without the style's item drawing gives the style's pixels, cell by
// cell over a table of cases and for whole lists; every other cell is left to the style.
#include "ListTestSupport.h"

#include "platform/ListPlainCell.h"
#include "platform/PixelChecks.h"

#include <QApplication>
#include <QBrush>
#include <QFontMetricsF>
#include <QtMath>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace veltrano {
namespace {

using test::ListWindow;

constexpr QColor kUnder(200, 210, 190); // what lies under a cell before it is drawn

QImage blank(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUnder);
    return image;
}

struct Drawn {
    bool plain = false; // drawPlainCell drew the cell
    QImage byStyle;
    QImage byList;
};

// The cell `option` describes drawn by the style, and by drawPlainCell, in images of the
// same size; the cell lies a little inside them, so that any ink outside it shows.
Drawn drawBothWays(const QStyleOptionViewItem& option, const QStyle& style)
{
    const QSize size(option.rect.right() + 4, option.rect.bottom() + 4);
    Drawn drawn{false, blank(size), blank(size)};
    {
        QPainter p(&drawn.byStyle);
        style.drawControl(QStyle::CE_ItemViewItem, &option, &p, option.widget);
    }
    QPainter p(&drawn.byList);
    drawn.plain = drawPlainCell(p, option, style);
    return drawn;
}

struct Styled {
    const char* name;
    std::unique_ptr<QStyle> style;
};

std::vector<Styled> comparedStyles()
{
    std::vector<Styled> styles;
    for (const char* name : {"Fusion", "Windows"}) {
        std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(name)));
        if (style)
            styles.push_back(Styled{name, std::move(style)});
    }
    return styles;
}

struct Font {
    const char* name;
    QFont font;
};

// The fonts the cells are compared in: the list's own, bold, italic, larger and a small pixel size.
std::vector<Font> comparedFonts()
{
    QFont bold;
    bold.setBold(true);
    QFont italic;
    italic.setItalic(true);
    QFont large;
    large.setPointSizeF(13.5);
    QFont small;
    small.setPixelSize(9);
    return {{"default", QFont()}, {"bold", bold}, {"italic", italic}, {"large", large}, {"small", small}};
}

} // namespace

TEST(ListPlainCell, DrawsTheStylesPixelsForEveryPlainCell)
{
    std::vector<Styled> styles = comparedStyles();
    ASSERT_FALSE(styles.empty());
    QWidget owner; // what the cells belong to: its style and its being enabled
    const std::vector<Font> fonts = comparedFonts();
    struct State {
        const char* name;
        QStyle::State state;
        bool enabled; // the owner
        QBrush background = QBrush();
    };
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    const State states[] = {
        {"plain", on, true},
        {"selected", on | QStyle::State_Selected, true},
        {"inactive window", QStyle::State_Enabled, true},
        {"selected, inactive window", QStyle::State_Enabled | QStyle::State_Selected, true},
        {"disabled", QStyle::State_Active, false},
        {"selected, disabled", QStyle::State_Active | QStyle::State_Selected, false},
        {"current row, mouse over", on | QStyle::State_MouseOver, true},
        {"own background", on, true, QBrush(QColor(250, 230, 120))},
        {"own background, selected", on | QStyle::State_Selected, true, QBrush(QColor(250, 230, 120))},
        {"own pattern, inactive window", QStyle::State_Enabled, true, QBrush(QColor(90, 160, 220), Qt::Dense4Pattern)},
    };
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
        Qt::AlignRight | Qt::AlignVCenter};
    const QString texts[] = {QString(), QStringLiteral("-.00319"), QStringLiteral("1.02987E-5"),
        QStringLiteral("body 12 (g/cc)"), QStringLiteral("7")};
    const int heights[] = {11, 16, 17, 22, 29, 30};
    int plainCells = 0;
    for (const Styled& s : styles) {
        owner.setStyle(s.style.get());
        for (const Font& f : fonts)
            for (const State& st : states)
                for (const Qt::Alignment alignment : alignments)
                    for (const QString& text : texts)
                        for (const int height : heights)
                            for (const int slack : {0, 13})
                            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                                owner.setEnabled(st.enabled);
                                QStyleOptionViewItem option;
                                option.initFrom(&owner);
                                option.widget = &owner;
                                option.state = st.state;
                                option.backgroundBrush = st.background;
                                option.direction = direction;
                                option.font = f.font;
                                option.fontMetrics = QFontMetrics(f.font);
                                option.text = text;
                                option.features = text.isEmpty() ? QStyleOptionViewItem::None : QStyleOptionViewItem::HasDisplay;
                                option.displayAlignment = alignment;
                                option.showDecorationSelected = true;
                                // Just wide enough for the text and its margins, or wider.
                                const int margin = s.style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &owner) + 1;
                                const int width = qCeil(QFontMetricsF(f.font).horizontalAdvance(text)) + 2 * margin + slack;
                                option.rect = QRect(3, 2, width, height);
                                SCOPED_TRACE(testing::Message() << s.name << ", " << f.name << " font, " << st.name
                                                                << ", alignment " << int(alignment) << ", \""
                                                                << text.toStdString() << "\", height " << height
                                                                << ", slack " << slack
                                                                << (direction == Qt::RightToLeft ? ", right to left" : ""));
                                ASSERT_TRUE(isPlainCell(option, *s.style));
                                EXPECT_EQ(s.style->subElementRect(QStyle::SE_ItemViewItemText, &option, &owner), option.rect)
                                    << "a plain cell's text has the whole cell";
                                const Drawn drawn = drawBothWays(option, *s.style);
                                if (slack > 0) {
                                    ASSERT_TRUE(drawn.plain) << "the text fits its cell";
                                }
                                if (drawn.plain) {
                                    ++plainCells;
                                    ASSERT_EQ(drawn.byList, drawn.byStyle);
                                } else {
                                    ASSERT_EQ(drawn.byList, blank(drawn.byList.size())) << "nothing drawn";
                                }
                            }
    }
    owner.setStyle(nullptr);
    EXPECT_GT(plainCells, 0);
}

// A text that does not fit is elided by the style; a cell with a check box, an icon or a focus
// frame, a cell whose selection is its text's size, or a style not compared, is the style's.
TEST(ListPlainCell, LeavesEveryOtherCellToTheStyle)
{
    std::vector<Styled> styles = comparedStyles();
    ASSERT_FALSE(styles.empty());
    QWidget owner;
    owner.setStyle(styles.front().style.get());
    QStyleOptionViewItem plain;
    plain.initFrom(&owner);
    plain.widget = &owner;
    plain.state = QStyle::State_Enabled | QStyle::State_Active;
    plain.text = QStringLiteral("12.5");
    plain.features = QStyleOptionViewItem::HasDisplay;
    plain.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    plain.showDecorationSelected = true;
    plain.rect = QRect(3, 2, 60, 20);
    ASSERT_TRUE(isPlainCell(plain, *styles.front().style));

    QStyleOptionViewItem longText = plain;
    longText.text = QStringLiteral("a name far too long for a cell sixty pixels wide");
    const Drawn elided = drawBothWays(longText, *styles.front().style);
    EXPECT_FALSE(elided.plain);
    EXPECT_EQ(elided.byList, blank(elided.byList.size())) << "nothing drawn";

    QStyleOptionViewItem check = plain;
    check.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyleOptionViewItem icon = plain;
    icon.features |= QStyleOptionViewItem::HasDecoration;
    QStyleOptionViewItem wrapped = plain;
    wrapped.features |= QStyleOptionViewItem::WrapText;
    QStyleOptionViewItem focus = plain;
    focus.state |= QStyle::State_HasFocus;
    QStyleOptionViewItem editing = plain;
    editing.state |= QStyle::State_Editing;
    QStyleOptionViewItem textSized = plain;
    textSized.showDecorationSelected = false;
    for (const QStyleOptionViewItem* other : {&check, &icon, &wrapped, &focus, &editing, &textSized})
        EXPECT_FALSE(isPlainCell(*other, *styles.front().style));
    QProxyStyle proxy(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_FALSE(isPlainCell(plain, proxy));
    owner.setStyle(nullptr);
}

namespace {

// A list of every kind of cell: alignments, a decimal-aligned column, numbers, a check box, a
// bold and a coloured cell, empty cells, a text too long for its cell, the second row selected.
void fillEveryKindOfCell(EditableList& list)
{
    list.setHeadings({QStringLiteral("ID"), QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right"),
        QStringLiteral("Decimal"), QStringLiteral("Check")});
    list.setColumnAlignment(1, EditableList::Alignment::Left);
    list.setColumnAlignment(2, EditableList::Alignment::Center);
    list.setColumnAlignment(3, EditableList::Alignment::Right);
    list.setColumnAlignment(4, EditableList::Alignment::Decimal);
    list.setColumnAlignmentOffset(4, -20);
    list.setColumnHoldsNumbers(3, true);
    list.setColumnType(5, EditableList::Type::CheckBox);
    list.setColumnWidths(QStringLiteral("10%,25%,20%,15%,20%,10%"));
    list.setShowGrid(true);
    const QStringList texts{QStringLiteral("-.00319"), QStringLiteral("body 3"), QString(), QStringLiteral("1.02987E-5"),
        QStringLiteral("a name far too long for its cell, elided at its end"), QStringLiteral("2650")};
    for (int row = 0; row < 6; ++row) {
        list.AddRow({QString::number(row + 1), texts[row], texts[(row + 1) % 6], texts[(row + 2) % 6], texts[(row + 3) % 6]});
        list.setCellCheck(row, 5, row % 2 == 0);
    }
    list.setCellBold(2, 1, true);
    list.setCellItalic(3, 2, true);
    list.setCellTextColor(4, 3, QColor(200, 30, 30));
    list.setListIndex(1);
}

QImage grabList(EditableList& list)
{
    QApplication::processEvents();
    return list.viewport()->grab().toImage();
}

} // namespace

// A whole list looks the same drawn through the plain cells and drawn by the style alone (the
// same style behind a proxy, which the plain cells leave alone): active, inactive, disabled.
TEST(ListPlainCell, AWholeListLooksAsTheStyleDrawsIt)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    QProxyStyle* proxy = new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ListWindow w(0);
    fillEveryKindOfCell(*w.list);
    struct Case {
        const char* name;
        bool active;
        bool enabled;
    };
    for (const Case& c : {Case{"active", true, true}, Case{"inactive window", false, true}, Case{"disabled", true, false}}) {
        SCOPED_TRACE(c.name);
        QApplication::setActiveWindow(c.active ? w.window.get() : nullptr);
        w.list->setEnabled(c.enabled);
        w.list->setStyle(fusion.get());
        const QImage plain = grabList(*w.list);
        w.list->setStyle(proxy);
        const QImage byStyle = grabList(*w.list);
        EXPECT_EQ(plain, byStyle);
    }
    w.list->setStyle(nullptr);
    delete proxy;
}

// The list's own drawing of cells is checked against the style's once: where the check finds a
// pixel that differs, the style draws every cell (and drawText every decimal text).
TEST(ListPlainCell, TheStyleDrawsEveryCellWhereTheCheckFindsAPixelOtherwise)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    ListWindow w(0);
    fillEveryKindOfCell(*w.list);
    w.list->setStyle(fusion.get());
    QStyleOptionViewItem plain;
    plain.initFrom(w.list);
    plain.widget = w.list;
    plain.state = QStyle::State_Enabled | QStyle::State_Active;
    plain.text = QStringLiteral("12.5");
    plain.features = QStyleOptionViewItem::HasDisplay;
    plain.showDecorationSelected = true;
    plain.rect = QRect(3, 2, 60, 20);
    EXPECT_TRUE(plainCellsMatch(*fusion, w.list)) << "this Qt's styles draw the cells as the list does";
    EXPECT_TRUE(isPlainCell(plain, *fusion));
    const QImage drawn = grabList(*w.list);

    checkPixelsAgain(PixelCheck::PlainCells, [](QImage& byList) { byList.setPixel(0, 0, byList.pixel(0, 0) ^ 0xFFu); });
    EXPECT_FALSE(plainCellsMatch(*fusion, w.list));
    EXPECT_FALSE(isPlainCell(plain, *fusion));
    EXPECT_EQ(grabList(*w.list), drawn) << "the style's own drawing";

    checkPixelsAgain(PixelCheck::PlainCells);
    EXPECT_TRUE(isPlainCell(plain, *fusion));
    w.list->setStyle(nullptr);
}

// Layouts kept for the texts drawn lately: a cell drawn again is not laid out again, and one
// layout serves only the very text, font, width, alignment and direction it was made for.
TEST(ListPlainCell, ACellDrawnAgainTakesItsKeptLayoutAndTheStylesPixels)
{
    std::vector<Styled> styles = comparedStyles();
    ASSERT_FALSE(styles.empty());
    QWidget owner;
    owner.setStyle(styles.front().style.get());
    const QStyle& style = *styles.front().style;
    QFont bold;
    bold.setBold(true);
    QFont large;
    large.setPointSizeF(13.5);
    const QFont fonts[] = {QFont(), bold, large};
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter};
    const QString texts[] = {QStringLiteral("-.00319"), QStringLiteral("1.02987E-5"), QStringLiteral("7")};
    PlainCellLayouts kept;
    int drawnFromKept = 0;
    // Each cell's layout as its first drawing kept it, in the order the cells are drawn.
    std::vector<const QTextLayout*> layouts;
    std::size_t drawnCells = 0; // of the second round
    for (int round = 0; round < 2; ++round)
        for (const QFont& font : fonts)
            for (const Qt::Alignment alignment : alignments)
                for (const QString& text : texts)
                    for (const bool tight : {true, false})
                        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                            QStyleOptionViewItem option;
                            option.initFrom(&owner);
                            option.widget = &owner;
                            option.state = QStyle::State_Enabled | QStyle::State_Active;
                            option.direction = direction;
                            option.font = font;
                            option.fontMetrics = QFontMetrics(font);
                            option.text = text;
                            option.features = QStyleOptionViewItem::HasDisplay;
                            option.displayAlignment = alignment;
                            option.showDecorationSelected = true;
                            const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &owner) + 1;
                            // Just wide enough for the text in its font, or as wide in every font.
                            const int width = tight ? qCeil(QFontMetricsF(font).horizontalAdvance(text)) + 2 * margin : 160;
                            option.rect = QRect(3, 2, width, 20);
                            SCOPED_TRACE(testing::Message() << "round " << round << ", " << font.toString().toStdString()
                                                            << ", alignment " << int(alignment) << ", \"" << text.toStdString()
                                                            << "\", width " << width << ", direction " << int(direction));
                            const Drawn drawn = drawBothWays(option, style);
                            QImage byKept = blank(drawn.byStyle.size());
                            const int keptBefore = kept.size();
                            bool plain = false;
                            {
                                QPainter p(&byKept);
                                plain = drawPlainCell(p, option, style, &kept);
                            }
                            EXPECT_EQ(plain, drawn.plain);
                            // Laid out and kept the first time, taken from those kept the second.
                            EXPECT_EQ(kept.size(), keptBefore + (round == 0 ? 1 : 0));
                            const QTextLayout* layout = kept.laidOut(option, width - 2 * margin).layout.get();
                            EXPECT_EQ(kept.size(), keptBefore + (round == 0 ? 1 : 0)) << "the drawing's layout";
                            if (round == 0)
                                layouts.push_back(layout);
                            else
                                EXPECT_EQ(layout, layouts.at(drawnCells++)) << "not laid out again";
                            if (plain) {
                                ++drawnFromKept;
                                EXPECT_EQ(byKept, drawn.byStyle);
                            }
                        }
    owner.setStyle(nullptr);
    EXPECT_GT(drawnFromKept, 0);
}

// A decimal cell's text drawn from its kept layout gives drawText's pixels, in every font,
// place, colour and direction, whether its layout was just made or kept.
TEST(ListPlainCell, ATextLineDrawnFromItsKeptLayoutGivesDrawTextsPixels)
{
    const std::vector<Font> fonts = comparedFonts();
    const QString texts[] = {QStringLiteral("-.00319"), QStringLiteral("1.02987E-5"), QStringLiteral("#####"),
        QStringLiteral("-12345.6789"), QStringLiteral("7"), QStringLiteral("body 12 (g/cc)"), QStringLiteral("1\n2"),
        QStringLiteral("3\t4"), QStringLiteral("5") + QChar(QChar::LineSeparator) + QStringLiteral("6")};
    const QPoint places[] = {{0, 12}, {5, 20}, {17, 15}, {-4, 9}};
    const QColor colours[] = {Qt::black, QColor(255, 255, 255), QColor(40, 90, 200)};
    PlainCellLayouts kept;
    for (int round = 0; round < 2; ++round)
        for (const auto& [name, font] : fonts)
            for (const QString& text : texts)
                for (const QPoint& at : places)
                    for (const QColor& colour : colours)
                        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                            SCOPED_TRACE(testing::Message() << "round " << round << ", " << name << ", \""
                                                            << text.toStdString() << "\" at " << at.x() << ", "
                                                            << at.y() << ", direction " << int(direction));
                            QImage byPainter = blank(QSize(160, 30));
                            QImage byLayout = byPainter;
                            for (QImage* image : {&byPainter, &byLayout}) {
                                QPainter p(image);
                                p.setLayoutDirection(direction);
                                p.setClipRect(QRect(2, 1, 150, 26), Qt::IntersectClip);
                                p.setFont(font);
                                p.setPen(colour);
                                if (image == &byPainter)
                                    p.drawText(at.x(), at.y(), text);
                                else
                                    drawTextLine(p, at.x(), at.y(), text, font, kept);
                            }
                            ASSERT_EQ(byLayout, byPainter);
                        }
}

} // namespace veltrano
