#include "platform/TextLayouts.h"

#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

namespace veltrano {

namespace {

// One line of printable characters: what QPainter::drawText shapes as a single line.
bool oneLineOfText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == QChar::LineSeparator || u == QChar::ParagraphSeparator
            || u == QChar::ObjectReplacementCharacter)
            return false;
    }
    return true;
}

// The glyphs of the text as one unwrapped line, shaped as QPainter::drawText shapes it
// (the same font, the painter's direction), placed for a baseline starting at (0, 0).
bool layOutLine(const QString& text, const QFont& font, Qt::LayoutDirection direction, TextLayouts::Glyphs& glyphs)
{
    if (!oneLineOfText(text))
        return false;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    // Whatever the direction, the line starts at the left: drawText draws from its point rightwards.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (layout.lineCount() != 1 || !line.isValid())
        return false;
    const qreal ascent = line.ascent();
    const QList<QGlyphRun> runs = line.glyphRuns();
    glyphs.assign(runs.begin(), runs.end());
    for (QGlyphRun& run : glyphs) {
        if (!run.rawFont().isValid())
            return false;
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.ry() -= ascent;
        run.setPositions(positions);
    }
    return true;
}

} // namespace

const TextLayouts::Texts::Entry* TextLayouts::Texts::find(const QString& text) const
{
    const auto it = texts_.constFind(text);
    return it == texts_.constEnd() ? nullptr : &*it;
}

const TextLayouts::Texts::Entry& TextLayouts::Texts::layOut(const QString& text, const QFont& resolved)
{
    // Plots change their labels with their ranges: the memory is kept small.
    if (texts_.size() >= kTextsPerFont)
        texts_.clear();
    Entry entry;
    entry.kept = layOutLine(text, resolved, direction_, entry.glyphs);
    if (!entry.kept)
        entry.glyphs.clear();
    if (entry.kept)
        ++*laidOut_;
    return *texts_.insert(text, std::move(entry));
}

TextLayouts::Texts& TextLayouts::texts(const QFont& font, int dpiX, int dpiY, Qt::LayoutDirection direction)
{
    for (const std::unique_ptr<Texts>& t : fonts_)
        if (t->dpiX_ == dpiX && t->dpiY_ == dpiY && t->direction_ == direction && t->font_ == font)
            return *t;
    if (static_cast<int>(fonts_.size()) >= kFonts) {
        fonts_.clear();
        ++generation_;
    }
    auto t = std::make_unique<Texts>();
    t->font_ = font;
    t->dpiX_ = dpiX;
    t->dpiY_ = dpiY;
    t->direction_ = direction;
    t->laidOut_ = &laidOut_;
    fonts_.push_back(std::move(t));
    return *fonts_.back();
}

} // namespace veltrano
