// One magnetic station: position, observed vectors and per-body calculated anomaly vectors (nT).
#pragma once

#include "model/OneBased.h"
#include "model/Station.h"
#include "model/Vector3d.h"

#include <cstdint>

namespace veltrano {

class MagMeasurement {
public:
    double x = 0; // metres along the profile
    double z = 0; // depth in metres, positive down
    Vector3dRef totalCalcAnomaly;
    OneBased<Vector3dRef> CalcAnomaly; // per body, 1-based
    Vector3dRef ObsAnomaly;
    StationOwner* myDataWindow = nullptr;
    Vector3dRef ObsError;

    bool hasPosition() const { return !(x == -9999 && z == -9999); }

    void updateAll();
    void recalculateBody(int32_t i);
    void updateTotal();
    void deleteBody(int32_t i);
};

} // namespace veltrano
