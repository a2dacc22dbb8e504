// The section's polygons painted in bands on every core, their labels measured on every core:
// the very pixels and stamps of one painter measuring and drawing them one after another.
#include "CanvasTestSupport.h"

#include "platform/FormLayout.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

namespace veltrano {
namespace {

using namespace test;

class PolygonBands : public CanvasFixture {
protected:
    // Many bodies of varied shapes and colours, crowded and overlapping, their labels (black on
    // light fills, white on dark ones) reaching across the bands' edges, some bodies running past
    // the plot's frame, and a few copies of one shape.
    void addBodies(SectionCanvas& on)
    {
        for (int b = 0; b < 400; ++b) {
            auto p = std::make_shared<PolygonThing>();
            p->mySectionCanvas = on.mapping();
            p->myColor = Color{(b * 53) % 256, (b * 97) % 256, (b * 31) % 256};
            p->label = b % 5 == 0 ? "Body number " + std::to_string(b) : std::to_string(b);
            const double cx = -20 + 440.0 * b / 400;
            const double cy = 10 + (b * 37) % 150;
            const double r = b % 40 == 0 ? 12 : 6 + (b % 9);
            const int vertices = 3 + b % 6;
            for (int k = 0; k < vertices; ++k) {
                const double turn = 2 * M_PI * k / vertices;
                const double rk = b % 7 == 0 ? 9 : r * (1 + 0.3 * std::sin(3 * turn + b));
                p->appendRawPoint(cx + rk * std::cos(turn), cy + 1.7 * rk * std::sin(turn));
            }
            ASSERT_TRUE(on.appendPolygon(p));
        }
    }

    // A square body 2 * half pixels wide centred on pixel (px, py) (its label's spot), in a
    // light or a dark fill.
    static std::shared_ptr<PolygonThing> addSquare(
        SectionCanvas& on, int px, int py, int half, const std::string& label, bool dark)
    {
        auto p = std::make_shared<PolygonThing>();
        p->mySectionCanvas = on.mapping();
        p->myColor = dark ? Color{40, 60, 90} : Color{230, 210, 170};
        p->label = label;
        for (const auto& [dx, dy] : {std::pair{-half, -half}, {half, -half}, {half, half}, {-half, half}})
            p->appendRawPoint(on.XData(px + dx), on.YData(py + dy));
        EXPECT_TRUE(on.appendPolygon(p));
        return p;
    }

    // A canvas of width x height pixels showing 0 to 400 across and 0 to 170 upward, drawing in
    // bands from this many polygons on.
    std::unique_ptr<SectionCanvas> canvasOf(int width, int height, std::size_t polygonsForBands)
    {
        auto on = makeCanvas(width, height);
        std::swap(canvas, on);
        setLimits(0, 400, 0, 170);
        std::swap(canvas, on);
        on->drawInBandsFrom(polygonsForBands);
        return on;
    }

    // Labels whose ink reaches left of where their text begins (a leading "T" in the default
    // sans), on small bodies under every pixel column of the plot, in rows far enough apart that
    // no two labels touch: wherever the bands' edges fall, they cut through such overhangs.
    static void addOverhangingLabels(SectionCanvas& on)
    {
        static const char* const texts[] = {"Tuff", "Till", "Top", "Tertiary"};
        constexpr int rows = 40; // a row's labels 40 pixels apart, the widest 34 wide
        const int left = on.XS(0) + 10;
        const int right = on.XS(400) - 10;
        const int top = on.YS(170) + 12;
        for (int row = 0; row < rows; ++row)
            for (int x = left + row; x <= right; x += rows)
                addSquare(on, x, top + 14 * row, 2, texts[(x / rows + row) % 4], (x / rows) % 2 == 1);
    }

    std::unique_ptr<SectionCanvas> canvasOfBodies(std::size_t polygonsForBands)
    {
        auto on = makeCanvas(420, 240);
        std::swap(canvas, on);
        setLimits(0, 400, 0, 170);
        std::swap(canvas, on);
        on->drawInBandsFrom(polygonsForBands);
        addBodies(*on);
        return on;
    }
};

// Painted whole in bands and by one painter: every pixel alike (every label measured alike and
// placed alike), the same figures stamped; and an
// edit afterwards (a body moved, redrawn by one painter over the banded picture) shows what a
// canvas painted whole after it shows.
TEST_F(PolygonBands, ABandedPaintIsOnePaintersPixelByPixel)
{
    auto banded = canvasOfBodies(1);
    auto single = canvasOfBodies(std::numeric_limits<std::size_t>::max());
    const QImage expected = render(*single);
    EXPECT_EQ(render(*banded), expected);
    for (int32_t i = 1; i <= single->myPolygons.ubound(); ++i)
        ASSERT_EQ(banded->stamps().keeps(*banded->myPolygons[i]->myFigure),
            single->stamps().keeps(*single->myPolygons[i]->myFigure))
            << i;

    for (SectionCanvas* on : {banded.get(), single.get()}) {
        const std::shared_ptr<PolygonThing> moved = on->myPolygons[200];
        for (int32_t k = 1; k <= moved->x_raw.ubound(); ++k)
            moved->x_raw(k) += 3;
        moved->rebuildFromRaw();
        on->RefreshPolygon(moved);
    }
    const QImage edited = render(*banded);
    single->Refresh();
    EXPECT_EQ(edited, render(*single));
    EXPECT_NE(edited, expected) << "the body moved shows";
}

// Labels whose ink reaches past the width their text advances (the stroke of a leading "T" left
// of where the text begins, and its halo) are drawn whole by every band their ink reaches: the
// bands' picture is one painter's, wherever the bands' edges fall among them.
TEST_F(PolygonBands, LabelsReachingPastTheirTextAreDrawnWholeAcrossTheBands)
{
    auto banded = canvasOf(420, 640, 1);
    auto single = canvasOf(420, 640, std::numeric_limits<std::size_t>::max());
    addOverhangingLabels(*banded);
    addOverhangingLabels(*single);
    const QImage expected = render(*single);
    const QImage bands = render(*banded);
    int differ = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differ += bands.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differ, 0) << "pixels that differ";
}

// A body nudged up to such a label, from farther and farther away: what the edit redraws (the
// body's box, where it reaches the label's overhang but not its text) leaves the canvas as a
// fresh paint draws it, pixel for pixel.
TEST_F(PolygonBands, ANudgeBesideALabelReachingPastItsTextLeavesNoStalePixel)
{
    auto on = canvasOf(420, 640, std::numeric_limits<std::size_t>::max());
    const QFontMetrics label(pixelFont(settings.fontsans, 9, false, false));
    std::vector<std::shared_ptr<PolygonThing>> nudged;
    int row = 0;
    for (const char* text : {"Tuff", "Till", "Top", "Tertiary"})
        for (int gap = 5; gap <= 13; ++gap, ++row) {
            // Two columns of rows; the label's text begins at `textLeft`, centred on its spot.
            const int textLeft = row % 2 == 0 ? 120 : 320;
            const int y = on->YS(170) + 20 + 26 * (row / 2);
            addSquare(*on, textLeft + label.horizontalAdvance(QString::fromLatin1(text)) / 2, y, 3, text, row % 4 >= 2);
            // A body with no label of its own, its right edge `gap` pixels left of the text.
            nudged.push_back(addSquare(*on, textLeft - gap - 4, y, 4, "", false));
        }
    render(*on);
    for (const auto& body : nudged) {
        QTest::mouseClick(on.get(), Qt::LeftButton, {}, QPoint(body->x[1] + 4, body->y[1] + 4));
        ASSERT_EQ(on->EditPolygon, body);
        QTest::keyClick(on.get(), Qt::Key_Right);
    }
    const QImage edited = on->mBuffer.copy();
    on->Refresh();
    render(*on);
    const QImage fresh = on->mBuffer.copy();
    int stale = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            stale += edited.pixel(x, y) != fresh.pixel(x, y);
    EXPECT_EQ(stale, 0) << "pixels left stale by the edits";
}

} // namespace
} // namespace veltrano
