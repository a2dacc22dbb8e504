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
    const AmbientField& field = m.document().field();
    QStringList r;
    r << record(Key::SigDigits, num(m.settings().significantDigits));
    r << flag(Key::UseErrorBars, m.settings().useErrorBars);
    r << flag(Key::UseMagDecInc, field.useMagDecInc);
    if (field.useMagDecInc) {
        r << record(Key::MagDeclination, num(field.MagDeclination));
        r << record(Key::MagInclination, num(field.MagInclination));
    } else {
        r << record(Key::Latitude, num(field.latitude));
    }
    r << frame(Key::ModelWindow, m.top(), m.left(), m.height(), m.width());
    using Other = ModelTable::OtherWindow;
    r << frame(Key::DataWindow, m.gravityWindow(), m.storedFrame(Other::Gravity));
    r << frame(Key::MagneticsWindow, m.magneticWindow(), m.storedFrame(Other::Magnetic));
    r << frame(Key::SectionWindow, m.sectionWindow(), m.storedFrame(Other::Section));
    const ModelDocument& doc = m.document();
    r << flag(Key::ViewGravity, doc.view().useGravity);
    r << flag(Key::ViewRemanent, doc.view().useRemanent);
    r << flag(Key::ViewInduced, doc.view().useInduced);
    r << record(Key::DistanceUnit, num(doc.units().distanceUnit));
    r << record(Key::MagUnit, num(doc.units().susceptibilityUnit));
    r << record(Key::DensityUnit, num(doc.units().densityUnit));
    r << record(Key::ProfileAzimuth, num(field.ProfileAzimuth));
    r << record(Key::FieldIntensity, num(field.MagIntensity));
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
    // The field the file gives, stored once it is read.
    AmbientField field = document().field();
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
            field.useMagDecInc = flag(1);
            break;
        case Key::MagDeclination:
            field.MagDeclination = value(1);
            break;
        case Key::MagInclination:
            field.MagInclination = value(1);
            field.latitude = dipoleLatitude(field.MagInclination);
            derived_.latitude = field.latitude;
            break;
        case Key::FieldIntensity:
            field.MagIntensity = value(1);
            giveFieldText(*EditFieldInten(), QString::fromStdString(Str(field.MagIntensity)));
            break;
        case Key::ProfileAzimuth:
            field.ProfileAzimuth = value(1);
            giveFieldText(*EditAzimuth(), QString::fromStdString(Str(saturated(field.ProfileAzimuth / degToRad))));
            break;
        case Key::Latitude:
            field.latitude = value(1);
            giveFieldText(*EditLatitude(), QString::fromStdString(Str(field.latitude)));
            field.MagInclination = dipoleInclination(field.latitude);
            derived_.inclination = field.MagInclination;
            break;
        case Key::ViewGravity:
            doc_.setViewMark(&ViewMarks::useGravity, flag(1));
            check("ViewGravity", doc_.view().useGravity);
            break;
        case Key::ViewInduced:
            doc_.setViewMark(&ViewMarks::useInduced, flag(1));
            check("ViewMagnetics", doc_.view().useInduced);
            break;
        case Key::ViewRemanent:
            doc_.setViewMark(&ViewMarks::useRemanent, flag(1));
            check("ViewRemanentMag", doc_.view().useRemanent);
            break;
        case Key::DistanceUnit:
            doc_.setUnit(&DisplayUnits::distanceUnit, value(1));
            break;
        case Key::MagUnit:
            doc_.setUnit(&DisplayUnits::susceptibilityUnit, value(1));
            break;
        case Key::DensityUnit:
            doc_.setUnit(&DisplayUnits::densityUnit, value(1));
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
    document().setField(field);
    setMagView();
    if (doc_.units().distanceUnit != 1) {
        doc_.setUnit(&DisplayUnits::distanceUnit, 1);
        changeTokm();
    }
    if (doc_.units().susceptibilityUnit != 1) {
        doc_.setUnit(&DisplayUnits::susceptibilityUnit, 1);
        changeToSI();
    }
    if (doc_.units().densityUnit != 1) {
        doc_.setUnit(&DisplayUnits::densityUnit, 1);
        changeTokgPerm3();
    }
}

} // namespace veltrano
