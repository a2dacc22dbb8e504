#include "common/Settings.h"

#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>

namespace veltrano::Utilities {

namespace {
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

void Settings::SetFonts(const QStringList& installedFonts)
{
    fontmono = Utilities::pick(
        {"Monaco", "Lucida Console", "DejaVu Sans Mono", "Courier New", "Lucida Sans Typewriter"}, installedFonts);
    fontserif = Utilities::pick(
        {"Times", "Times New Roman", "Century Schoolbook L", "Palatino", "Book Antiqua"}, installedFonts);
    fontsans = Utilities::pick({"Helvetica", "Arial", "Nimbus Sans L", "Lucida Sans"}, installedFonts);
}

} // namespace veltrano
