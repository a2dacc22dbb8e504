// Time to rebuild a polygon's figure and place its label, for long thin L shapes of many vertices.
#include "model/NumberText.h"
#include "model/PolygonThing.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace veltrano::bench {

namespace {

// An L of the given length and height in pixels, its legs `thickness` thick
// (the horizontal one along the bottom, the vertical one on the left), with
// the vertices spread evenly over its six sides, the first at the inner end
// of the bottom leg, the whole shifted by (left, top).
PolygonThing thinL(int32_t vertices, double length, double height, double thickness, double left, double top)
{
    const double corners[6][2] = {{length, height - thickness}, {thickness, height - thickness}, {thickness, 0},
                                  {0, 0}, {0, height}, {length, height}};
    PolygonThing p;
    const int32_t perSide = vertices / 6;
    for (int side = 0; side < 6; ++side) {
        const double* a = corners[side];
        const double* b = corners[(side + 1) % 6];
        const int32_t count = side < 5 ? perSide : vertices - 5 * perSide;
        for (int32_t i = 0; i < count; ++i) {
            const double f = static_cast<double>(i) / count;
            p.x.append(toInt32(left + a[0] + (b[0] - a[0]) * f));
            p.y.append(toInt32(top + a[1] + (b[1] - a[1]) * f));
        }
    }
    return p;
}

void rebuild(benchmark::State& state, PolygonThing p)
{
    for (auto _ : state) {
        p.rebuildFigure();
        benchmark::DoNotOptimize(p.labelX);
        benchmark::DoNotOptimize(p.labelY);
    }
    state.counters["vertices"] = p.x.ubound();
    state.counters["label_inside"] = p.pointInside(p.labelX, p.labelY);
}

// Legs thinner than a pixel, 8000 by 20 pixels: where the truncated
// vertices leave a pixel inside, the probes around the centroid miss it.
void subPixelLegs(benchmark::State& state)
{
    rebuild(state, thinL(static_cast<int32_t>(state.range(0)), 8000, 20, 0.5, 100, 100));
}

// Legs 2 pixels thick, 40000 by 12 pixels, scrolled off the left of the view:
// the probes around the centroid never meet the legs.
void offTheLeft(benchmark::State& state)
{
    rebuild(state, thinL(static_cast<int32_t>(state.range(0)), 40000, 12, 2, -60000, 100));
}

} // namespace

BENCHMARK(subPixelLegs)->Name("Label/ThinLSubPixelLegs")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(offTheLeft)->Name("Label/ThinLOffTheLeft")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace veltrano::bench
