// One gravity station: position, observed value and per-body calculated anomalies (mGal).
#pragma once

#include "model/OneBased.h"
#include "model/Station.h"

#include <cstdint>

namespace veltrano {

class Measurement {
public:
    double x = 0; // metres along the profile
    double z = 0; // depth in metres, positive down
    double totalCalcAnomaly = 0;
    OneBased<double> CalcAnomaly; // per body, 1-based
    double ObsAnomaly = 0;
    StationOwner* myDataWindow = nullptr;
    double ObsError = 0;

    // No position exactly when x and z are both -9999.
    bool hasPosition() const { return !(x == -9999 && z == -9999); }

    void updateAll();
    void recalculateBody(int32_t i);
    void updateTotal();
    void deleteBody(int32_t i);
};

} // namespace veltrano
