/*
 * Tells listeners when preferences are chosen, and picks the program's fonts from those installed.
 * Settings and listener each hold a list of the other, changed together, so whichever is destroyed
 * first takes itself out of the other's list and leaves no dangling pointer.
 */
#include "common/Settings.h"

#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>

#include <algorithm>

namespace veltrano {

SettingsListener::~SettingsListener()
{
    // Walks a copy, because removeListener() erases from heard_ during the loop.
    for (const Settings* settings : std::vector<const Settings*>(heard_))
        settings->removeListener(this);
}

Settings::~Settings()
{
    for (SettingsListener* listener : listeners_)
        std::erase(listener->heard_, this);
}

void Settings::choose(int32_t digits, bool errorBars)
{
    // Both values are set before anyone is told, so a listener reading them gets the new ones. A
    // listener added during the round waits for the next choice.
    significantDigits = digits;
    useErrorBars = errorBars;
    // A listener that goes while another is told is told no more.
    const std::vector<SettingsListener*> listeners = listeners_;
    for (SettingsListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->preferencesChosen();
}

void Settings::addListener(SettingsListener* listener) const
{
    // A second add of the same listener does nothing, so it is told once for each choice and one
    // removal is enough.
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        return;
    listeners_.push_back(listener);
    listener->heard_.push_back(this);
}

void Settings::removeListener(SettingsListener* listener) const
{
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        return;
    std::erase(listeners_, listener);
    std::erase(listener->heard_, this);
}

} // namespace veltrano

namespace veltrano::Utilities {

namespace {
// The candidates' order is the preference. The name comes back as the candidate spells it: with
// "courier new" installed and no earlier candidate, the answer is "Courier New". The fallback
// "System" is not looked up.
QString pick(const QStringList& candidates, const QStringList& installed)
{
    for (const QString& name : candidates)
        if (FontAvailable(name, installed))
            return name;
    return QStringLiteral("System");
}
} // namespace

QString prefsFilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // With no folder for settings the path is empty, rather than a bare file name that would land
    // in the current directory.
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("VeltranoPrefs"));
}

bool FontAvailable(const QString& name)
{
    return FontAvailable(name, QFontDatabase::families());
}

bool FontAvailable(const QString& name, const QStringList& installed)
{
    for (const QString& font : installed)
        if (font.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace veltrano::Utilities

namespace veltrano {

void Settings::SetFonts()
{
    SetFonts(QFontDatabase::families());
}

// Takes the list as a parameter, so the choice depends on nothing but the names passed in.
void Settings::SetFonts(const QStringList& installedFonts)
{
    fontmono = Utilities::pick(
        {"Monaco", "Lucida Console", "DejaVu Sans Mono", "Courier New", "Lucida Sans Typewriter"}, installedFonts);
    fontserif = Utilities::pick(
        {"Times", "Times New Roman", "Century Schoolbook L", "Palatino", "Book Antiqua"}, installedFonts);
    fontsans = Utilities::pick({"Helvetica", "Arial", "Nimbus Sans L", "Lucida Sans"}, installedFonts);
}

} // namespace veltrano
