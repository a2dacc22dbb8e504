// The preferences every window shares (one Settings object, the application's), the three
// font names and where the preferences file lives.
#pragma once

#include "model/Angles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace veltrano {

class Settings;

// What a window hears of the preferences. A listener that goes leaves the settings it listens
// to, and settings that go leave their listeners, so neither is told through a pointer that
// outlived it.
class SettingsListener {
public:
    SettingsListener() = default;
    SettingsListener(const SettingsListener&) = delete;
    SettingsListener& operator=(const SettingsListener&) = delete;
    virtual ~SettingsListener();
    // The digits and the error column were chosen (Settings::choose): told every time, also
    // when they are as they were; the window shows its numbers and columns by them again.
    virtual void preferencesChosen() {}

private:
    friend class Settings;
    std::vector<const Settings*> heard_;
};

// The preferences: the digits of every list, the error column, the three font names. The
// application owns the one object and hands it to the model window, which hands it to every
// window it opens; only the preferences file's reader, the Preferences dialog and start-up
// write it. The windows that show the digits or the error column listen to it and show them
// as they hear them (choose); a value written as a field is told to no one.
class Settings {
public:
    Settings() = default;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    ~Settings();

    int32_t significantDigits = 0;
    bool useErrorBars = false;
    QString fontmono;
    QString fontserif;
    QString fontsans;

    // The digits and the error column as the user chose them (the Preferences dialog's OK):
    // stored, and every listener told, in the order they came.
    void choose(int32_t digits, bool errorBars);
    // Listening does not change the preferences: a window that only reads them listens too.
    void addListener(SettingsListener* listener) const;
    void removeListener(SettingsListener* listener) const;

    // Picks the three font names from the installed fonts ("System" when none fits).
    void SetFonts();
    void SetFonts(const QStringList& installedFonts);

private:
    mutable std::vector<SettingsListener*> listeners_;
};

namespace Utilities {

// Degrees to radians (see model/Angles.h), under the name the windows use.
using veltrano::degToRad;

// Whether a font of that name is installed, letter case aside.
bool FontAvailable(const QString& name);
bool FontAvailable(const QString& name, const QStringList& installedFonts);

// The preferences file "VeltranoPrefs" in the user's configuration folder.
QString prefsFilePath();

} // namespace Utilities

} // namespace veltrano
