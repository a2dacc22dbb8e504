#include "common/AppModelContext.h"

#include "common/Menus.h"
#include "common/Settings.h"

#include "platform/Dialogs.h"

namespace veltrano {

namespace {
bool marked(MenuItem* item)
{
    return item && item->checked();
}
} // namespace

double AppModelContext::magInclination() const { return Utilities::MagInclination; }
double AppModelContext::magDeclination() const { return Utilities::MagDeclination; }
double AppModelContext::magIntensity() const { return Utilities::MagIntensity; }
double AppModelContext::profileAzimuth() const { return Utilities::ProfileAzimuth; }
bool AppModelContext::inducedChecked() const { return marked(ViewMagnetics()); }
bool AppModelContext::remanentChecked() const { return marked(ViewRemanentMag()); }
bool AppModelContext::metersChecked() const { return marked(Unitsmetersm()); }
bool AppModelContext::kilometersChecked() const { return marked(Unitskilometers()); }

void AppModelContext::showMessage(const std::string& text)
{
    dialogs().message(nullptr, QString::fromStdString(text));
}

} // namespace veltrano
