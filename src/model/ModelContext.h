// What the model reads from the user interface: field settings, View and Units marks, messages.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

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

    // Check marks of Units > meters and Units > kilometers of the application's bar.
    virtual bool metersChecked() const = 0;
    virtual bool kilometersChecked() const = 0;

    // A modal message box with one fixed text.
    virtual void showMessage(const std::string& text) = 0;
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
    bool meters = true;
    bool kilometers = false;
    std::vector<std::string> messages;

    double magInclination() const override { return inclination; }
    double magDeclination() const override { return declination; }
    double magIntensity() const override { return intensity; }
    double profileAzimuth() const override { return azimuth; }
    bool inducedChecked() const override { return induced; }
    bool remanentChecked() const override { return remanent; }
    bool metersChecked() const override { return meters; }
    bool kilometersChecked() const override { return kilometers; }
    void showMessage(const std::string& text) override { messages.push_back(text); }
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
