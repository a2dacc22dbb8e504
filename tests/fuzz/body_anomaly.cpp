// The anomaly of random finite bodies at random finite stations, through the
// stations as the data windows recompute them: no crash, no undefined
// behaviour, and no value that is not finite in a body's entry or a total.
// A body whose anomaly cannot be computed is reported once per pass.
#include "FuzzSupport.h"

#include "model/Body.h"
#include "model/MagMeasurement.h"
#include "model/Measurement.h"
#include "model/MagneticSettings.h"
#include "model/Station.h"

#include <memory>

using namespace veltrano;
using veltrano::fuzz::bitsText;

namespace {

class Window : public StationOwner {
public:
    explicit Window(const BodyList& bodies) : bodies_(bodies) {}
    const BodyList* modelBodies() const override { return &bodies_; }

private:
    const BodyList& bodies_;
};

BodyRef randomBody(fuzz::Bytes& in)
{
    auto b = std::make_shared<body>();
    b->density = in.finiteMostlyModest();
    b->susceptibility = in.finiteMostlyModest();
    b->remanence = in.finiteMostlyModest();
    b->remDec = in.finiteMostlyModest();
    b->remInc = in.finiteMostlyModest();
    auto p = std::make_shared<PolygonThing>();
    const int32_t n = in.range(0, 24);
    for (int32_t k = 0; k < n; ++k) {
        const double x = in.finiteMostlyModest(); // before the elevation, whatever the compiler
        p->appendRawPoint(x, in.finiteMostlyModest());
    }
    b->myShape = p;
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Bytes in(data, size);
    MagneticSettings field;
    const uint8_t flags = in.byte();
    field.induced = flags & 1;
    field.remanent = flags & 2;
    field.inclination = in.finiteMostlyModest();
    field.declination = in.finiteMostlyModest();
    field.intensity = in.finiteMostlyModest();
    field.azimuth = in.finiteMostlyModest();

    BodyList bodies;
    const int32_t count = in.range(1, 6);
    for (int32_t i = 0; i < count; ++i)
        bodies.append(randomBody(in));
    Window window(bodies);

    while (!in.empty()) {
        Measurement g;
        MagMeasurement m;
        g.owner = &window;
        m.owner = &window;
        g.x = m.x = in.finiteMostlyModest();
        g.z = m.z = in.finiteMostlyModest();
        std::size_t messages = 0;
        {
            RecalculationPass pass;
            auto report = [&messages](bool computed) {
                if (!computed && RecalculationPass::failureToReport())
                    ++messages;
            };
            report(g.updateAll());
            report(m.updateAll(field));
            report(g.updateAll());
        }
        FUZZ_CHECK(messages <= 1, "a failing pass reported more than once");
        if (g.hasPosition()) {
            FUZZ_CHECK(std::isfinite(g.totalCalcAnomaly), "gravity total " + bitsText(g.totalCalcAnomaly));
            for (double v : g.CalcAnomaly)
                FUZZ_CHECK(std::isfinite(v), "gravity entry " + bitsText(v));
            FUZZ_CHECK(m.totalCalcAnomaly != nullptr, "no magnetic total");
            const myVector3d& t = *m.totalCalcAnomaly;
            FUZZ_CHECK(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z),
                "magnetic total " + bitsText(t.x) + " " + bitsText(t.y) + " " + bitsText(t.z));
        }
        // One body recomputed alone: either it works and the total stays finite, or it says why.
        const int32_t i = in.range(1, count);
        try {
            g.recalculateBody(i);
            m.recalculateBody(i, field);
        } catch (const CalculationFailure&) {
        }
        FUZZ_CHECK(std::isfinite(g.totalCalcAnomaly), "gravity total after one body " + bitsText(g.totalCalcAnomaly));
        // A pixel's worth of the section: which bodies lie over the station.
        for (const BodyRef& b : bodies)
            (void)b->checkIfAbove(g.x, g.z);
    }
    return 0;
}
