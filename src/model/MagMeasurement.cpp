#include "model/MagMeasurement.h"

#include "model/NilObject.h"
#include "model/ThreadScratch.h"

#include <cmath>
#include <string>
#include <vector>

namespace veltrano {

namespace {

// The anomaly vector of body i at the station at x, z, never holding a NaN or an infinity:
// value(b) of body b. Where the field has no value there, NoFiniteValue.
template <class Value>
myVector3d bodyMag(const BodyList& bodies, int32_t i, double x, double z, const MagneticSettings& field, Value value)
{
    body& b = stationBody(bodies, i);
    const myVector3d v = value(b);
    if (!isFinite(v)) {
        if (b.magHasNoValueAt(x, z, field))
            throw NoFiniteValue("the magnetic field of body " + std::to_string(i) + " has no value at the station", i);
        throw CalculationFailure("magnetic anomaly of body " + std::to_string(i) + " is not finite", i);
    }
    return v;
}

// Body b's anomaly vector at x, z, its orientation settled first unless the caller did.
myVector3d magAt(body& b, double x, double z, const MagneticSettings& field, BodyOrientation orientation)
{
    if (orientation == BodyOrientation::Settle)
        b.drawPolarity();
    return b.settledMag(x, z, field);
}

// One entry per body: kept entries keep their vectors, new ones are not computed.
void sizeCache(BodyVectors& cache, const BodyList& bodies)
{
    if (cache.ubound() != bodies.ubound())
        cache.resize(bodies.ubound());
}

} // namespace

bool MagMeasurement::updateAll(const MagneticSettings& field, BodyOrientation orientation)
{
    if (!hasPosition()) {
        totalCalcAnomaly = ObsAnomaly; // the observed vector itself, not a copy
        return true;
    }
    // The vectors are made first and stored together, so that the block learns at once
    // whether they all have the field's projection as their y.
    std::vector<myVector3d>& values = threadScratch<struct MagValuesScratch, std::vector<myVector3d>>();
    // The total of the first n vectors made, added up once they are made: the sums are
    // kept for them.
    const auto valuesTotal = [this, &values](int32_t n) {
        sums_.forget();
        const myVector3d* v = values.data();
        return sums_.total(n, [v](int32_t from, int32_t to) { return sumInOrder(v + from, to - from); });
    };
    const FieldProjection* projection = fieldProjection(field);
    const BodyList* bodies = nullptr;
    int32_t made = 0;
    bool adding = false;
    myVector3d before;
    before.load(0, 0, 0);
    if (totalCalcAnomaly)
        before = *totalCalcAnomaly;
    // Stopped part way, the total is that of the bodies computed before, and the later
    // entries keep the vectors they had: the sums kept are good for no total.
    const auto stopped = [&] {
        if (adding) {
            const myVector3d total = valuesTotal(made);
            totalCalcAnomaly->load(total.x, total.y, total.z);
        }
        sums_.forget();
        // A total beyond the range of a double is not kept: the total keeps its value.
        if (totalCalcAnomaly && !isFinite(*totalCalcAnomaly))
            totalCalcAnomaly->load(before.x, before.y, before.z);
        // One entry per body, those before the failure with their new vectors.
        try {
            if (bodies) {
                sizeCache(CalcAnomaly, *bodies);
                for (int32_t i = 1; i <= made; ++i)
                    CalcAnomaly.set(i, values[static_cast<std::size_t>(i - 1)], projection);
            }
        } catch (...) {
        }
    };
    try {
        // A total that nothing else holds is written over rather than made anew.
        if (!totalCalcAnomaly || totalCalcAnomaly.use_count() != 1 || totalCalcAnomaly == ObsAnomaly)
            totalCalcAnomaly = std::make_shared<myVector3d>();
        totalCalcAnomaly->load(0, 0, 0);
        adding = true;
        bodies = &stationBodies(owner);
        const int32_t n = bodies->ubound();
        values.resize(static_cast<std::size_t>(n));
        for (; made < n; ++made) {
            const myVector3d value = bodyMag(
                *bodies, made + 1, x, z, field, [&](body& b) { return magAt(b, x, z, field, orientation); });
            values[static_cast<std::size_t>(made)] = value;
        }
        adding = false;
        const myVector3d total = valuesTotal(made);
        totalCalcAnomaly->load(total.x, total.y, total.z);
        if (!isFinite(*totalCalcAnomaly))
            throw CalculationFailure("the magnetic anomaly of the bodies is not finite", 0);
        CalcAnomaly.assign(values.data(), n, projection);
    } catch (const NoFiniteValue&) {
        stopped();
        throw;
    } catch (...) {
        // The body it stopped at, or none (the total).
        noteFailedBody(!adding || !bodies ? 0 : blamedBody(made + 1, made, bodies->ubound(), [&](int32_t j) {
            return isFinite(magAt(stationBody(*bodies, j), x, z, field, orientation));
        }));
        stopped();
        return false;
    }
    return true;
}

template <class Value>
void MagMeasurement::recalculated(int32_t i, const MagneticSettings& field, Value value)
{
    const BodyList& bodies = stationBodies(owner);
    sizeCache(CalcAnomaly, bodies);
    if (i > CalcAnomaly.ubound() || !hasPosition())
        return;
    CalcAnomaly.set(i, bodyMag(bodies, i, x, z, field, value), fieldProjection(field));
    sums_.changed(i - 1);
    takeTotal();
}

void MagMeasurement::recalculateBody(int32_t i, const MagneticSettings& field, BodyOrientation orientation)
{
    recalculated(i, field, [&](body& b) { return magAt(b, x, z, field, orientation); });
}

void MagMeasurement::recalculateBody(int32_t i, const MagneticSettings& field, StationEdgeSums& edges, int32_t k)
{
    recalculated(i, field, [&](const body& b) { return b.magFrom(edges.sums(k, x, z), field, x, z); });
}

void MagMeasurement::updateTotal()
{
    sums_.forget();
    takeTotal();
}

void MagMeasurement::takeTotal()
{
    if (!hasPosition()) {
        if (!ObsAnomaly)
            throw NilObject("station has no observed vector");
        totalCalcAnomaly = ObsAnomaly->copy();
        return;
    }
    // An entry not computed yet (a body appended before this station's first
    // full recomputation) adds nothing, as a zero entry does for gravity. The
    // entries lie side by side: the sum reads them in order.
    const myVector3d sum
        = sums_.total(CalcAnomaly.ubound(), [this](int32_t from, int32_t to) { return CalcAnomaly.sum(from, to); });
    if (!isFinite(sum))
        throw CalculationFailure("the magnetic anomaly of the bodies is not finite", 0);
    // A total that nothing else holds is written over rather than made anew.
    if (!totalCalcAnomaly || totalCalcAnomaly.use_count() != 1 || totalCalcAnomaly == ObsAnomaly)
        totalCalcAnomaly = std::make_shared<myVector3d>();
    totalCalcAnomaly->load(sum.x, sum.y, sum.z);
}

bool MagMeasurement::deleteBody(int32_t i, const MagneticSettings& field, BodyOrientation orientation)
{
    // A station that never sized its cache has no entry i: drop only what exists.
    if (i >= 1 && i <= CalcAnomaly.ubound())
        CalcAnomaly.remove(i);
    return updateAll(field, orientation);
}

} // namespace veltrano
