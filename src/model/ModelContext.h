// What the application reads from its settings and View marks for the model: the
// windows take a MagneticSettings snapshot from it and pass it in.
#pragma once

#include <stdexcept>
#include <string>

namespace veltrano {

// Thrown where a needed object is missing, as the framework's nil-object failure.
class NilObject : public std::runtime_error {
public:
    explicit NilObject(const std::string& what) : std::runtime_error(what) {}
};

// The application implements this over its settings and its menu bar; the
// model asks it afresh at every computation, so a change shows at once.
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

// The ambient field, the profile's azimuth and the View marks that a magnetic
// computation reads, taken from a context at one moment: a loop over many
// stations takes them once and hands them to every station (also to stations
// computed on other threads, which must not ask the user interface).
struct MagneticSettings {
    double inclination = 0;
    double declination = 0;
    double intensity = 0;
    double azimuth = 0;
    bool induced = false;
    bool remanent = false;

    static MagneticSettings of(const ModelContext& context);
};

// The context in force; a PlainModelContext until one is installed.
ModelContext& modelContext();
// Installs a context (nullptr restores the built-in plain one); returns the previous one.
ModelContext* setModelContext(ModelContext* context);
// The settings of the context in force, now.
MagneticSettings currentMagneticSettings();

} // namespace veltrano
