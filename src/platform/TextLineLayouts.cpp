#include "platform/TextLineLayouts.h"

#include "platform/PixelChecks.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace veltrano {

namespace {

// Characters whose line drawText and a kept layout are known to shape alike: printable Latin-1,
// the soft hyphen (drawn or not by context) left out.
bool keptCharacters(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff && u != 0xad);
    });
}

// The line laid out as QPainter::drawText lays out one line from its left end; null when it
// does not come out as one line of the whole text.
std::unique_ptr<QTextLayout> laidOutLine(const QString& text, const QFont& font)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout->setTextOption(option);
    // The glyphs shaped for the line are kept for drawing it, not shaped again.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    const bool oneLine = line.isValid() && !layout->createLine().isValid();
    layout->endLayout();
    if (!oneLine || line.textLength() != text.size())
        return nullptr;
    return layout;
}

// The layout drawn with its baseline starting at `at`: the line's top lies its ascent above.
void drawLaidOut(QPainter& painter, const QTextLayout& layout, const QPointF& at)
{
    layout.draw(&painter, QPointF(at.x(), at.y() - layout.lineAt(0).ascent()));
}


struct TextLinesChecked {
    QFont font;
    int format = 0;
    int hints = 0;
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    bool alike = false;
};
std::vector<TextLinesChecked> textLinesChecked;
// Held while the checks are read or made: a canvas draws its labels on several threads at once.
std::mutex textLinesMutex;
// The round of the checks kept in textLinesChecked.
uint64_t textLinesRound = 0;

// A few lines drawn by drawText and from their kept layouts: alike?
bool textLinesDrawnAlike(const QFont& font, QImage::Format format, QPainter::RenderHints hints, const QTransform& turn)
{
    const QString texts[] = {QStringLiteral("0123456789"), QStringLiteral("-1.25E-3"), QStringLiteral("Gravity (mGal)"),
        QStringLiteral("Distance (km) \u00b5\u00b0 \u00c5\u00e9"), QStringLiteral("Body 12  W i l")};
    const QFontMetrics metrics(font);
    int longest = 0;
    for (const QString& text : texts)
        longest = std::max(longest, metrics.horizontalAdvance(text));
    const int side = 2 * (longest + metrics.height()) + 8;
    const int count = static_cast<int>(std::size(texts));
    QImage byText(side, side * count, format);
    if (byText.isNull())
        return false;
    byText.fill(Qt::white);
    QImage byLayout = byText.copy();
    {
        QPainter p(&byText);
        QPainter q(&byLayout);
        for (QPainter* painter : {&p, &q}) {
            painter->setRenderHints(~QPainter::RenderHints(), false);
            painter->setRenderHints(hints);
            painter->setFont(font);
            painter->setPen(Qt::black);
        }
        for (int t = 0; t < count; ++t) {
            const QTransform placed = turn * QTransform::fromTranslate(side / 2, side / 2 + t * side);
            p.setTransform(placed);
            q.setTransform(placed);
            const QPointF at(-longest / 2, 0);
            p.drawText(at, texts[t]);
            const std::unique_ptr<QTextLayout> layout = laidOutLine(texts[t], QFont(q.font(), q.device()));
            if (!layout)
                return false;
            drawLaidOut(q, *layout, at);
        }
    }
    return pixelsAlike(PixelCheck::TextLines, byText, byLayout);
}

// Whether the painter draws on an image through Qt's raster engine, left to right (or as the
// text runs: a line of Latin-1 runs left to right), moved by whole pixels: the image's format
// then, else none.
std::optional<QImage::Format> rasterImage(const QPainter& painter)
{
    QPaintDevice* device = painter.device();
    const QPaintEngine* engine = painter.paintEngine();
    if (!device || device->devType() != QInternal::Image || !engine || engine->type() != QPaintEngine::Raster
        || painter.layoutDirection() == Qt::RightToLeft)
        return std::nullopt;
    const QTransform& t = painter.deviceTransform();
    if (t.type() > QTransform::TxRotate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())
        || std::abs(t.dx()) > 1e6 || std::abs(t.dy()) > 1e6)
        return std::nullopt;
    return static_cast<const QImage*>(device)->format();
}

} // namespace

bool textLinesMatch(const QFont& font, int format, int hints, const QTransform& turn)
{
    const std::lock_guard<std::mutex> hold(textLinesMutex);
    if (textLinesRound != pixelCheckRound(PixelCheck::TextLines)) {
        textLinesChecked.clear();
        textLinesRound = pixelCheckRound(PixelCheck::TextLines);
    }
    for (const TextLinesChecked& c : textLinesChecked)
        if (c.format == format && c.hints == hints && c.m11 == turn.m11() && c.m12 == turn.m12()
            && c.m21 == turn.m21() && c.m22 == turn.m22() && c.font == font)
            return c.alike;
    // Plots show a few fonts at a time: the checks are kept few.
    constexpr std::size_t kChecksKept = 64;
    if (textLinesChecked.size() >= kChecksKept)
        textLinesChecked.clear();
    const bool alike = textLinesDrawnAlike(font, static_cast<QImage::Format>(format), QPainter::RenderHints(hints),
        QTransform(turn.m11(), turn.m12(), turn.m21(), turn.m22(), 0, 0));
    textLinesChecked.push_back({font, format, hints, turn.m11(), turn.m12(), turn.m21(), turn.m22(), alike});
    return alike;
}

void TextLineLayouts::keep(int lines)
{
    const qsizetype kept = kKept + static_cast<qsizetype>(std::max(lines, 0));
    if (kept_.maxCost() != kept)
        kept_.setMaxCost(kept);
}

void TextLineLayouts::draw(QPainter& painter, const QPointF& at, const QString& text)
{
    const std::optional<QImage::Format> format = text.isEmpty() ? std::nullopt : rasterImage(painter);
    if (!format || !keptCharacters(text) || at.x() != std::floor(at.x()) || at.y() != std::floor(at.y())) {
        painter.drawText(at, text);
        return;
    }
    // The font as laid out for the device, and whether its kept lines draw alike, found again
    // only when the painter's font, device, hints or turn changed.
    const QTransform& t = painter.deviceTransform();
    const int hints = static_cast<int>(painter.renderHints());
    const QPaintDevice* device = painter.device();
    const int dpi = device->logicalDpiY();
    if (!last_ || !(last_->painterFont == painter.font()) || last_->dpi != dpi || last_->format != *format
        || last_->hints != hints || last_->m11 != t.m11() || last_->m12 != t.m12() || last_->m21 != t.m21()
        || last_->m22 != t.m22() || last_->round != pixelCheckRound(PixelCheck::TextLines)) {
        QFont laidFont(painter.font(), device);
        const bool alike = textLinesMatch(laidFont, *format, hints, t);
        last_ = Last{painter.font(), std::move(laidFont), dpi, *format, hints, t.m11(), t.m12(), t.m21(), t.m22(),
            pixelCheckRound(PixelCheck::TextLines), alike};
    }
    if (!last_->alike) {
        painter.drawText(at, text);
        return;
    }
    Key key{text, last_->laidFont, last_->dpi};
    QTextLayout* layout = kept_.object(key);
    if (!layout) {
        std::unique_ptr<QTextLayout> made = laidOutLine(text, key.font);
        if (!made) {
            painter.drawText(at, text);
            return;
        }
        if (watch_)
            watch_(text);
        layout = made.get();
        kept_.insert(std::move(key), made.release());
    }
    drawLaidOut(painter, *layout, at);
}

} // namespace veltrano
