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
#include "model/Angles.h"
#include "model/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltrano {

namespace {

// Every key of the file, as the writer spells it; the reader matches them ignoring letter case.
enum class Key {
    // An enumerator's value is its index in keyNames, so a new key goes before Count and at the
    // same position in both lists.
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
// This compares the number of names, not their order: two swapped names would still compile, and
// files already written would then be read into the wrong settings.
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
    // A line that starts with no known key gets Count, falls to the default case in readPrefsLines
    // and is passed over; the lines after it are still read.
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
// The order top, left, height, width is the one readPrefsLines takes back as fields 1 to 4. A
// window at top 50 and left 20, 400 high and 600 wide, gives the values 50, 20, 400, 600.
QString frame(Key key, int32_t top, int32_t left, int32_t height, int32_t width)
{
    return record(key, num(top) + ',' + num(left) + ',' + num(height) + ',' + num(width));
}
// An open window gives its present geometry. Without one the stored frame is written, so saving
// while the window is closed keeps the place it had.
QString frame(Key key, const WindowLink* link, const OneBased<int32_t>& stored)
{
    if (link && link->window()) {
        QRect g = link->window()->geometry();
        return frame(key, g.top(), g.left(), g.height(), g.width());
    }
    return frame(key, stored(1), stored(2), stored(3), stored(4));
}

// Set once a failed save at quit has been told, so that further failures at quit stay silent. It
// is shared by all calls of savePrefs and is not reset here.
bool reported = false;

// What the lines of a preferences file give, the last line of a key winning: the settings, the
// field (read over the document's, in the order of the lines, each line deriving what follows
// from it), the entries' texts, the View marks and the units (in the order read) and the frames.
struct PrefsRead {
    // An empty optional means that no line gave the value, and readPrefs then leaves the present
    // setting alone. That differs from a line that gives 0 or false, which is applied.
    std::optional<int32_t> significantDigits;
    std::optional<bool> useErrorBars;
    AmbientField field;
    std::optional<double> derivedLatitude;
    std::optional<double> derivedInclination;
    std::optional<QString> intensityText;
    std::optional<QString> azimuthText;
    std::optional<QString> latitudeText;
    // Each pair holds a pointer to the member and its value, so readPrefs applies them in one
    // loop. They are applied in file order, which lets a later line override an earlier one.
    std::vector<std::pair<bool ViewMarks::*, bool>> view;
    std::vector<std::pair<double DisplayUnits::*, double>> units;
    std::optional<OneBased<int32_t>> modelWindow;
    std::optional<OneBased<int32_t>> gravityWindow;
    std::optional<OneBased<int32_t>> magneticWindow;
    std::optional<OneBased<int32_t>> sectionWindow;
};

// The field's lines: true when `key` is one of them.
bool readFieldPref(Key key, double value, bool flag, PrefsRead& read)
{
    AmbientField& field = read.field;
    switch (key) {
    case Key::UseMagDecInc:
        field.useMagDecInc = flag;
        return true;
    case Key::MagDeclination:
        field.MagDeclination = value;
        return true;
    case Key::MagInclination:
        // Inclination and latitude each derive the other, so the later of the two lines settles
        // both. With MagInclination 60 followed by Latitude 40, the field ends with latitude 40
        // and the inclination that dipoleInclination(40) gives.
        field.MagInclination = value;
        field.latitude = dipoleLatitude(field.MagInclination);
        read.derivedLatitude = field.latitude;
        return true;
    case Key::FieldIntensity:
        field.MagIntensity = value;
        read.intensityText = QString::fromStdString(Str(field.MagIntensity));
        return true;
    case Key::ProfileAzimuth:
        field.ProfileAzimuth = value;
        // Just the entry's text goes through degreesShown; the field keeps the azimuth as it was
        // read.
        read.azimuthText = QString::fromStdString(Str(degreesShown(field.ProfileAzimuth)));
        return true;
    case Key::Latitude:
        field.latitude = value;
        read.latitudeText = QString::fromStdString(Str(field.latitude));
        field.MagInclination = dipoleInclination(field.latitude);
        read.derivedInclination = field.MagInclination;
        return true;
    default:
        return false;
    }
}

// Collects the values without changing the window or the document. The result starts from a copy
// of `field`, so the parts of it that no line sets or derives keep their present values, and empty
// `lines` give that field back with nothing else set.
PrefsRead readPrefsLines(const std::vector<std::string>& lines, const AmbientField& field)
{
    PrefsRead read;
    read.field = field;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = splitFields(line);
        // A missing field counts as 0, so a line cut short is never read past its end.
        const auto value = [&f](std::size_t i) { return i < f.size() ? Val(f[i]) : 0.0; };
        const auto integer = [&value](std::size_t i) { return toInt32(value(i)); };
        // Nothing but the word true turns a flag on: "1", "yes" or a missing value reads as false.
        const bool flag = f.size() > 1 && isKey(f[1], "true");
        // The frames of all four windows are checked against the model window's minimum height and
        // width.
        const auto frame = [&] {
            return Utilities::checkWindowLimits(integer(1), integer(2), integer(3), integer(4), ModelTable::minHeight,
                ModelTable::minWidth);
        };
        const Key key = keyOf(f[0]);
        // Field keys are finished here. The switch below sees the remaining keys, and Count for an
        // unknown one.
        if (readFieldPref(key, value(1), flag, read))
            continue;
        switch (key) {
        case Key::SigDigits:
            // An edited file may hold a count that no display can use.
            read.significantDigits = Utilities::validSignificantDigits(integer(1));
            break;
        case Key::UseErrorBars:
            read.useErrorBars = flag;
            break;
        case Key::ViewGravity:
            read.view.emplace_back(&ViewMarks::useGravity, flag);
            break;
        case Key::ViewInduced:
            read.view.emplace_back(&ViewMarks::useInduced, flag);
            break;
        case Key::ViewRemanent:
            read.view.emplace_back(&ViewMarks::useRemanent, flag);
            break;
        case Key::DistanceUnit:
            read.units.emplace_back(&DisplayUnits::distanceUnit, value(1));
            break;
        case Key::MagUnit:
            read.units.emplace_back(&DisplayUnits::susceptibilityUnit, value(1));
            break;
        case Key::DensityUnit:
            read.units.emplace_back(&DisplayUnits::densityUnit, value(1));
            break;
        case Key::ModelWindow:
            read.modelWindow = frame();
            break;
        case Key::DataWindow:
            read.gravityWindow = frame();
            break;
        case Key::MagneticsWindow:
            read.magneticWindow = frame();
            break;
        case Key::SectionWindow:
            read.sectionWindow = frame();
            break;
        default:
            break;
        }
    }
    return read;
}

} // namespace

namespace Utilities {

QStringList prefsRecords(ModelTable& m)
{
    const AmbientField& field = m.document().field();
    QStringList r;
    r << record(Key::SigDigits, num(m.settings().significantDigits));
    r << flag(Key::UseErrorBars, m.settings().useErrorBars);
    r << flag(Key::UseMagDecInc, field.useMagDecInc);
    // One form of the field is written, not both. Reading an inclination recomputes the latitude
    // and the reverse, so with both in the file the later line would replace the value of the
    // earlier one.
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

// Returns true once the file is written. With no path it returns false without a message; a failed
// folder or write also gives false, with a message unless one at quit was already shown.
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
    // Skipped when the folder could not be made, which keeps the reason set above for the message.
    ok = ok && replaceFileSafely(path, text, &reason);
    // A save the user asked for reports every failure. One at quit reports the first, and does not
    // use up the message of a later asked save.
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
    // Set before the reading, so that a missing file, or one without a SigDigits line, leaves 3
    // digits and not an earlier count.
    settings_.significantDigits = 3;
    readPrefs(Utilities::prefsFilePath());
}

// The reader: the keys of the table above, ignoring letter case.
void ModelTable::readPrefs(const QString& path)
{
    std::vector<std::string> lines;
    // A file that cannot be read counts as an empty one: lines gathered before the failure are
    // dropped, and the rest still runs with the present field, marks and units.
    if (path.isEmpty() || !readTextLines(path, lines))
        lines.clear();
    const PrefsRead read = readPrefsLines(lines, document().field());
    if (read.significantDigits)
        settings_.significantDigits = *read.significantDigits;
    if (read.useErrorBars)
        settings_.useErrorBars = *read.useErrorBars;
    // The entries show the values of the lines that set them.
    if (read.derivedLatitude)
        derived_.latitude = *read.derivedLatitude;
    if (read.derivedInclination)
        derived_.inclination = *read.derivedInclination;
    if (read.intensityText)
        giveFieldText(*EditFieldInten(), *read.intensityText);
    if (read.azimuthText)
        giveFieldText(*EditAzimuth(), *read.azimuthText);
    if (read.latitudeText)
        giveFieldText(*EditLatitude(), *read.latitudeText);
    for (const auto& [mark, on] : read.view)
        doc_.setViewMark(mark, on);
    for (const auto& [unit, value] : read.units)
        doc_.setUnit(unit, value);
    if (read.modelWindow) {
        OneBased<int32_t> r = *read.modelWindow;
        setFrame(r(1), r(2), r(3), r(4));
    }
    if (read.gravityWindow)
        gravWinLimits = *read.gravityWindow;
    if (read.magneticWindow)
        magWinLimits = *read.magneticWindow;
    if (read.sectionWindow)
        sectionWinLimits = *read.sectionWindow;
    // The field goes in as a whole, after all lines have been read, so the document does not
    // receive the values in between when several lines change latitude or inclination.
    document().setField(read.field);
    setMagView();
    showReadUnits();
}

// The units read are shown as the Units menu switches to them, from the base units.
void ModelTable::showReadUnits()
{
    // The change methods return early, without setting the headings, when their unit is already in
    // force. Going back to 1 first avoids that: a stored 1000 becomes 1, then changeTokm() sets
    // 1000 and the kilometre headings. Any value other than 1 ends as kilometres in this way.
    if (doc_.units().distanceUnit != 1) {
        doc_.setUnit(&DisplayUnits::distanceUnit, 1);
        changeTokm();
    }
    // A stored cgs value of 1 needs no switch. Any other is replaced by the SI factor that
    // changeToSI() sets, which acts just when the present unit is above 0.5, hence the 1
    // beforehand.
    if (doc_.units().susceptibilityUnit != 1) {
        doc_.setUnit(&DisplayUnits::susceptibilityUnit, 1);
        changeToSI();
    }
    // In the same way any density unit other than 1 ends as 0.001, with the kg/m^3 heading.
    if (doc_.units().densityUnit != 1) {
        doc_.setUnit(&DisplayUnits::densityUnit, 1);
        changeTokgPerm3();
    }
}

} // namespace veltrano
