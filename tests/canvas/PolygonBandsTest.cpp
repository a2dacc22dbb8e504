// The section's polygons painted in bands on every core, their labels measured on every core:
// the very pixels and stamps of one painter measuring and drawing them one after another.
#include "CanvasTestSupport.h"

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

} // namespace
} // namespace veltrano
