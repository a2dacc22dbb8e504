// What the application reads from its settings and View marks for the model: the
// windows take a MagneticSettings snapshot from it and pass it in; the model itself
// never asks.
#pragma once

#include "model/MagneticSettings.h"

namespace veltrano {

// The application implements this over its settings and its menu bar; a window
// asks it afresh at every recomputation, so a change shows at once.
class ModelContext {
public:
    virtual ~ModelContext() = default;

    // Ambient field (radians, nT) and the profile's azimuth (radians).
    virtual double magInclination() const = 0;
    virtual double magDeclination() const = 0;
    virtual double magIntensity() const = 0;
    virtual double profileAzimuth() const = 0;

    // Check marks of View > Induced Magnetics and View > Remanent Magnetics.
    virtual bool inducedChecked() const = 0;
    virtual bool remanentChecked() const = 0;
};

// Plain values, for tests and for the time before the application installs its own.
class PlainModelContext : public ModelContext {
public:
    double inclination = 0;
    double declination = 0;
    double intensity = 0;
    double azimuth = 0;
    bool induced = false;
    bool remanent = false;

    double magInclination() const override { return inclination; }
    double magDeclination() const override { return declination; }
    double magIntensity() const override { return intensity; }
    double profileAzimuth() const override { return azimuth; }
    bool inducedChecked() const override { return induced; }
    bool remanentChecked() const override { return remanent; }
};

// The settings of a context, now.
MagneticSettings magneticSettingsOf(const ModelContext& context);

// The context in force; a PlainModelContext until one is installed.
ModelContext& modelContext();
// Installs a context (nullptr restores the built-in plain one); returns the previous one.
ModelContext* setModelContext(ModelContext* context);
// The settings of the context in force, now.
MagneticSettings currentMagneticSettings();

} // namespace veltrano
