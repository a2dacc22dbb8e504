/*
 * Keeps one pointer to the context in force, where null stands for the built-in plain one, and
 * copies a context's values into a snapshot that later changes do not reach.
 */
#include "common/ModelContext.h"

namespace veltrano {

namespace {
PlainModelContext& builtInContext()
{
    static PlainModelContext context;
    return context;
}
ModelContext* installed = nullptr;
} // namespace

ModelContext& modelContext()
{
    return installed ? *installed : builtInContext();
}

ModelContext* setModelContext(ModelContext* context)
{
    // Not null even at the first call, so the result can be handed back later to restore what was
    // in force. The installed context is not owned and must outlive its time here.
    ModelContext* previous = installed ? installed : &builtInContext();
    installed = context;
    return previous;
}

MagneticSettings magneticSettingsOf(const ModelContext& context)
{
    MagneticSettings s;
    s.inclination = context.magInclination();
    s.declination = context.magDeclination();
    s.intensity = context.magIntensity();
    s.azimuth = context.profileAzimuth();
    s.induced = context.inducedChecked();
    s.remanent = context.remanentChecked();
    return s;
}

MagneticSettings currentMagneticSettings()
{
    return magneticSettingsOf(modelContext());
}

} // namespace veltrano
