// The settings every window shares, the three font names and where the preferences file lives.
#pragma once

#include "model/Angles.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace veltrano::Utilities {

// Process-wide settings.
inline int32_t significantDigits = 0;
inline bool useErrorBars = false;
inline QString fontmono;
inline QString fontserif;
inline QString fontsans;

// The settings as before start-up: every number 0, every flag false, no font names.
void resetSettings();

// Degrees to radians (see model/Angles.h), under the name the windows use.
using veltrano::degToRad;

// Picks the three font names from the installed fonts ("System" when none fits).
void SetFonts();
void SetFonts(const QStringList& installedFonts);
bool FontAvailable(const QString& name);
bool FontAvailable(const QString& name, const QStringList& installedFonts);

// The preferences file "VeltranoPrefs" in the user's configuration folder.
QString prefsFilePath();

} // namespace veltrano::Utilities
