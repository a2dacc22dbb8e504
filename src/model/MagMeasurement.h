// One magnetic station: position, observed vectors and per-body calculated anomaly vectors (nT).
#pragma once

#include "model/BlockSums.h"
#include "model/BodyVectors.h"
#include "model/MagneticSettings.h"
#include "model/MissingValue.h"
#include "model/OneBased.h"
#include "model/Station.h"
#include "model/StationEdges.h"
#include "model/Vector3d.h"

#include <cstdint>

namespace veltrano {

class MagMeasurement {
public:
    double x = 0; // metres along the profile
    double z = 0; // depth in metres, positive down
    Vector3dRef totalCalcAnomaly;
    // Per body, 1-based, in one block (see BodyVectors): an entry is recomputed in place.
    BodyVectors CalcAnomaly;
    Vector3dRef ObsAnomaly;
    // The set the station belongs to: it gives the bodies the station computes.
    StationOwner* owner = nullptr;
    Vector3dRef ObsError;

    bool hasPosition() const { return !(isMissingValue(x) && isMissingValue(z)); }

    // Recomputes every body and the total. Catches every failure and returns
    // false for the caller to report (the values computed before it stay; a
    // total beyond the range of a double keeps the value it had). The field and the View marks are those given: the caller reads them once
    // (a station computed on a worker thread must not ask the user interface).
    // Settled: as Measurement::updateAll. Where the field has no value at the station
    // (NoFiniteValue), that is thrown, the values left as a failure leaves them.
    bool updateAll(const MagneticSettings& field, BodyOrientation orientation = BodyOrientation::Settle);
    // Recomputes body i and re-sums; nothing for i above the number of bodies
    // or a station without a position. Failures reach the caller: NilObject,
    // OutOfBounds, NoFiniteValue where the field has no value at the station, or
    // CalculationFailure for a value that is not finite (the
    // cache and the total then keep their values; for a total that would not be
    // finite, the body's entry is the new one and the total keeps its value).
    void recalculateBody(int32_t i, const MagneticSettings& field,
        BodyOrientation orientation = BodyOrientation::Settle);
    // The same for body i settled by the caller, its edge sums from edges, prepared
    // for its magnetic walk, at the station's place k among them.
    void recalculateBody(int32_t i, const MagneticSettings& field, StationEdgeSums& edges, int32_t k);
    // The total added up from the entries; CalculationFailure, the total kept, where
    // it would not be finite.
    void updateTotal();
    // To be called by whoever writes the entries other than through this class.
    void entriesWritten() { sums_.forget(); }
    // Drops entry i where it exists, then recomputes everything; false as updateAll.
    bool deleteBody(int32_t i, const MagneticSettings& field, BodyOrientation orientation = BodyOrientation::Settle);

private:
    // Body i recomputed as value(b) gives it, and the total re-summed.
    template <class Value>
    void recalculated(int32_t i, const MagneticSettings& field, Value value);
    // The total from the entries, the blocks kept used: as updateTotal.
    void takeTotal();

    BlockSums<myVector3d> sums_; // of the entries, for the total
};

} // namespace veltrano
