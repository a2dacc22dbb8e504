// One gravity station: position, observed value and per-body calculated anomalies (mGal).
#pragma once

#include "model/BlockSums.h"
#include "model/MissingValue.h"
#include "model/OneBased.h"
#include "model/Station.h"
#include "model/StationEdges.h"

#include <cstdint>

namespace veltrano {

class Measurement {
public:
    double x = 0; // metres along the profile
    double z = 0; // depth in metres, positive down
    double totalCalcAnomaly = 0;
    OneBased<double> CalcAnomaly; // per body, 1-based
    double ObsAnomaly = 0;
    // The set the station belongs to: it gives the bodies the station computes.
    StationOwner* owner = nullptr;
    double ObsError = 0;

    // No position exactly when x and z are both the missing-value mark.
    bool hasPosition() const { return !(isMissingValue(x) && isMissingValue(z)); }

    // Recomputes every body and the total. Catches every failure and returns
    // false for the caller to report (the values computed before it stay; a
    // total beyond the range of a double keeps the value it had).
    // Settled: the caller ran every body's drawPolarity() since its polygon last
    // changed, once for all the stations of a pass.
    bool updateAll(BodyOrientation orientation = BodyOrientation::Settle);
    // Recomputes body i and re-sums; nothing for i above the number of bodies
    // or a station without a position. Failures reach the caller: NilObject,
    // OutOfBounds, or CalculationFailure for a value, or a total, that is not
    // finite (the cache and the total then keep their values).
    void recalculateBody(int32_t i, BodyOrientation orientation = BodyOrientation::Settle);
    // The same for body i settled by the caller, its edge sums from edges, prepared
    // for its gravity walk, at the station's place k among them.
    void recalculateBody(int32_t i, StationEdgeSums& edges, int32_t k);
    // The total added up again from every entry.
    void updateTotal();
    // To be called by whoever writes the entries other than through this class.
    void entriesWritten() { sums_.forget(); }
    // Drops entry i where it exists, then recomputes everything; false as updateAll.
    bool deleteBody(int32_t i, BodyOrientation orientation = BodyOrientation::Settle);

private:
    // Body i recomputed as value(b) gives it, and the total re-summed.
    template <class Value>
    void recalculated(int32_t i, Value value);
    // The total of entries 1..n, the blocks kept used.
    double entriesTotal(int32_t n);

    BlockSums<double> sums_; // of the entries, for the total
};

} // namespace veltrano
