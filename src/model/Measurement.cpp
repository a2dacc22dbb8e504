#include "model/Measurement.h"

#include <cmath>
#include <string>

namespace veltrano {

namespace {

// The anomaly of body i at the station; never a NaN or an infinity.
double bodyGravity(const BodyList& bodies, int32_t i, double x, double z,
    BodyOrientation orientation = BodyOrientation::Settle)
{
    body& b = stationBody(bodies, i);
    const double value = orientation == BodyOrientation::Settled ? b.settledGravity(x, z) : b.gravity(x, z);
    if (!std::isfinite(value))
        throw CalculationFailure("gravity of body " + std::to_string(i) + " is not finite");
    return value;
}

// One entry per body: kept entries keep their values, new ones start at 0.
void sizeCache(OneBased<double>& cache, const BodyList& bodies)
{
    if (cache.ubound() != bodies.ubound())
        cache.resize(bodies.ubound());
}

} // namespace

bool Measurement::updateAll()
{
    if (!hasPosition()) {
        totalCalcAnomaly = ObsAnomaly;
        return true;
    }
    try {
        totalCalcAnomaly = 0;
        const BodyList& bodies = stationBodies(myDataWindow);
        sizeCache(CalcAnomaly, bodies);
        for (int32_t i = 1; i <= CalcAnomaly.ubound(); ++i) {
            CalcAnomaly[i] = bodyGravity(bodies, i, x, z);
            totalCalcAnomaly = totalCalcAnomaly + CalcAnomaly[i];
        }
    } catch (...) {
        return false;
    }
    return true;
}

void Measurement::recalculateBody(int32_t i, BodyOrientation orientation)
{
    const BodyList& bodies = stationBodies(myDataWindow);
    sizeCache(CalcAnomaly, bodies);
    if (i > CalcAnomaly.ubound() || !hasPosition())
        return;
    const double value = bodyGravity(bodies, i, x, z, orientation);
    CalcAnomaly(i) = value;
    updateTotal();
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

bool Measurement::deleteBody(int32_t i)
{
    // A station that never sized its cache has no entry i: drop only what exists.
    if (i >= 1 && i <= CalcAnomaly.ubound())
        CalcAnomaly.remove(i);
    return updateAll();
}

} // namespace veltrano
