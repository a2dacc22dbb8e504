// Shared settings of every window, text-file classification, window helpers, the preferences writer.
#pragma once

#include "model/OneBased.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

namespace veltrano {

class ModelTable;

namespace Utilities {

// Process-wide settings; angles in radians, intensity in nT.
inline int32_t significantDigits = 0;
inline bool useErrorBars = false;
inline bool useMagDecInc = false;
inline double MagDeclination = 0;
inline double MagInclination = 0;
inline double ProfileAzimuth = 0;
inline double MagIntensity = 0;
inline QString fontmono;
inline QString fontserif;
inline QString fontsans;

// Degrees to radians as every file and entry of the program converts them.
inline constexpr double degToRad = 0.01745329252222222;

// Picks the three font names from the installed fonts ("System" when none fits).
void SetFonts();
void SetFonts(const QStringList& installedFonts);
bool FontAvailable(const QString& name);
bool FontAvailable(const QString& name, const QStringList& installedFonts);

// Classifies a text file: 4 model, 8 gravity data, 16 magnetic data, 1 and 2
// other programs' kinds, summed; -2 when the file cannot be read.
int32_t fileType(const QString& path);

// The front-most visible document window, or none.
QWidget* FrontWindow();
// The front-most model window, hidden ones included, or none.
ModelTable* findModelWindow();
// A stored frame fitted to the main screen's available area; elements 1..4 =
// top, left, height, width.
OneBased<int32_t> checkWindowLimits(int32_t top, int32_t left, int32_t height, int32_t width, int32_t minHeight,
    int32_t minWidth);
OneBased<int32_t> checkWindowLimits(int32_t top, int32_t left, int32_t height, int32_t width, int32_t minHeight,
    int32_t minWidth, const QRect& available);
// The window's unsaved-changes mark (throws NilObject without a window).
void SetWindowModified(QWidget* window, bool modified);
// Double-click interval in ticks of 1/60 second.
int32_t GetDoubleClickTime();

// The preferences file "VeltranoPrefs" in the user's configuration folder.
QString prefsFilePath();
// The records of the preferences file, in order, from the settings and the model window.
QStringList prefsRecords(ModelTable& model);
// Writes the preferences file whole; a failure is reported once per run and
// never thrown. Returns whether the file was written.
bool savePrefs();
bool savePrefs(ModelTable& model);

} // namespace Utilities
} // namespace veltrano
