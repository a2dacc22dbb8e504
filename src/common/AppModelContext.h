// What the model reads of the application: the field settings and the marks of Menu.
#pragma once

#include "model/ModelContext.h"

namespace veltrano {

class AppModelContext : public ModelContext {
public:
    double magInclination() const override;
    double magDeclination() const override;
    double magIntensity() const override;
    double profileAzimuth() const override;
    bool inducedChecked() const override;
    bool remanentChecked() const override;
    bool metersChecked() const override;
    bool kilometersChecked() const override;
    // A message box through the program's dialogs.
    void showMessage(const std::string& text) override;
};

} // namespace veltrano
