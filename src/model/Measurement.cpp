#include "model/Measurement.h"

#include <cmath>
#include <string>

namespace veltrano {

namespace {

// The anomaly of body i at the station, never a NaN or an infinity: value(b) of body b.
template <class Value>
double bodyGravity(const BodyList& bodies, int32_t i, Value value)
{
    const double v = value(stationBody(bodies, i));
    if (!std::isfinite(v))
        throw CalculationFailure("gravity of body " + std::to_string(i) + " is not finite", i);
    return v;
}

// One entry per body: kept entries keep their values, new ones start at 0.
void sizeCache(OneBased<double>& cache, const BodyList& bodies)
{
    if (cache.ubound() != bodies.ubound())
        cache.resize(bodies.ubound());
}

} // namespace

bool Measurement::updateAll(BodyOrientation orientation)
{
    if (!hasPosition()) {
        totalCalcAnomaly = ObsAnomaly;
        return true;
    }
    const double before = totalCalcAnomaly;
    bool computed = true;
    try {
        totalCalcAnomaly = 0;
        const BodyList& bodies = stationBodies(owner);
        sizeCache(CalcAnomaly, bodies);
        for (int32_t i = 1; i <= CalcAnomaly.ubound(); ++i) {
            CalcAnomaly[i] = bodyGravity(bodies, i, [&](body& b) {
                return orientation == BodyOrientation::Settled ? b.settledGravity(x, z) : b.gravity(x, z);
            });
            totalCalcAnomaly = totalCalcAnomaly + CalcAnomaly[i];
        }
    } catch (...) {
        computed = false;
    }
    // A total beyond the range of a double is not kept: the total keeps its value.
    if (!std::isfinite(totalCalcAnomaly)) {
        totalCalcAnomaly = before;
        computed = false;
    }
    return computed;
}

template <class Value>
void Measurement::recalculated(int32_t i, Value value)
{
    const BodyList& bodies = stationBodies(owner);
    sizeCache(CalcAnomaly, bodies);
    if (i > CalcAnomaly.ubound() || !hasPosition())
        return;
    const double v = bodyGravity(bodies, i, value);
    const double before = CalcAnomaly(i);
    CalcAnomaly(i) = v;
    updateTotal();
    if (!std::isfinite(totalCalcAnomaly)) {
        CalcAnomaly(i) = before;
        updateTotal();
        throw CalculationFailure("the gravity of the bodies is not finite", 0);
    }
}

void Measurement::recalculateBody(int32_t i, BodyOrientation orientation)
{
    recalculated(i, [&](body& b) {
        return orientation == BodyOrientation::Settled ? b.settledGravity(x, z) : b.gravity(x, z);
    });
}

void Measurement::recalculateBody(int32_t i, StationEdgeSums& edges, int32_t k)
{
    recalculated(i, [&](const body& b) { return b.gravityFrom(edges.sums(k, x, z)); });
}

void Measurement::updateTotal()
{
    if (!hasPosition()) {
        totalCalcAnomaly = ObsAnomaly;
        return;
    }
    totalCalcAnomaly = 0;
    for (int32_t i = 1; i <= CalcAnomaly.ubound(); ++i)
        totalCalcAnomaly = totalCalcAnomaly + CalcAnomaly[i];
}

bool Measurement::deleteBody(int32_t i, BodyOrientation orientation)
{
    // A station that never sized its cache has no entry i: drop only what exists.
    if (i >= 1 && i <= CalcAnomaly.ubound())
        CalcAnomaly.remove(i);
    return updateAll(orientation);
}

} // namespace veltrano
