#include "platform/ListPlainCell.h"

#include "platform/PixelChecks.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

namespace veltrano {

bool isPlainCell(const QStyleOptionViewItem& option, const QStyle& style)
{
    // Only styles that leave the item's drawing to Qt's common style: the list's tests draw
    // cells both ways in each of them and compare the pixels.
    const char* name = style.metaObject()->className();
    if (std::strcmp(name, "QFusionStyle") != 0 && std::strcmp(name, "QWindowsStyle") != 0)
        return false;
    constexpr auto drawnBeside = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
        | QStyleOptionViewItem::WrapText;
    if ((option.features & drawnBeside) || !option.icon.isNull())
        return false;
    if (option.state & (QStyle::State_Editing | QStyle::State_HasFocus))
        return false;
    // Otherwise the text's rectangle is the text's own size, not the cell.
    return option.showDecorationSelected && plainCellsMatch(style, option.widget);
}

namespace {

// A new layout of `laid.text` in its font, direction and alignment, not wrapped.
QTextLayout& newLayout(PlainCellLayouts::Laid& laid)
{
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(static_cast<Qt::LayoutDirection>(laid.direction));
    textOption.setAlignment(static_cast<Qt::Alignment>(laid.alignment));
    laid.layout = std::make_unique<QTextLayout>(laid.text, laid.font);
    QTextLayout& layout = *laid.layout;
    layout.setTextOption(textOption);
    // The glyphs shaped for the line are kept for drawing it, not shaped again.
    layout.setCacheEnabled(true);
    return layout;
}

// Lays `laid.text` out as the style lays it out: one line as wide as the text rectangle, placed
// by the alignment.
void layOut(PlainCellLayouts::Laid& laid)
{
    QTextLayout& layout = newLayout(laid);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    bool oneLine = line.isValid();
    if (oneLine) {
        line.setLineWidth(laid.width);
        line.setPosition(QPointF(0, 0));
        oneLine = !layout.createLine().isValid();
    }
    layout.endLayout();
    laid.fits = oneLine && line.naturalTextWidth() <= laid.width;
    laid.box = laid.fits ? layout.boundingRect().size().toSize() : QSize();
}

PlainCellLayouts::Laid laidFor(const QStyleOptionViewItem& option, int width)
{
    PlainCellLayouts::Laid laid;
    laid.text = option.text;
    laid.font = option.font;
    laid.dpi = option.widget ? option.widget->logicalDpiY() : 0;
    laid.width = width;
    laid.alignment = static_cast<int>(QStyle::visualAlignment(option.direction, option.displayAlignment));
    laid.direction = static_cast<int>(option.direction);
    return laid;
}

// Lays `laid.text` out as QPainter::drawText lays out one line from its left end.
void layOutLine(PlainCellLayouts::Laid& laid)
{
    QTextLayout& layout = newLayout(laid);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // A text the line does not hold whole (a line break in it) is left to drawText.
    laid.fits = line.isValid() && line.textLength() == laid.text.size();
}

} // namespace

const PlainCellLayouts::Laid& PlainCellLayouts::keptOr(Laid wanted, void (*layOut)(Laid&))
{
    Of key = wanted;
    if (const Laid* kept = kept_.object(key))
        return *kept;
    layOut(wanted);
    auto* laid = new Laid(std::move(wanted));
    kept_.insert(std::move(key), laid);
    return *laid;
}

const PlainCellLayouts::Laid& PlainCellLayouts::laidOut(const QStyleOptionViewItem& option, int width)
{
    return keptOr(laidFor(option, width), layOut);
}

const PlainCellLayouts::Laid& PlainCellLayouts::lineOf(
    const QString& text, const QFont& font, const QPaintDevice* device, Qt::LayoutDirection direction)
{
    // A line with no width of its own: it is as long as its text.
    constexpr int unbounded = -1;
    Laid wanted;
    wanted.text = text;
    wanted.font = device ? QFont(font, device) : font;
    wanted.dpi = device ? device->logicalDpiY() : 0;
    wanted.width = unbounded;
    wanted.alignment = static_cast<int>(Qt::AlignLeft | Qt::AlignAbsolute);
    wanted.direction = static_cast<int>(direction);
    return keptOr(std::move(wanted), layOutLine);
}

bool drawPlainCell(QPainter& painter, const QStyleOptionViewItem& option, const QStyle& style, PlainCellLayouts* kept)
{
    const QWidget* widget = option.widget;
    // The text is laid out as the style lays it out: one line as wide as the cell less a
    // margin on each side, placed by the alignment, the line's box centred as a whole rectangle.
    std::optional<PlainCellLayouts::Laid> own;
    const PlainCellLayouts::Laid* laid = nullptr;
    QPointF at;
    if (!option.text.isEmpty()) {
        const int margin = itemTextMargin(style, widget);
        const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
        if (kept) {
            laid = &kept->laidOut(option, textRect.width());
        } else {
            own.emplace(laidFor(option, textRect.width()));
            layOut(*own);
            laid = &*own;
        }
        // A text the style would elide or break is left to the style.
        if (!laid->fits)
            return false;
        const QRect box = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment, laid->box, textRect);
        at = QPointF(textRect.x(), box.top());
    }
    QTextLayout* layout = laid ? laid->layout.get() : nullptr;

    // The style's background of an item is its selection or its own brush: a cell with
    // neither has none.
    const bool background = (option.state & QStyle::State_Selected) || option.backgroundBrush.style() != Qt::NoBrush;
    if (!background && !layout)
        return true;
    painter.save();
    painter.setClipRect(option.rect, Qt::IntersectClip);
    if (background)
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, widget);
    if (layout) {
        painter.setPen(cellTextColour(option));
        layout->draw(&painter, at);
    }
    painter.restore();
    return true;
}

void drawTextLine(QPainter& painter, int x, int y, const QString& text, const QFont& font, PlainCellLayouts& kept)
{
    if (text.isEmpty())
        return;
    // A text with a tab or a line break in it is drawn by drawText itself.
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    const PlainCellLayouts::Laid* laid = plain ? &kept.lineOf(text, font, painter.device(), painter.layoutDirection()) : nullptr;
    if (!laid || !laid->fits) {
        painter.drawText(x, y, text);
        return;
    }
    // The line's top lies its ascent above the baseline.
    const QTextLayout& layout = *laid->layout;
    layout.draw(&painter, QPointF(x, y - layout.lineAt(0).ascent()));
}

int itemTextMargin(const QStyle& style, const QWidget* widget)
{
    return style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

QColor cellTextColour(const QStyleOptionViewItem& option)
{
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (option.state & QStyle::State_Active)                              ? QPalette::Normal
                                                                             : QPalette::Inactive;
    return option.palette.color(
        group, (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
}

namespace {

struct PlainCellsChecked {
    QPointer<QStyle> style;
    QFont font;
    uint64_t round = 0; // the round of the checks it was found in (pixelCheckRound)
    bool alike = false;
};
std::optional<PlainCellsChecked> plainCellsChecked;

// Cells of texts alone in each alignment, plain, selected and on a background of their own,
// drawn by the style and by drawPlainCell, and lines of text drawn by drawText and by
// drawTextLine: alike?
bool plainCellsDrawnAlike(const QStyle& style, const QWidget* widget, const QFont& font)
{
    const QString texts[] = {QStringLiteral("-1475.25"), QStringLiteral("1.02987E-5"), QStringLiteral("Block"),
        QStringLiteral("7")};
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
        Qt::AlignRight | Qt::AlignVCenter};
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    const std::pair<QStyle::State, QBrush> states[] = {
        {on, QBrush()}, {on | QStyle::State_Selected, QBrush()}, {on, QBrush(QColor(250, 230, 120))}};
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("1.02987E-5")) + 30;
    const int height = metrics.height() + 6;
    const int rows = static_cast<int>(std::size(texts) * std::size(states));
    QImage byStyle(QSize(width * static_cast<int>(std::size(alignments)), height * (rows + 2)),
        QImage::Format_ARGB32_Premultiplied);
    byStyle.fill(QColor(200, 210, 190));
    QImage byList = byStyle.copy();
    {
        QPainter p(&byStyle);
        QPainter q(&byList);
        int row = 0;
        for (const QString& text : texts)
            for (const auto& [state, background] : states) {
                for (std::size_t a = 0; a < std::size(alignments); ++a) {
                    QStyleOptionViewItem option;
                    if (widget)
                        option.initFrom(widget);
                    option.widget = widget;
                    option.state = state;
                    option.backgroundBrush = background;
                    option.font = font;
                    option.fontMetrics = metrics;
                    option.text = text;
                    option.features = QStyleOptionViewItem::HasDisplay;
                    option.displayAlignment = alignments[a];
                    option.showDecorationSelected = true;
                    option.rect = QRect(static_cast<int>(a) * width, row * height, width, height);
                    style.drawControl(QStyle::CE_ItemViewItem, &option, &p, widget);
                    if (!drawPlainCell(q, option, style))
                        style.drawControl(QStyle::CE_ItemViewItem, &option, &q, widget);
                }
                ++row;
            }
        PlainCellLayouts kept;
        for (QPainter* painter : {&p, &q}) {
            painter->setFont(font);
            painter->setPen(Qt::black);
        }
        for (std::size_t t = 0; t < std::size(texts); ++t) {
            const int x = 3 + static_cast<int>(t) * width / 2;
            const int y = (rows + 1) * height;
            p.drawText(x, y, texts[t]);
            drawTextLine(q, x, y, texts[t], font, kept);
        }
    }
    return pixelsAlike(PixelCheck::PlainCells, byStyle, byList);
}

} // namespace

bool plainCellsMatch(const QStyle& style, const QWidget* widget)
{
    const QFont font = widget ? widget->font() : QFont();
    const uint64_t round = pixelCheckRound(PixelCheck::PlainCells);
    if (!plainCellsChecked || plainCellsChecked->style != &style || plainCellsChecked->font != font
        || plainCellsChecked->round != round)
        plainCellsChecked
            = PlainCellsChecked{const_cast<QStyle*>(&style), font, round, plainCellsDrawnAlike(style, widget, font)};
    return plainCellsChecked->alike;
}

} // namespace veltrano
