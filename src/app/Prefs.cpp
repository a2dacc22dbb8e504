/*
 * Turns the shared settings and the model window's state into "key,value" text records and writes
 * them as the preferences file. prefsRecords builds the lines in a fixed order; savePrefs joins
 * them as Latin-1 and replaces the file through QSaveFile. The outcome comes back as a bool.
 */
#include "app/Utilities.h"

#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"

#include "model/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace veltrano::Utilities {

namespace {

QString num(double value)
{
    return QString::fromStdString(Str(value));
}
QString num(int32_t value)
{
    return QString::fromStdString(Str(value));
}
QString flag(const char* key, bool value)
{
    // For example, flag("ViewGravity", true) gives "ViewGravity,true".
    return QString::fromLatin1(key) + (value ? QStringLiteral(",true") : QStringLiteral(",false"));
}
QString frame(const char* key, int32_t top, int32_t left, int32_t height, int32_t width)
{
    // The order is top, left, height, width: height comes before width, unlike QRect's
    // constructor.
    return QString::fromLatin1(key) + ',' + num(top) + ',' + num(left) + ',' + num(height) + ',' + num(width);
}
QString frame(const char* key, const WindowLink* link, const OneBased<int32_t>& stored)
{
    // An open window's present geometry wins; without a link, or with a link that has no window,
    // the stored limits 1 to 4 are written instead.
    if (link && link->window()) {
        QRect g = link->window()->geometry();
        return frame(key, g.top(), g.left(), g.height(), g.width());
    }
    return frame(key, stored(1), stored(2), stored(3), stored(4));
}

// Set at the first failed write and not cleared here, so later failures return false without
// another message.
bool reported = false;

} // namespace

QString prefsFilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("VeltranoPrefs"));
}

QStringList prefsRecords(ModelTable& m)
{
    QStringList r;
    r << "SigDigits," + num(significantDigits);
    r << flag("UseErrorBars", useErrorBars);
    // Only the values of the mode in use are written: declination and inclination when the field
    // is entered directly, the latitude otherwise.
    if (useMagDecInc) {
        r << "useMagDecInc,true";
        r << "MagDeclination," + num(MagDeclination);
        r << "MagInclination," + num(MagInclination);
    } else {
        r << "useMagDecInc,false";
        r << "Latitude," + num(m.latitude);
    }
    r << frame("modelWindow", m.top(), m.left(), m.height(), m.width());
    r << frame("dataWindow", m.myDataWindow, m.gravWinLimits);
    r << frame("MagneticsWindow", m.myMagWindow, m.magWinLimits);
    r << frame("SectionWindow", m.mySectionWindow, m.sectionWinLimits);
    r << flag("ViewGravity", m.useGravity);
    r << flag("ViewRemanent", m.useRemanent);
    r << flag("ViewInduced", m.useInduced);
    r << "DistanceUnit," + num(m.distanceUnit);
    r << "MagUnit," + num(m.susceptibilityUnit);
    r << "DensityUnit," + num(m.densityUnit);
    r << "ProfileAzimuth," + num(ProfileAzimuth);
    r << "FieldIntensity," + num(MagIntensity);
    return r;
}

bool savePrefs()
{
    return savePrefs(ModelTable::instance());
}

bool savePrefs(ModelTable& model)
{
    QString path = prefsFilePath();
    if (path.isEmpty())
        return false;
    QByteArray text;
    for (const QString& record : prefsRecords(model))
        text += record.toLatin1() + '\n';
    // Written beside the old file and renamed over it, so a failure never
    // leaves a partial file; the folder is made when it is missing.
    bool ok = QDir().mkpath(QFileInfo(path).absolutePath());
    // A read-only old file is replaced all the same, as long as the folder is writable.
    QFileInfo old(path);
    // QSaveFile will not open over a file that cannot be written, so the old one has to go first.
    if (ok && old.isFile() && !old.isWritable())
        QFile::remove(path);
    if (ok) {
        QSaveFile file(path);
        // The chain stops at the first failure: after a short write commit is not reached, and
        // QSaveFile drops its temporary file when it is destroyed.
        ok = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    }
    if (!ok && !reported) {
        reported = true;
        dialogs().message(nullptr, QStringLiteral("The preferences could not be saved."));
    }
    return ok;
}

} // namespace veltrano::Utilities
