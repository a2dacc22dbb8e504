// The preferences file: one table of its keys, its writer and its reader.
#include "modelwindow/PrefsFile.h"

#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "common/SigDigits.h"
#include "common/WindowHelpers.h"
#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "platform/KeyedLines.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextLines.h"

#include "model/DipoleField.h"
#include "model/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <string>
#include <vector>

namespace veltrano {

namespace {

// Every key of the file, as the writer spells it; the reader matches them ignoring letter case.
enum class Key {
    SigDigits,
    UseErrorBars,
    UseMagDecInc,
    MagDeclination,
    MagInclination,
    Latitude,
    ModelWindow,
    DataWindow,
    MagneticsWindow,
    SectionWindow,
    ViewGravity,
    ViewRemanent,
    ViewInduced,
    DistanceUnit,
    MagUnit,
    DensityUnit,
    ProfileAzimuth,
    FieldIntensity,
    Count
};

constexpr const char* keyNames[] = {"SigDigits", "UseErrorBars", "useMagDecInc", "MagDeclination",
    "MagInclination", "Latitude", "modelWindow", "dataWindow", "MagneticsWindow", "SectionWindow", "ViewGravity",
    "ViewRemanent", "ViewInduced", "DistanceUnit", "MagUnit", "DensityUnit", "ProfileAzimuth", "FieldIntensity"};
static_assert(std::size(keyNames) == static_cast<std::size_t>(Key::Count), "one name per key");

QString name(Key key)
{
    return QString::fromLatin1(keyNames[static_cast<int>(key)]);
}

// The key a record starts with; Count for none.
Key keyOf(const std::string& field)
{
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (isKey(field, keyNames[k]))
            return static_cast<Key>(k);
    return Key::Count;
}

QString num(double value)
{
    return QString::fromStdString(Str(value));
}
QString num(int32_t value)
{
    return QString::fromStdString(Str(value));
}
QString record(Key key, const QString& value)
{
    return name(key) + ',' + value;
}
QString flag(Key key, bool value)
{
    return record(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}
QString frame(Key key, int32_t top, int32_t left, int32_t height, int32_t width)
{
    return record(key, num(top) + ',' + num(left) + ',' + num(height) + ',' + num(width));
}
QString frame(Key key, const WindowLink* link, const OneBased<int32_t>& stored)
{
    if (link && link->window()) {
        QRect g = link->window()->geometry();
        return frame(key, g.top(), g.left(), g.height(), g.width());
    }
    return frame(key, stored(1), stored(2), stored(3), stored(4));
}

bool reported = false;

} // namespace

namespace Utilities {

QStringList prefsRecords(ModelTable& m)
{
    QStringList r;
    r << record(Key::SigDigits, num(m.settings().significantDigits));
    r << flag(Key::UseErrorBars, m.settings().useErrorBars);
    r << flag(Key::UseMagDecInc, useMagDecInc);
    if (useMagDecInc) {
        r << record(Key::MagDeclination, num(MagDeclination));
        r << record(Key::MagInclination, num(MagInclination));
    } else {
        r << record(Key::Latitude, num(m.latitude));
    }
    r << frame(Key::ModelWindow, m.top(), m.left(), m.height(), m.width());
    r << frame(Key::DataWindow, m.myDataWindow, m.gravWinLimits);
    r << frame(Key::MagneticsWindow, m.myMagWindow, m.magWinLimits);
    r << frame(Key::SectionWindow, m.mySectionWindow, m.sectionWinLimits);
    r << flag(Key::ViewGravity, m.useGravity);
    r << flag(Key::ViewRemanent, m.useRemanent);
    r << flag(Key::ViewInduced, m.useInduced);
    r << record(Key::DistanceUnit, num(m.distanceUnit));
    r << record(Key::MagUnit, num(m.susceptibilityUnit));
    r << record(Key::DensityUnit, num(m.densityUnit));
    r << record(Key::ProfileAzimuth, num(ProfileAzimuth));
    r << record(Key::FieldIntensity, num(MagIntensity));
    return r;
}

bool savePrefs(PrefsSave why)
{
    return savePrefs(ModelTable::instance(), why);
}

bool savePrefs(ModelTable& model, PrefsSave why)
{
    QString path = prefsFilePath();
    if (path.isEmpty())
        return false;
    QByteArray text;
    for (const QString& record : prefsRecords(model))
        text += record.toLatin1() + '\n';
    // Written beside the old file and renamed over it, so a failure never leaves a partial file
    // and the old one stays until the new one is whole, a read-only old file too; the folder is
    // made when it is missing.
    QString reason;
    bool ok = QDir().mkpath(QFileInfo(path).absolutePath());
    if (!ok)
        reason = QStringLiteral("The folder could not be made");
    ok = ok && replaceFileSafely(path, text, &reason);
    if (!ok && (why == PrefsSave::Asked || !reported)) {
        if (why == PrefsSave::AtQuit)
            reported = true;
        dialogs().message(nullptr, fileMessage(QStringLiteral("The preferences could not be saved"), path, reason));
    }
    return ok;
}

} // namespace Utilities

void ModelTable::readStoredPrefs()
{
    settings_.significantDigits = 3;
    readPrefs(Utilities::prefsFilePath());
}

// The reader: the keys of the table above, ignoring letter case.
void ModelTable::readPrefs(const QString& path)
{
    std::vector<std::string> lines;
    if (path.isEmpty() || !readTextLines(path, lines))
        lines.clear();
    for (const std::string& line : lines) {
        std::vector<std::string> f = splitFields(line);
        const std::string& key = f[0];
        auto value = [&f](std::size_t i) { return i < f.size() ? Val(f[i]) : 0.0; };
        auto integer = [&value](std::size_t i) { return toInt32(value(i)); };
        auto flag = [&f](std::size_t i) { return i < f.size() && isKey(f[i], "true"); };
        auto frame = [&]() {
            return Utilities::checkWindowLimits(integer(1), integer(2), integer(3), integer(4), minHeight, minWidth);
        };
        switch (keyOf(key)) {
        case Key::SigDigits:
            // An edited file may hold a count that no display can use.
            settings_.significantDigits = Utilities::validSignificantDigits(integer(1));
            break;
        case Key::UseErrorBars:
            settings_.useErrorBars = flag(1);
            break;
        case Key::UseMagDecInc:
            Utilities::useMagDecInc = flag(1);
            break;
        case Key::MagDeclination:
            Utilities::MagDeclination = value(1);
            break;
        case Key::MagInclination:
            Utilities::MagInclination = value(1);
            latitude = dipoleLatitude(Utilities::MagInclination);
            derived_.latitude = latitude;
            break;
        case Key::FieldIntensity:
            Utilities::MagIntensity = value(1);
            EditFieldInten()->setText(QString::fromStdString(Str(Utilities::MagIntensity)));
            break;
        case Key::ProfileAzimuth:
            Utilities::ProfileAzimuth = value(1);
            EditAzimuth()->setText(QString::fromStdString(Str(saturated(Utilities::ProfileAzimuth / degToRad))));
            break;
        case Key::Latitude:
            latitude = value(1);
            EditLatitude()->setText(QString::fromStdString(Str(latitude)));
            Utilities::MagInclination = dipoleInclination(latitude);
            derived_.inclination = Utilities::MagInclination;
            break;
        case Key::ViewGravity:
            useGravity = flag(1);
            check("ViewGravity", useGravity);
            break;
        case Key::ViewInduced:
            useInduced = flag(1);
            check("ViewMagnetics", useInduced);
            break;
        case Key::ViewRemanent:
            useRemanent = flag(1);
            check("ViewRemanentMag", useRemanent);
            break;
        case Key::DistanceUnit:
            distanceUnit = value(1);
            break;
        case Key::MagUnit:
            susceptibilityUnit = value(1);
            break;
        case Key::DensityUnit:
            densityUnit = value(1);
            break;
        case Key::ModelWindow: {
            OneBased<int32_t> r = frame();
            setFrame(r(1), r(2), r(3), r(4));
            break;
        }
        case Key::DataWindow:
            gravWinLimits = frame();
            break;
        case Key::MagneticsWindow:
            magWinLimits = frame();
            break;
        case Key::SectionWindow:
            sectionWinLimits = frame();
            break;
        case Key::Count:
            break;
        }
    }
    setMagView();
    if (distanceUnit != 1) {
        distanceUnit = 1;
        changeTokm();
    }
    if (susceptibilityUnit != 1) {
        susceptibilityUnit = 1;
        changeToSI();
    }
    if (densityUnit != 1) {
        densityUnit = 1;
        changeTokgPerm3();
    }
}

} // namespace veltrano
