// The field entries committed by leaving them, setMagView's marks, controls, columns and windows, and the View commands.
#include "modelwindow/ModelSettingsFixture.h"

#include "FieldNumbers.h"

#include "platform/EditNumberField.h"
#include "model/DipoleField.h"
#include "model/NumberText.h"
#include "platform/MenuItem.h"
#include "platform/MenuRouter.h"

#include <QFile>
#include <QTemporaryDir>

#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <optional>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

constexpr double D = 0.01745329252222222;

// The dipole field from the exact degree, as textbooks give it: tan I = 2 tan(latitude),
// F = F0 sqrt(1 + 3 sin^2(latitude)) with F0 = 32500 nT at the equator.
double referenceInclinationDegrees(double latitude)
{
    return std::atan(2 * std::tan(latitude * M_PI / 180)) * 180 / M_PI;
}
double referenceIntensity(double latitude)
{
    const double s = std::sin(latitude * M_PI / 180);
    return 32500 * std::sqrt(1 + 3 * s * s);
}

class Field : public ModelSettingsFixture {
protected:
    void SetUp() override
    {
        ModelSettingsFixture::SetUp();
        openActive();
        // Induced magnetics on: the field entries show.
        changeView(m->document(), [](ViewMarks& v) { v.useInduced = true; });
        m->setMagView();
        callLog().clear();
    }
    // Types over the entry's text and leaves it with Tab, as the user commits a value.
    void commit(QLineEdit* field, const QString& text)
    {
        ASSERT_TRUE(field->isVisible()) << field->objectName().toStdString();
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, text);
        m->ListBox1()->setFocus();
        ASSERT_FALSE(field->hasFocus());
    }
    void openMagWindow()
    {
        m->OpenMagWindow();
        activate();
        callLog().clear();
    }
};

// Each model window has a field of its own: a latitude typed into one leaves the other's
// field as it was, and a body each adds takes its own window's field as its remanence.
TEST_F(Field, EachModelWindowHasAFieldOfItsOwn)
{
    ModelTable other;
    other.Event_Open();
    const AmbientField before = other.document().field();
    commit(m->EditLatitude(), "10");
    EXPECT_EQ(m->document().field().MagInclination, dipoleInclination(10));
    EXPECT_EQ(other.document().field(), before);
    EXPECT_EQ(other.document().field().MagInclination, dipoleInclination(40));
    for (ModelTable* window : {m.data(), &other}) {
        window->ListBox1()->setFocus();
        window->AddBodyButton_Action();
        ASSERT_EQ(window->document().bodies().ubound(), 1);
    }
    EXPECT_EQ(m->document().bodies()(1)->remInc, dipoleInclination(10));
    EXPECT_EQ(other.document().bodies()(1)->remInc, dipoleInclination(40));
}

TEST_F(Field, ALatitudeGivesTheDipoleField)
{
    openMagWindow();
    int entered = 0;
    for (double latitude : {-40.0, 0.0, 30.0, 40.0, 89.0, -12.5}) {
        setField(m->document(), &AmbientField::MagDeclination, 0.3);
        const qsizetype before = callLog().count("magnetic.everything");
        commit(m->EditLatitude(), QString::number(latitude));
        entered += static_cast<int>(callLog().count("magnetic.everything") - before);
        EXPECT_EQ(m->document().field().latitude, latitude);
        EXPECT_NEAR(m->document().field().MagInclination / D, referenceInclinationDegrees(latitude), 1e-6) << latitude;
        EXPECT_NEAR(m->document().field().MagIntensity, referenceIntensity(latitude), 1e-4) << latitude;
        EXPECT_EQ(m->document().field().MagDeclination, 0);
        EXPECT_EQ(m->EditLatitude()->text(), QString::number(latitude)) << "the typed text stays";
    }
    EXPECT_EQ(entered, 6) << "each latitude entered";
    EXPECT_TRUE(m->document().changed()) << "the model file stores the latitude";

    commit(m->EditLatitude(), "40");
    EXPECT_EQ(m->document().field().MagInclination, 1.0334141097131366);
    EXPECT_NEAR(m->document().field().MagIntensity, 48636, 1);
}

TEST_F(Field, TheSameLatitudeChangesNothing)
{
    openMagWindow();
    setField(m->document(), &AmbientField::MagDeclination, 0.3);
    setField(m->document(), &AmbientField::MagIntensity, 50000);
    callLog().clear(); // the field set has the magnetic stations compute it
    commit(m->EditLatitude(), "40");
    EXPECT_EQ(m->document().field().MagDeclination, 0.3);
    EXPECT_EQ(m->document().field().MagIntensity, 50000);
    EXPECT_TRUE(callLog().isEmpty());
}

TEST_F(Field, ThePolesGiveAVerticalFieldOfTheirOwnSign)
{
    commit(m->EditLatitude(), "90");
    EXPECT_EQ(m->document().field().MagInclination / D, 90);
    EXPECT_GT(std::sin(m->document().field().MagInclination), 0.999999);
    EXPECT_NEAR(m->document().field().MagIntensity, 65000, 1e-6);
    commit(m->EditLatitude(), "-90");
    EXPECT_EQ(m->document().field().MagInclination / D, -90);
    EXPECT_NEAR(m->document().field().MagIntensity, 65000, 1e-6);

    // And back: a vertical inclination is a pole.
    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->setMagView();
    commit(m->EditLatitude(), "-89");
    EXPECT_NEAR(m->document().field().latitude, std::atan(std::tan(-89 * M_PI / 180) / 2) * 180 / M_PI, 1e-6);
    commit(m->EditLatitude(), "90");
    EXPECT_EQ(m->document().field().latitude, 90);
    commit(m->EditLatitude(), "-90");
    EXPECT_EQ(m->document().field().latitude, -90);
}

// A latitude of 1e306 (or 100) was taken and shown as "1e+306": beyond the poles, a latitude or an
// inclination is refused as text that is no number is, in both ways of giving the field.
TEST_F(Field, ALatitudeOrInclinationBeyondTheRightAngleIsRefused)
{
    openMagWindow();
    for (bool direct : {false, true}) {
        setField(m->document(), &AmbientField::useMagDecInc, direct);
        m->setMagView();
        commit(m->EditLatitude(), "40");
        const double latitude = m->document().field().latitude;
        const double inclination = m->document().field().MagInclination;
        const QString shown = m->EditLatitude()->text();
        m->document().markSaved();
        callLog().clear();
        const int beeps = dialogs.count("beep");
        for (const char* text : {"1e306", "100", "-90.0001"}) {
            SCOPED_TRACE(std::string(direct ? "inclination " : "latitude ") + text);
            commit(m->EditLatitude(), text);
            EXPECT_EQ(m->document().field().latitude, latitude);
            EXPECT_EQ(m->document().field().MagInclination, inclination);
            EXPECT_EQ(m->EditLatitude()->text(), shown) << "the stored value shows again";
        }
        EXPECT_EQ(dialogs.count("beep"), beeps + 3);
        EXPECT_FALSE(m->document().changed());
        EXPECT_TRUE(callLog().isEmpty()) << "nothing is recomputed";
    }
}

TEST_F(Field, AnInclinationSetsTheLatitudeAndLeavesTheRest)
{
    // Not the inclination derived from the latitude, which shows rounded as "59.2".
    setField(m->document(), &AmbientField::MagInclination, 0);
    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->setMagView();
    openMagWindow();
    setField(m->document(), &AmbientField::MagIntensity, 50000);
    setField(m->document(), &AmbientField::MagDeclination, 0.1);
    callLog().clear(); // the field set has the magnetic stations compute it
    commit(m->EditLatitude(), "59.2");
    EXPECT_EQ(m->document().field().MagInclination, 59.2 * D);
    EXPECT_NEAR(m->document().field().latitude, 39.99, 0.01);
    EXPECT_NEAR(m->document().field().latitude, std::atan(std::tan(59.2 * M_PI / 180) / 2) * 180 / M_PI, 1e-6);
    EXPECT_EQ(m->document().field().MagIntensity, 50000);
    EXPECT_EQ(m->document().field().MagDeclination, 0.1);
    EXPECT_EQ(callLog(), QStringList({"magnetic.recompute", "magnetic.everything", "magnetic.recompute"}));

    // Every commit sets the latitude from the inclination in force.
    m->document().setLatitude(0);
    commit(m->EditLatitude(), "59.2");
    EXPECT_NEAR(m->document().field().latitude, 39.99, 0.01);
}

TEST_F(Field, IntensityAzimuthAndDeclinationAreStoredWhenTheyDiffer)
{
    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->setMagView();
    commit(m->EditFieldInten(), "50123.5");
    EXPECT_EQ(m->document().field().MagIntensity, 50123.5);
    EXPECT_TRUE(callLog().isEmpty()) << "no magnetic data window: nothing else";

    openMagWindow();
    commit(m->EditAzimuth(), "45");
    EXPECT_EQ(m->document().field().ProfileAzimuth, 45 * D);
    commit(m->EditDeclination(), "-12.5");
    EXPECT_EQ(m->document().field().MagDeclination, -12.5 * D);
    EXPECT_EQ(callLog().count("magnetic.everything"), 2);
    callLog().clear();
    commit(m->EditAzimuth(), "45");
    commit(m->EditDeclination(), "-12.5");
    commit(m->EditFieldInten(), "50123.5");
    EXPECT_TRUE(callLog().isEmpty());
}

TEST_F(Field, TheColumnsFollowTheViewMarks)
{
    struct Case {
        bool g, i, r;
        const char* widths;
    };
    const Case cases[] = {
        {true, true, false, "0,27%,27%,27%,0,0,0,19%"},
        {true, false, true, "0,18%,18%,0,18%,18%,18%,10%"},
        {true, true, true, "0,15%,15%,15%,15%,15%,15%,10%"},
        {false, true, true, "0,18%,0,18%,18%,18%,18%,10%"},
        {false, true, false, "0,40%,0,40%,0,0,0,20%"},
        {false, false, true, "0,24%,0,0,22%,22%,22%,10%"},
        {true, false, false, "0,40%,40%,0,0,0,0,20%"},
        {false, false, false, "0,40%,40%,0,0,0,0,20%"},
    };
    for (const Case& c : cases) {
        m->document().setView({c.g, c.i, c.r});
        m->setMagView();
        EXPECT_EQ(m->ListBox1()->ColumnWidths(), c.widths) << c.g << c.i << c.r;
        EXPECT_EQ(checked("ViewGravity"), c.g);
        EXPECT_EQ(checked("ViewMagnetics"), c.i);
        EXPECT_EQ(checked("ViewRemanentMag"), c.r);
        // The ID column never shows.
        EXPECT_EQ(m->ListBox1()->currentColumnWidths().at(0), 0);
    }
}

TEST_F(Field, TheEntriesFollowTheFieldMode)
{
    setField(m->document(), &AmbientField::MagInclination, 60 * D);
    setField(m->document(), &AmbientField::MagDeclination, 10 * D);
    setField(m->document(), &AmbientField::MagIntensity, 51000);
    m->document().setLatitude(33);
    m->EditAzimuth()->setText("17");

    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->setMagView();
    EXPECT_EQ(m->LatitudeText()->text(), "Inclination:");
    EXPECT_EQ(m->EditLatitude()->text(), "60");
    EXPECT_EQ(m->EditDeclination()->text(), "10");
    EXPECT_EQ(m->EditFieldInten()->text(), "51000");
    for (QWidget* w : std::initializer_list<QWidget*>{m->LatitudeText(), m->EditLatitude(), m->FieldIntenText(),
             m->EditFieldInten(), m->AzimuthText(), m->EditAzimuth(), m->DeclinationText(), m->EditDeclination()})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();

    setField(m->document(), &AmbientField::useMagDecInc, false);
    m->setMagView();
    EXPECT_EQ(m->LatitudeText()->text(), "Latitude:");
    EXPECT_EQ(m->EditLatitude()->text(), "33");
    EXPECT_TRUE(m->EditLatitude()->isVisible() && m->EditAzimuth()->isVisible() && m->AzimuthText()->isVisible());
    EXPECT_FALSE(m->EditFieldInten()->isVisible() || m->FieldIntenText()->isVisible());
    EXPECT_FALSE(m->EditDeclination()->isVisible() || m->DeclinationText()->isVisible());
    // The window shows the latitude: the field computed with is that latitude's dipole field.
    EXPECT_EQ(m->document().field().MagDeclination, 0);
    EXPECT_EQ(m->document().field().MagInclination, dipoleInclination(33));
    EXPECT_EQ(m->document().field().MagIntensity, dipoleIntensity(33));

    changeView(m->document(), [](ViewMarks& v) { v.useInduced = false; });
    m->setMagView();
    for (QWidget* w : std::initializer_list<QWidget*>{m->LatitudeText(), m->EditLatitude(), m->FieldIntenText(),
             m->EditFieldInten(), m->AzimuthText(), m->EditAzimuth(), m->DeclinationText(), m->EditDeclination()})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(m->EditAzimuth()->text(), "17") << "setMagView never writes the azimuth";
}

TEST_F(Field, DataWindowsAreHiddenAndShownWithTheirViewMarks)
{
    FakeSection section;
    m->OpenDataWindow();
    m->OpenMagWindow();
    m->linkSectionWindow(&section);
    QWidget* gravity = m->gravityWindow()->window();
    QWidget* magnetic = m->magneticWindow()->window();
    callLog().clear();

    // Induced on, then remanent on and induced off: the magnetic window never goes.
    changeView(m->document(), [](ViewMarks& v) { v.useRemanent = true; });
    m->setMagView();
    changeView(m->document(), [](ViewMarks& v) { v.useInduced = false; });
    m->setMagView();
    EXPECT_TRUE(magnetic->isVisible());
    EXPECT_TRUE(m->EditLatitude()->isVisible());

    changeView(m->document(), [](ViewMarks& v) { v.useRemanent = false; v.useGravity = false; });
    m->setMagView();
    EXPECT_FALSE(magnetic->isVisible());
    EXPECT_FALSE(gravity->isVisible());
    EXPECT_NE(m->magneticWindow(), nullptr) << "hidden, not closed";

    changeView(m->document(), [](ViewMarks& v) { v.useInduced = true; v.useGravity = true; });
    m->setMagView();
    EXPECT_TRUE(magnetic->isVisible());
    EXPECT_TRUE(gravity->isVisible());
    EXPECT_EQ(callLog().count("section.loadModelData"), 4);
    EXPECT_EQ(callLog().count("section.updateSectionCanvas"), 4);

    callLog().clear();
    section.loads = false;
    changeView(m->document(), [](ViewMarks& v) { v.useRemanent = true; });
    m->setMagView();
    EXPECT_EQ(callLog().filter("section."), QStringList({"section.loadModelData"}));
    EXPECT_EQ(callLog().count("magnetic.everything"), 1) << "the mark has the magnetic stations compute it";
    EXPECT_EQ(dialogs.messages(), QStringList({"Error updating model to section"}));
    m->linkSectionWindow(nullptr);
}

TEST_F(Field, TheViewCommandsToggleAFlagAndRecomputeMagneticsOnly)
{
    FakeSection section;
    m->OpenDataWindow();
    m->OpenMagWindow();
    m->linkSectionWindow(&section);
    callLog().clear();

    EXPECT_TRUE(m->_ViewGravity_Action());
    EXPECT_FALSE(m->document().view().useGravity);
    EXPECT_FALSE(checked("ViewGravity"));
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData", "section.updateSectionCanvas"}));

    callLog().clear();
    EXPECT_TRUE(m->_ViewRemanentMag_Action());
    EXPECT_TRUE(m->document().view().useRemanent && checked("ViewRemanentMag"));
    EXPECT_EQ(callLog(),
        QStringList({"magnetic.recompute", "magnetic.everything", "gravity.recompute", "magnetic.recompute",
            "section.loadModelData", "section.updateSectionCanvas"}));

    callLog().clear();
    EXPECT_TRUE(m->_ViewMagnetics_Action());
    EXPECT_FALSE(m->document().view().useInduced || checked("ViewMagnetics"));
    EXPECT_EQ(callLog(),
        QStringList({"magnetic.recompute", "magnetic.everything", "gravity.recompute", "magnetic.recompute",
            "section.loadModelData", "section.updateSectionCanvas"}));
    EXPECT_EQ(m->ListBox1()->ColumnWidths(), "0,24%,0,0,22%,22%,22%,10%");
    EXPECT_FALSE(m->document().changed());
    m->linkSectionWindow(nullptr);
}

// Every field the model file stores marks the model changed when a commit changes it, and
// only then: the modified mark shows and File > Save Model is offered.
TEST_F(Field, ACommitThatChangesAStoredValueIsAnUnsavedChange)
{
    struct Case {
        const char* what;
        bool direct;
        QLineEdit* (*field)(ModelTable&);
        const char* value;
        double AmbientField::*stored;
        double unit; // of the stored value in the entry's
    };
    const Case cases[] = {
        {"latitude", false, [](ModelTable& t) -> QLineEdit* { return t.EditLatitude(); }, "12.5", &AmbientField::latitude, 1},
        {"azimuth", false, [](ModelTable& t) -> QLineEdit* { return t.EditAzimuth(); }, "63.1", &AmbientField::ProfileAzimuth, D},
        {"inclination", true, [](ModelTable& t) -> QLineEdit* { return t.EditLatitude(); }, "-62", &AmbientField::MagInclination, D},
        {"intensity", true, [](ModelTable& t) -> QLineEdit* { return t.EditFieldInten(); }, "50123", &AmbientField::MagIntensity, 1},
        {"declination", true, [](ModelTable& t) -> QLineEdit* { return t.EditDeclination(); }, "7", &AmbientField::MagDeclination, D},
        {"azimuth in direct mode", true, [](ModelTable& t) -> QLineEdit* { return t.EditAzimuth(); }, "-30", &AmbientField::ProfileAzimuth, D},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setField(m->document(), &AmbientField::useMagDecInc, c.direct);
        m->setMagView();
        m->markSaved();
        m->setWindowModified(false);
        QLineEdit* field = c.field(*m);
        // Entered and left with nothing typed, then the stored number typed whole (the entry may
        // show it rounded, and that text typed would be a new value).
        field->setFocus();
        m->ListBox1()->setFocus();
        commit(field, QString::fromStdString(Str(m->document().field().*c.stored / c.unit)));
        EXPECT_FALSE(m->document().changed()) << "a commit that changes nothing";
        EXPECT_FALSE(m->isWindowModified());
        commit(field, c.value);
        EXPECT_TRUE(m->document().changed());
        EXPECT_TRUE(m->isWindowModified());
        MenuRouter::instance().updateMenus();
        ASSERT_TRUE(Menu::instance().item("FileSaveModel")->enabled());
        dialogs.saveAnswers.push_back(dir.filePath("model.txt"));
        Menu::instance().item("FileSaveModel")->action()->trigger();
        EXPECT_FALSE(m->document().changed());
        EXPECT_FALSE(m->isWindowModified());
    }
}

// "59.2" typed into the inclination entry, which showed the inclination worked out from a latitude
// of 40 as "59.2", was not taken: the entry took the text as the one it was given. Entered and left
// with nothing typed it keeps every digit; typed as it shows, it is the value typed.
TEST_F(Field, AWorkedOutValueTypedAsItShowsIsStoredAsTyped)
{
    openMagWindow();
    struct Case {
        const char* what;
        QLineEdit* (*field)(ModelTable&);
        double AmbientField::*stored;
        double unit; // of the stored value in the entry's
    };
    const Case cases[] = {
        {"inclination", [](ModelTable& t) -> QLineEdit* { return t.EditLatitude(); }, &AmbientField::MagInclination, D},
        {"intensity", [](ModelTable& t) -> QLineEdit* { return t.EditFieldInten(); }, &AmbientField::MagIntensity, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setField(m->document(), &AmbientField::useMagDecInc, false);
        m->setMagView();
        commit(m->EditLatitude(), "40");
        setField(m->document(), &AmbientField::useMagDecInc, true);
        m->setMagView();
        QLineEdit* field = c.field(*m);
        const double whole = m->document().field().*c.stored;
        const QString shown = field->text();
        const std::optional<double> typed = typedNumber(shown.toStdString());
        ASSERT_TRUE(typed);
        ASSERT_NE(*typed * c.unit, whole) << "the entry shows the value rounded: " << shown.toStdString();
        m->markSaved();
        callLog().clear();
        field->setFocus();
        m->ListBox1()->setFocus();
        EXPECT_EQ(m->document().field().*c.stored, whole) << "passed through";
        EXPECT_FALSE(m->document().changed());
        EXPECT_TRUE(callLog().isEmpty());
        commit(field, shown);
        EXPECT_EQ(m->document().field().*c.stored, *typed * c.unit) << "typed as it shows";
        EXPECT_TRUE(m->document().changed());
        EXPECT_TRUE(callLog().contains("magnetic.recompute")) << "the magnetic stations compute with it";
    }
}

// Ctrl+S right after a change, with no menu opened since: the shortcut meets Save Model enabled.
TEST_F(Field, CtrlSSavesAChangeAtOnce)
{
    MenuRouter::instance().updateMenus();
    ASSERT_FALSE(Menu::instance().item("FileSaveModel")->enabled());
    commit(m->EditLatitude(), "12.5");
    QTemporaryDir dir;
    dialogs.saveAnswers.push_back(dir.filePath("model.txt"));
    QTest::keyClick(m, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.count("saveFile"), 1);
    EXPECT_FALSE(m->document().changed());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("model.txt")));
}

// A value derived from another shows to the precision of the lists, from its first character, and
// leaving its entry untouched keeps every digit stored; typed values show whole (as far as the
// entry holds them).
TEST_F(Field, DerivedValuesShowToTheListsPrecisionAndKeepEveryDigit)
{
    settings.significantDigits = 4;
    QTemporaryDir dir;
    QFile file(dir.filePath("model.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Latitude,40.893394652744895\n");
    file.close();
    ASSERT_TRUE(m->OpenModel(file.fileName()));
    // A value read shows whole, or as much of it as the entry holds, from its first character.
    expectFieldShowsNumber(*m->EditLatitude(), "40.893394652744895");
    const double inclination = m->document().field().MagInclination;
    const double intensity = m->document().field().MagIntensity;

    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->setMagView();
    EXPECT_EQ(m->EditLatitude()->text(), m->formattedString(inclination / D));
    EXPECT_EQ(m->EditLatitude()->text().size(), 5) << m->EditLatitude()->text().toStdString();
    EXPECT_EQ(m->EditFieldInten()->text(), m->formattedString(intensity));
    EXPECT_EQ(m->EditLatitude()->cursorPosition(), 0);
    m->markSaved();
    for (QLineEdit* entry : {static_cast<QLineEdit*>(m->EditLatitude()), m->EditFieldInten()}) {
        entry->setFocus();
        m->ListBox1()->setFocus();
    }
    EXPECT_EQ(m->document().field().MagInclination, inclination) << "every digit kept";
    EXPECT_EQ(m->document().field().MagIntensity, intensity);
    EXPECT_FALSE(m->document().changed());

    // Leaving the inclination derived the latitude from it.
    const double latitude = m->document().field().latitude;
    setField(m->document(), &AmbientField::useMagDecInc, false);
    m->setMagView();
    EXPECT_EQ(m->EditLatitude()->text(), m->formattedString(latitude));
    m->EditLatitude()->setFocus();
    m->ListBox1()->setFocus();
    EXPECT_EQ(m->document().field().latitude, latitude);
    EXPECT_EQ(m->document().field().MagInclination, inclination);
    EXPECT_FALSE(m->document().changed());

    // A value typed over a derived one is stored and shown whole.
    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->setMagView();
    commit(m->EditFieldInten(), "48123.456789");
    EXPECT_EQ(m->document().field().MagIntensity, 48123.456789);
    expectFieldShowsNumber(*m->EditFieldInten(), "48123.456789");
    EXPECT_TRUE(m->document().changed());
}

// Text that is not a whole number is refused with a beep: nothing changes and the entry shows
// the stored value again. A number is stored and shown as stored.
TEST_F(Field, AnEntryRefusesTextThatIsNoWholeNumberAndShowsWhatIsStored)
{
    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->setMagView();
    m->markSaved();
    const std::vector<double> stored = {m->document().field().MagIntensity, m->document().field().ProfileAzimuth,
        m->document().field().MagDeclination, m->document().field().MagInclination};
    const QString texts[] = {"54000e", "1.2.3", "-", "0,25", QString(400, '9')};
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{
             m->EditFieldInten(), m->EditAzimuth(), m->EditDeclination(), m->EditLatitude()}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(field->objectName().toStdString() + " \"" + text.left(10).toStdString() + "\"");
            const QString before = field->text();
            const int beeps = dialogs.count("beep");
            commit(field, text);
            EXPECT_EQ(dialogs.count("beep"), beeps + 1);
            EXPECT_EQ(field->text(), before);
        }
    }
    EXPECT_EQ(stored, (std::vector<double>{m->document().field().MagIntensity, m->document().field().ProfileAzimuth,
                          m->document().field().MagDeclination, m->document().field().MagInclination}));
    EXPECT_FALSE(m->document().changed());
    commit(m->EditAzimuth(), "12.5");
    EXPECT_EQ(m->EditAzimuth()->text(), "12.5");
    setField(m->document(), &AmbientField::useMagDecInc, false);
    m->setMagView();
    const double latitude = m->document().field().latitude;
    commit(m->EditLatitude(), "12.5.5");
    EXPECT_EQ(m->document().field().latitude, latitude);
    commit(m->EditLatitude(), " 12.5 ");
    EXPECT_EQ(m->document().field().latitude, 12.5);
    EXPECT_EQ(m->EditLatitude()->text(), "12.5");
}

} // namespace
