/*
 * Answers the model's questions about the magnetic field and the profile's direction from the
 * application's settings, and about induced and remanent magnetization from two menu marks,
 * reading them at each call and keeping no copy.
 */
#include "common/AppModelContext.h"

#include "common/Menus.h"
#include "common/Settings.h"

#include "platform/MenuItem.h"

namespace veltrano {

double AppModelContext::magInclination() const { return Utilities::MagInclination; }
double AppModelContext::magDeclination() const { return Utilities::MagDeclination; }
double AppModelContext::magIntensity() const { return Utilities::MagIntensity; }
double AppModelContext::profileAzimuth() const { return Utilities::ProfileAzimuth; }
bool AppModelContext::inducedChecked() const { return isItemChecked(ViewMagnetics()); }
bool AppModelContext::remanentChecked() const { return isItemChecked(ViewRemanentMag()); }

} // namespace veltrano
