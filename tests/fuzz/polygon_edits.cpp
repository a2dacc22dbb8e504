// Polygon edits as the section window and the vertex list make them: append,
// change, insert and delete vertices, switch units, find the label spot, hit
// tests and handles, on a canvas of any finite scale or on none. No crash, no
// undefined behaviour, no hang; the screen and model arrays stay in step, the
// label sits inside the polygon or on vertex 1, and every model coordinate
// that was finite stays finite (a vertex cell or a file never shows "inf").
#include "FuzzSupport.h"

#include "model/NumberText.h"
#include "model/PolygonCanvas.h"
#include "model/PolygonThing.h"

#include <memory>

using namespace veltrano;

namespace {

// A linear mapping between model and pixels, as the section canvas keeps it:
// computed in doubles and stored through toInt32, so any zoom is safe.
class LinearCanvas : public PolygonCanvas {
public:
    LinearCanvas(double ox, double oy, double k) : ox_(ox), oy_(oy), k_(k == 0 ? 1 : k) {}
    int32_t XS(double x) const override { return toInt32(ox_ + x * k_); }
    int32_t YS(double y) const override { return toInt32(oy_ - y * k_); }
    double XData(int32_t px) const override { return (px - ox_) / k_; }
    double YData(int32_t py) const override { return (oy_ - py) / k_; }

private:
    double ox_, oy_, k_;
};

bool allFinite(const OneBased<double>& values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool sameBits(const OneBased<double>& a, const OneBased<double>& b)
{
    return a.ubound() == b.ubound()
        && std::memcmp(a.storage().data(), b.storage().data(), a.storage().size() * sizeof(double)) == 0;
}

void checkShape(const PolygonThing& p, bool withCanvas)
{
    const int32_t n = p.x_raw.ubound();
    FUZZ_CHECK(p.y_raw.ubound() == n, "model arrays differ in length");
    if (withCanvas) {
        FUZZ_CHECK(p.x.ubound() == n && p.y.ubound() == n,
            "screen arrays " + std::to_string(p.x.ubound()) + " for " + std::to_string(n) + " model vertices");
        FUZZ_CHECK((p.myFigure != nullptr) == (n >= 3), "figure for " + std::to_string(n) + " vertices");
    }
    if (p.myFigure) {
        // The label goes inside; a flat polygon has no inside, and a search that
        // gives up falls back to vertex 1. Either way it stays within the box.
        const bool flat = p.leftEdge() == p.rightEdge() || p.topEdge() == p.bottom();
        const bool onVertex = p.labelX == p.x[1] && p.labelY == p.y[1];
        FUZZ_CHECK(flat || onVertex || p.pointInside(p.labelX, p.labelY),
            "label spot (" + std::to_string(p.labelX) + ", " + std::to_string(p.labelY) + ") outside the polygon");
        FUZZ_CHECK(p.leftEdge() <= p.labelX && p.labelX <= p.rightEdge() && p.topEdge() <= p.labelY && p.labelY <= p.bottom(),
            "label spot outside the polygon's box");
    }
    FUZZ_CHECK(n == 0 || p.left_raw() <= p.right_raw(), "left_raw beyond right_raw");
    FUZZ_CHECK(n == 0 || p.top_raw() <= p.bottom_raw(), "top_raw beyond bottom_raw");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Bytes in(data, size);
    auto polygon = std::make_shared<PolygonThing>();
    const bool withCanvas = in.byte() % 4 != 0;
    if (withCanvas) {
        // Taken one by one: the order of a call's arguments is the compiler's choice.
        const double ox = in.finiteMostlyModest();
        const double oy = in.finiteMostlyModest();
        const double k = in.finiteMostlyModest();
        polygon->mySectionCanvas = std::make_shared<LinearCanvas>(ox, oy, k);
    }
    polygon->rescale_raw(1);
    // Each rebuild may search up to 100000 spots for the label: a few dozen edits an input.
    for (int step = 0; step < 24 && !in.empty(); ++step) {
        PolygonThing& p = *polygon;
        const int32_t n = p.x_raw.ubound();
        const bool wasFinite = allFinite(p.x_raw) && allFinite(p.y_raw);
        const uint8_t op = in.byte() % 12;
        switch (op) {
        case 0: {
            const int32_t px = in.int32();
            p.appendPoint(px, in.int32());
            break;
        }
        case 1:
        case 2: {
            const double xr = in.finiteMostlyModest();
            p.appendRawPoint(xr, in.finiteMostlyModest());
            break;
        }
        case 3: {
            const int32_t i = in.range(-1, n + 1);
            const int32_t px = in.int32();
            p.changePoint(i, px, in.int32());
            break;
        }
        case 4: {
            const int32_t i = in.range(-1, n + 1);
            const bool inserted = p.insertPoint(i);
            FUZZ_CHECK(inserted == (i >= 1 && i <= n), "insertPoint(" + std::to_string(i) + ") of " + std::to_string(n));
            FUZZ_CHECK(p.x_raw.ubound() == n + (inserted ? 1 : 0), "insertPoint count");
            break;
        }
        case 5: {
            const int32_t i = in.range(-1, n + 1);
            const bool deleted = p.deletePoint(i);
            FUZZ_CHECK(deleted == (i >= 1 && i <= n && n >= 4), "deletePoint(" + std::to_string(i) + ") of " + std::to_string(n));
            break;
        }
        case 6:
            p.findLabelSpot();
            break;
        case 7: {
            const int32_t px = in.int32();
            (void)p.pointInside(px, in.int32());
            const int32_t rx = in.int32();
            (void)p.pointInsideRaw(rx, in.int32());
            break;
        }
        case 8: {
            const int32_t i = in.range(-1, n + 1);
            try {
                auto handle = p.pointHandle(i);
                FUZZ_CHECK(handle->width == 5 && handle->height == 5, "handle size");
            } catch (const OutOfBounds&) {
                FUZZ_CHECK(i < 1 || i > p.x.ubound(), "pointHandle(" + std::to_string(i) + ") refused a vertex");
            }
            break;
        }
        case 9:
            // Units > meters or kilometers, as the model window switches them.
            p.rescale_raw(in.byte() % 2 == 0 ? 1 : 1000);
            break;
        case 10: {
            auto copy = std::make_shared<PolygonThing>();
            FUZZ_CHECK(copy->copy(p), "copy failed");
            FUZZ_CHECK(sameBits(copy->x_raw, p.x_raw) && sameBits(copy->y_raw, p.y_raw), "the copy differs");
            polygon = copy;
            break;
        }
        case 11:
            p.rebuildFromRaw();
            break;
        }
        checkShape(*polygon, withCanvas);
        // Edits keep finite numbers finite, so that no vertex cell and no file ever
        // shows "inf": a pixel mapped back through an extreme zoom included.
        if (wasFinite)
            FUZZ_CHECK(allFinite(polygon->x_raw) && allFinite(polygon->y_raw),
                "operation " + std::to_string(op) + " made a finite polygon's coordinate not finite");
        (void)polygon->left_raw_m();
        (void)polygon->bottom_raw_m();
    }

    return 0;
}
