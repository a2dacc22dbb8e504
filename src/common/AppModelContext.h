// What the windows read of the application for the model: the field settings and the View marks of Menu.
#pragma once

#include "common/ModelContext.h"

namespace veltrano {

class AppModelContext : public ModelContext {
public:
    double magInclination() const override;
    double magDeclination() const override;
    double magIntensity() const override;
    double profileAzimuth() const override;
    bool inducedChecked() const override;
    bool remanentChecked() const override;
};

} // namespace veltrano
