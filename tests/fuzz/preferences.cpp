// The preferences reader, as the model window runs it when it opens. Whatever
// the file holds: no crash; the settings come out usable (1 to 6 significant
// digits, known units, window frames on the screen, finite field values shown
// as finite numbers); and the preferences the program's writer writes from them
// read back to the same preferences, so the file written is a fixed point.
#include "FuzzSupport.h"
#include "QtHost.h"

#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "platform/EditNumberField.h"
#include "modelwindow/ModelTable.h"
#include "modelwindow/PrefsFile.h"

#include <QLineEdit>
#include <QStringList>

#include <initializer_list>
#include <string>

using namespace veltrano;

namespace {

constexpr double siSusceptibility = 0.07957747154594767;

// The window as it opens without preferences, on a frame the screen holds.
void reset(ModelTable& m)
{
    fuzz::hostSettings().significantDigits = 3;
    fuzz::hostSettings().useErrorBars = false;
    AmbientField latitudeMode = m.document().field();
    latitudeMode.useMagDecInc = false;
    m.document().setField(latitudeMode);
    m.changeToMeters();
    m.changeTocgs();
    m.changeTogPercc();
    m.Event_Open();
    const OneBased<int32_t> frame
        = Utilities::checkWindowLimits(100, 100, 500, 600, ModelTable::minHeight, ModelTable::minWidth);
    m.setFrame(frame(1), frame(2), frame(3), frame(4));
    // The other windows' frames start as 0,0,0,0, which the reader would move
    // below the menu bar (22,0,0,0): start from what the reader makes of them,
    // so that only what the file sets is compared.
    const OneBased<int32_t> unset
        = Utilities::checkWindowLimits(0, 0, 0, 0, ModelTable::minHeight, ModelTable::minWidth);
    for (ModelTable::OtherWindow which :
        {ModelTable::OtherWindow::Gravity, ModelTable::OtherWindow::Magnetic, ModelTable::OtherWindow::Section})
        m.keepFrame(which, unset(1), unset(2), unset(3), unset(4));
}

std::string records(ModelTable& m)
{
    return Utilities::prefsRecords(m).join('\n').toStdString() + "\n";
}

void checkUsable(ModelTable& m)
{
    const AmbientField& field = m.document().field();
    FUZZ_CHECK(fuzz::hostSettings().significantDigits >= 1 && fuzz::hostSettings().significantDigits <= 6,
        "significant digits " + std::to_string(fuzz::hostSettings().significantDigits));
    FUZZ_CHECK(m.document().units().distanceUnit == 1 || m.document().units().distanceUnit == 1000, "distance unit " + fuzz::bitsText(m.document().units().distanceUnit));
    FUZZ_CHECK(m.document().units().densityUnit == 1 || m.document().units().densityUnit == 0.001, "density unit " + fuzz::bitsText(m.document().units().densityUnit));
    FUZZ_CHECK(m.document().units().susceptibilityUnit == 1 || m.document().units().susceptibilityUnit == siSusceptibility,
        "susceptibility unit " + fuzz::bitsText(m.document().units().susceptibilityUnit));
    for (double v : {field.MagIntensity, field.MagInclination, field.MagDeclination,
             field.ProfileAzimuth, field.latitude})
        FUZZ_CHECK(std::isfinite(v), "a field value that is not finite: " + fuzz::bitsText(v));
    for (const QLineEdit* entry : std::initializer_list<const QLineEdit*>{
             m.EditAzimuth(), m.EditFieldInten(), m.EditLatitude(), m.EditDeclination()}) {
        const QString text = entry->text();
        FUZZ_CHECK(!text.contains("nan") && !text.contains("inf"), "an entry shows \"" + text.toStdString() + "\"");
    }
    for (const OneBased<int32_t>* frame : {&m.storedFrame(ModelTable::OtherWindow::Gravity), &m.storedFrame(ModelTable::OtherWindow::Magnetic), &m.storedFrame(ModelTable::OtherWindow::Section)})
        FUZZ_CHECK(frame->ubound() == 4, "a window frame of " + std::to_string(frame->ubound()) + " numbers");
}

ModelTable* window = nullptr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!window)
        window = new ModelTable;
    ModelTable& m = *window;
    const QString input = fuzz::writeInput("prefs", data, size);

    reset(m);
    m.readPrefs(input);
    checkUsable(m);
    const std::string first = records(m);
    FUZZ_CHECK(first.find("nan") == std::string::npos && first.find("inf") == std::string::npos,
        "the preferences written hold a number that is not finite\n" + first);

    // The program's own writer, into the host's configuration folder.
    FUZZ_CHECK(Utilities::savePrefs(m, Utilities::PrefsSave::Asked), "the preferences are saved");
    const QString written = Utilities::prefsFilePath();
    const QByteArray file = fuzz::readFile(written);
    FUZZ_CHECK(file.toStdString() == first, "the file written is not its records\nrecords:\n" + first + "file:\n"
            + file.toStdString());
    reset(m);
    m.readPrefs(written);
    checkUsable(m);
    const std::string second = records(m);
    FUZZ_CHECK(second == first, "written and read again, the preferences differ\nfirst:\n" + first + "second:\n" + second);
    return 0;
}
