#include "model/MagMeasurement.h"

#include "model/ModelContext.h"

#include <cmath>
#include <string>

namespace veltrano {

namespace {

// The anomaly vector of body i at the station; never holds a NaN or an infinity.
Vector3dRef bodyMag(const BodyList& bodies, int32_t i, double x, double z, const MagneticSettings& field)
{
    Vector3dRef value = stationBody(bodies, i).mag(x, z, field);
    if (!value || !std::isfinite(value->x) || !std::isfinite(value->y) || !std::isfinite(value->z))
        throw CalculationFailure("magnetic anomaly of body " + std::to_string(i) + " is not finite");
    return value;
}

// One entry per body: kept entries keep their vectors, new ones hold none.
void sizeCache(OneBased<Vector3dRef>& cache, const BodyList& bodies)
{
    if (cache.ubound() != bodies.ubound())
        cache.resize(bodies.ubound());
}

} // namespace

bool MagMeasurement::updateAll()
{
    return updateAll(currentMagneticSettings());
}

bool MagMeasurement::updateAll(const MagneticSettings& field)
{
    if (!hasPosition()) {
        totalCalcAnomaly = ObsAnomaly; // the observed vector itself, not a copy
        return true;
    }
    try {
        totalCalcAnomaly = std::make_shared<myVector3d>();
        totalCalcAnomaly->load(0, 0, 0);
        const BodyList& bodies = stationBodies(myDataWindow);
        sizeCache(CalcAnomaly, bodies);
        for (int32_t i = 1; i <= CalcAnomaly.ubound(); ++i) {
            CalcAnomaly[i] = bodyMag(bodies, i, x, z, field);
            totalCalcAnomaly->add(*CalcAnomaly[i]);
        }
    } catch (...) {
        return false;
    }
    return true;
}

void MagMeasurement::recalculateBody(int32_t i)
{
    recalculateBody(i, currentMagneticSettings());
}

void MagMeasurement::recalculateBody(int32_t i, const MagneticSettings& field)
{
    const BodyList& bodies = stationBodies(myDataWindow);
    sizeCache(CalcAnomaly, bodies);
    if (i > CalcAnomaly.ubound() || !hasPosition())
        return;
    Vector3dRef value = bodyMag(bodies, i, x, z, field);
    CalcAnomaly(i) = std::move(value);
    updateTotal();
}

void MagMeasurement::updateTotal()
{
    if (!hasPosition()) {
        if (!ObsAnomaly)
            throw NilObject("station has no observed vector");
        totalCalcAnomaly = ObsAnomaly->copy();
        return;
    }
    // An entry not computed yet (a body appended before this station's first
    // full recomputation) adds nothing, as a zero entry does for gravity.
    // The vectors lie wherever they were made: ask for the ones a few bodies ahead
    // while adding, so that the sum does not wait on memory at every body. The sum
    // is kept in locals, each component added in body order as add() does.
    // Element 0 of the storage is no body's.
    const Vector3dRef* entries = CalcAnomaly.storage().data();
    const auto n = CalcAnomaly.storage().size();
    constexpr std::size_t ahead = 8;
    double sx = 0;
    double sy = 0;
    double sz = 0;
    for (std::size_t j = 1; j < n; ++j) {
        if (j + ahead < n && entries[j + ahead])
            __builtin_prefetch(entries[j + ahead].get());
        if (const myVector3d* v = entries[j].get()) {
            sx += v->x;
            sy += v->y;
            sz += v->z;
        }
    }
    // A total that nothing else holds is written over rather than made anew.
    if (!totalCalcAnomaly || totalCalcAnomaly.use_count() != 1 || totalCalcAnomaly == ObsAnomaly)
        totalCalcAnomaly = std::make_shared<myVector3d>();
    totalCalcAnomaly->load(sx, sy, sz);
}

bool MagMeasurement::deleteBody(int32_t i)
{
    // A station that never sized its cache has no entry i: drop only what exists.
    if (i >= 1 && i <= CalcAnomaly.ubound())
        CalcAnomaly.remove(i);
    return updateAll();
}

} // namespace veltrano
