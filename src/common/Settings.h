// The preferences every window shares (one Settings object, the application's), the three
// font names and where the preferences file lives.
#pragma once

#include "model/Angles.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace veltrano {

// The preferences: the digits of every list, the error column, the three font names. The
// application owns the one object and hands it to the model window, which hands it to every
// window it opens; only the preferences file's reader, the Preferences dialog and start-up
// write it.
class Settings {
public:
    int32_t significantDigits = 0;
    bool useErrorBars = false;
    QString fontmono;
    QString fontserif;
    QString fontsans;

    // Picks the three font names from the installed fonts ("System" when none fits).
    void SetFonts();
    void SetFonts(const QStringList& installedFonts);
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
