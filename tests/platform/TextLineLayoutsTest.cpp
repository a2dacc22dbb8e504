// Texts drawn from their kept layouts come out pixel for pixel as QPainter::drawText draws them,
// and are laid out once.
#include "platform/PainterGraphics.h"
#include "platform/PixelChecks.h"
#include "platform/TextLineLayouts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>

using namespace veltrano;

namespace {

struct TextCase {
    const char* name;
    const char* font;
    double size;
    bool bold;
    bool italic;
    QString text;
    QPoint at;
    QColor colour;
    QColor background;
    QRect clip;           // empty: none
    QTransform transform; // the painter's own
    Qt::LayoutDirection direction;
    bool kept;            // drawn from a kept layout (else by drawText)
    double turned = 0;    // degrees: drawn turned about `at` (DrawTurnedString)
    int wrap = 0;
};

QImage drawCase(const TextCase& c, TextLineLayouts* layouts, int times)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(c.background);
    QPainter painter(&image);
    painter.setTransform(c.transform);
    painter.setLayoutDirection(c.direction);
    PainterGraphics g(painter, image.width(), image.height());
    if (layouts)
        g.keepTextLayouts(*layouts);
    g.setTextFont(QString::fromLatin1(c.font));
    g.setTextSize(c.size);
    g.setBold(c.bold);
    g.setItalic(c.italic);
    g.setForeColor(c.colour);
    g.ClipTo(c.clip);
    for (int i = 0; i < times; ++i) {
        if (c.turned != 0)
            g.DrawTurnedString(c.text, c.at.x(), c.at.y(), c.turned, -20);
        else
            g.DrawString(c.text, c.at.x(), c.at.y(), c.wrap);
    }
    return image;
}

// Kept layouts that count the lines they lay out, as they tell them.
class CountedLayouts : public TextLineLayouts {
public:
    CountedLayouts()
    {
        watch([this](const QString&) { ++laidOut_; });
    }
    int64_t laidOut() const { return laidOut_; }

private:
    int64_t laidOut_ = 0;
};

QTransform moved(double dx, double dy)
{
    return QTransform::fromTranslate(dx, dy);
}

class TextLineLayoutsTest : public ::testing::Test {
protected:
    void TearDown() override { checkPixelsAgain(PixelCheck::TextLines); }
};

} // namespace

// Each case is drawn by drawText and through kept layouts: the first drawing lays the text out,
// the next ones draw what was kept; over a translucent colour each drawing adds its own, so
// drawing it three times shows every drawing's pixels.
TEST_F(TextLineLayoutsTest, DrawThePixelsOfDrawTextInEveryFontColourAndPlace)
{
    const QColor black(Qt::black), white(Qt::white), grey(200, 200, 200);
    const QColor translucentRed(255, 0, 0, 96), translucentBlue(0, 0, 255, 160);
    const QRect none;
    const QTransform still;
    const auto ltr = Qt::LeftToRight;
    const TextCase cases[] = {
        {"tick label", "DejaVu Sans Mono", 9, false, false, "-0.25", {10, 20}, black, white, none, still, ltr, true},
        {"digits in sans", "DejaVu Sans", 12, false, false, "1234567890", {3, 30}, black, white, none, still, ltr, true},
        {"fractional size", "DejaVu Sans", 11.5, false, false, "Gravity (mGal)", {2, 25}, black, white, none, still,
            ltr, true},
        {"bold", "DejaVu Sans", 12, true, false, "Body 12", {4, 20}, black, white, none, still, ltr, true},
        {"italic", "DejaVu Serif", 13, false, true, "Wavy fit", {4, 20}, black, white, none, still, ltr, true},
        {"kerning pairs", "DejaVu Serif", 18, false, false, "AVATAR To.", {1, 30}, black, white, none, still, ltr,
            true},
        {"Latin-1 letters and signs", "DejaVu Sans", 12, false, false, QStringLiteral("\u00b5Gal \u00b15\u00b0 \u00c5\u00df"),
            {2, 24}, black, white, none, still, ltr, true},
        {"a combining accent", "DejaVu Sans", 12, false, false, QStringLiteral("e\u0301"), {2, 24}, black, white, none,
            still, ltr, false},
        {"right to left letters", "DejaVu Sans", 14, false, false, QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), {5, 24},
            black, white, none, still, ltr, false},
        {"painter right to left", "DejaVu Sans", 12, false, false, QStringLiteral("Line 7"), {5, 24}, black, white, none,
            still, Qt::RightToLeft, false},
        {"painter's direction from the text", "DejaVu Sans", 12, false, false, QStringLiteral("-7.5"), {5, 24}, black,
            white, none, still, Qt::LayoutDirectionAuto, true},
        {"white on grey", "DejaVu Sans", 9, false, false, "Body 3", {8, 18}, white, grey, none, still, ltr, true},
        {"translucent red", "DejaVu Sans", 16, true, false, "Observed", {2, 28}, translucentRed, white, none, still,
            ltr, true},
        {"translucent blue on grey", "DejaVu Serif", 15, false, true, "Calculated", {2, 28}, translucentBlue, grey,
            none, still, ltr, true},
        {"partly outside the clip", "DejaVu Sans", 16, false, false, "Clipped 88", {4, 26}, black, white,
            QRect(20, 10, 40, 12), still, ltr, true},
        {"partly outside the picture", "DejaVu Sans", 16, false, false, "Edge text", {90, 8}, black, white, none,
            still, ltr, true},
        {"left of the picture", "DejaVu Sans", 16, false, false, "-123.5", {-20, 40}, black, white, none, still, ltr,
            true},
        {"painter moved by whole pixels", "DejaVu Sans", 12, false, false, "Moved 5", {3, 10}, black, white, none,
            moved(7, 9), ltr, true},
        {"painter moved by part of a pixel", "DejaVu Sans", 12, false, false, "Moved 5", {3, 10}, black, white, none,
            moved(7.3, 9.6), ltr, false},
        {"painter scaled", "DejaVu Sans", 12, false, false, "Scaled", {3, 10}, black, white, none,
            QTransform::fromScale(1.5, 1.5), ltr, true},
        {"turned upward", "DejaVu Sans Mono", 9, false, false, "Depth (m)", {30, 100}, black, white, none, still, ltr,
            true, 270.00000002},
        {"turned upward in a clip", "DejaVu Sans", 11, false, false, "Gravity (mGal)", {30, 100}, black, white,
            QRect(20, 30, 30, 40), still, ltr, true, 270},
        {"turned a little", "DejaVu Sans", 12, false, false, "Turned", {30, 60}, black, white, none, still, ltr, true,
            30},
        {"wrapped lines", "DejaVu Sans", 10, false, false, "one two three four five", {2, 12}, black, white, none,
            still, ltr, true, 0, 40},
        {"a tab", "DejaVu Sans", 10, false, false, "a\tb", {2, 12}, black, white, none, still, ltr, false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage plain = drawCase(c, nullptr, 3);
        CountedLayouts layouts;
        const QImage kept = drawCase(c, &layouts, 3);
        EXPECT_EQ(kept, plain);
        TextCase empty = c;
        empty.text.clear();
        EXPECT_NE(plain, drawCase(empty, nullptr, 1)) << "the case draws something";
        // Each line laid out once, at its first drawing.
        if (!c.kept)
            EXPECT_EQ(layouts.laidOut(), 0);
        else if (c.wrap == 0)
            EXPECT_EQ(layouts.laidOut(), 1);
        else
            EXPECT_GT(layouts.laidOut(), 1);
    }
}

// Where the kept layouts would draw other pixels than drawText in a font, that font's texts are
// drawn by drawText; a font found alike keeps its layouts.
TEST_F(TextLineLayoutsTest, AFontWhoseKeptLinesDrawOtherwiseIsDrawnByDrawText)
{
    const TextCase mono{"mono", "DejaVu Sans Mono", 9, false, false, "-0.25", {10, 20}, Qt::black, Qt::white, QRect(),
        QTransform(), Qt::LeftToRight, true};
    checkPixelsAgain(PixelCheck::TextLines, [](QImage& image) { image.setPixel(1, 1, qRgb(255, 0, 0)); });
    CountedLayouts layouts;
    EXPECT_EQ(drawCase(mono, &layouts, 2), drawCase(mono, nullptr, 2));
    EXPECT_EQ(layouts.laidOut(), 0);

    checkPixelsAgain(PixelCheck::TextLines);
    EXPECT_EQ(drawCase(mono, &layouts, 2), drawCase(mono, nullptr, 2));
    EXPECT_EQ(layouts.laidOut(), 1);
}

// The kept layouts are bounded: past their number the oldest go, and a text drawn again after
// many others is laid out again, as it is drawn.
TEST_F(TextLineLayoutsTest, KeepTheLatestLayouts)
{
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterGraphics g(painter, image.width(), image.height());
    CountedLayouts layouts;
    g.keepTextLayouts(layouts);
    g.setTextFont(QStringLiteral("DejaVu Sans"));
    g.setTextSize(10);
    for (int i = 0; i < TextLineLayouts::kKept + 10; ++i)
        g.DrawString(QString::number(i), 4, 20);
    EXPECT_EQ(layouts.laidOut(), TextLineLayouts::kKept + 10);
    g.DrawString(QString::number(TextLineLayouts::kKept + 9), 4, 20);
    EXPECT_EQ(layouts.laidOut(), TextLineLayouts::kKept + 10);
    g.DrawString(QStringLiteral("0"), 4, 20);
    EXPECT_EQ(layouts.laidOut(), TextLineLayouts::kKept + 11);
}
