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
    int32_t made = 0;
    const BodyList* bodies = nullptr;
    const auto value = [&](body& b) {
        return orientation == BodyOrientation::Settled ? b.settledGravity(x, z) : b.gravity(x, z);
    };
    try {
        bodies = &stationBodies(owner);
        sizeCache(CalcAnomaly, *bodies);
        for (int32_t i = 1; i <= CalcAnomaly.ubound(); ++i) {
            CalcAnomaly[i] = bodyGravity(*bodies, i, value);
            made = i;
        }
    } catch (...) {
        computed = false;
        noteFailedBody(!bodies ? 0 : blamedBody(made + 1, made, bodies->ubound(), [&](int32_t j) {
            return std::isfinite(value(stationBody(*bodies, j)));
        }));
    }
    // Added up once the entries are made. Stopped part way, the total is that of the bodies
    // computed before, and the later entries keep the values they had: the sums kept are
    // good for no total.
    sums_.forget();
    totalCalcAnomaly = entriesTotal(made);
    if (!computed)
        sums_.forget();
    // A total beyond the range of a double is not kept: the total keeps its value.
    if (!std::isfinite(totalCalcAnomaly)) {
        totalCalcAnomaly = before;
        if (computed)
            noteFailedBody(0);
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
    sums_.changed(i - 1);
    totalCalcAnomaly = entriesTotal(CalcAnomaly.ubound());
    if (!std::isfinite(totalCalcAnomaly)) {
        CalcAnomaly(i) = before;
        sums_.changed(i - 1);
        totalCalcAnomaly = entriesTotal(CalcAnomaly.ubound());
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
    sums_.forget();
    totalCalcAnomaly = entriesTotal(CalcAnomaly.ubound());
}

double Measurement::entriesTotal(int32_t n)
{
    const double* entries = CalcAnomaly.storage().data() + 1;
    return sums_.total(n, [entries](int32_t from, int32_t to) {
        double sum = 0;
        for (int32_t j = from; j < to; ++j)
            sum += entries[j];
        return sum;
    });
}

bool Measurement::deleteBody(int32_t i, BodyOrientation orientation)
{
    // A station that never sized its cache has no entry i: drop only what exists.
    if (i >= 1 && i <= CalcAnomaly.ubound())
        CalcAnomaly.remove(i);
    return updateAll(orientation);
}

} // namespace veltrano
