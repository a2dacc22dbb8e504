// The model window's start-up: its defaults, and the preferences file read from the program's settings folder.
#include "modelwindow/ModelSettingsFixture.h"

#include "FieldNumbers.h"

#include "model/DipoleField.h"

#include "platform/EditNumberField.h"

#include "model/NumberText.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Radians in one degree. It departs from M_PI / 180 by about one part in 10^10, so checks that mix
// the two allow a tolerance, while a stored angle of 30 times this value reads back as exactly 30
// degrees.
constexpr double kDegree = 0.01745329252222222;

using Prefs = ModelSettingsFixture;
using Other = ModelTable::OtherWindow;

// Nothing is written before open(), so each value checked here comes from the window's own start
// values.
TEST_F(Prefs, WithoutAFileTheWindowOpensWithTheDefaults)
{
    ModelTable& w = open();
    const ModelDocument& doc = w.document();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(checked("Unitsmetersm") && checked("Unitsgpcc") && checked("Unitscgs"));
    EXPECT_FALSE(checked("Unitskilometers") || checked("Unitskgpm3") || checked("Unitsmks"));
    // A unit is held as a factor: 1 stands for metres, g/cc and cgs, the three marks checked
    // above.
    EXPECT_EQ(doc.units().distanceUnit, 1);
    EXPECT_EQ(doc.units().densityUnit, 1);
    EXPECT_EQ(doc.units().susceptibilityUnit, 1);
    EXPECT_TRUE(doc.view().useGravity && checked("ViewGravity"));
    EXPECT_FALSE(
        doc.view().useInduced || doc.view().useRemanent || checked("ViewMagnetics") || checked("ViewRemanentMag"));
    EXPECT_EQ(settings.significantDigits, 3);
    EXPECT_EQ(w.document().field().latitude, 40);
    // In radians: atan(2 * tan(40 degrees)) = atan(1.6782) = 1.0334, about 59.21 degrees. The
    // inclination has to agree with the default latitude of 40.
    EXPECT_EQ(m->document().field().MagInclination, 1.0334141097131366);
    // The field computed with is that of the latitude shown.
    EXPECT_EQ(m->document().field().MagIntensity, dipoleIntensity(40));
    EXPECT_EQ(m->document().field().ProfileAzimuth, 0);
    EXPECT_EQ(m->document().field().MagDeclination, 0);
    EXPECT_EQ(doc.edges().leftEdge, 0);
    EXPECT_EQ(doc.edges().rightEdge, 100);
    EXPECT_EQ(doc.edges().bottom, 100);
    EXPECT_EQ(doc.lastAddedBody(), 0);
    EXPECT_EQ(w.showBody(), 0);
    // A frame holds top, left, height and width in that order; four zeros are its state before any
    // is stored.
    for (Other which : {Other::Gravity, Other::Magnetic, Other::Section})
        EXPECT_EQ(w.storedFrame(which), OneBased<int32_t>({0, 0, 0, 0}));

    // What the user sees: gravity alone, so no field entries and the gravity columns.
    EXPECT_EQ(w.EditLatitude()->text(), "40.");
    EXPECT_EQ(w.EditFieldInten()->text(), "54000");
    EXPECT_EQ(w.EditAzimuth()->text(), "0");
    EXPECT_EQ(w.EditDeclination()->text(), "0.");
    for (QWidget* field : {static_cast<QWidget*>(w.EditLatitude()), static_cast<QWidget*>(w.EditFieldInten()),
             static_cast<QWidget*>(w.EditAzimuth()), static_cast<QWidget*>(w.EditDeclination())})
        EXPECT_FALSE(field->isVisible()) << field->objectName().toStdString();
    // One width for each column, counted from 0. Column 2 is the density; columns 3 to 6 belong to
    // the magnetics and get width 0 while gravity alone is shown.
    EXPECT_EQ(w.ListBox1()->ColumnWidths(), "0,40%,40%,0,0,0,0,20%");
    EXPECT_EQ(w.ListBox1()->Heading(2), "Density (g/cc)");
    EXPECT_EQ(w.GeometryListBox()->Heading(0), "Vertex X (m)");
}

// The stored number is not taken over as the factor. It is compared with 1: equal keeps the
// default unit, and everything else, be it 0, a negative number, text or no value, picks the fixed
// factor of the other unit.
TEST_F(Prefs, AnyStoredUnitOtherThanOneSelectsTheOtherUnit)
{
    // One preferences line, the three factors expected after opening with it, and the menu item
    // that must then be marked.
    struct Case {
        const char* line;
        double distance, density, susceptibility;
        const char* onMark;
    };
    // "DistanceUnit,5" shows the rule: the factor becomes 1000, not 5. The two units a line does
    // not name must stay at 1.
    const Case cases[] = {
        {"DistanceUnit,1000", 1000, 1, 1, "Unitskilometers"},
        {"DistanceUnit,5", 1000, 1, 1, "Unitskilometers"},
        {"DistanceUnit,0", 1000, 1, 1, "Unitskilometers"},
        {"DistanceUnit,abc", 1000, 1, 1, "Unitskilometers"},
        {"DistanceUnit", 1000, 1, 1, "Unitskilometers"},
        {"DistanceUnit,1", 1, 1, 1, "Unitsmetersm"},
        {"MagUnit,0.07957747154594767", 1, 1, 0.07957747154594767, "Unitsmks"},
        {"MagUnit,1", 1, 1, 1, "Unitscgs"},
        {"DensityUnit,0.001", 1, 0.001, 1, "Unitskgpm3"},
        {"DensityUnit,-2", 1, 0.001, 1, "Unitskgpm3"},
    };
    for (const Case& c : cases) {
        writePrefs(QByteArray(c.line) + "\n");
        ModelTable& w = open();
        const ModelDocument& doc = w.document();
        EXPECT_EQ(doc.units().distanceUnit, c.distance) << c.line;
        EXPECT_EQ(doc.units().densityUnit, c.density) << c.line;
        EXPECT_EQ(doc.units().susceptibilityUnit, c.susceptibility) << c.line;
        EXPECT_TRUE(checked(c.onMark)) << c.line;
        // The file is read when a window opens, so this round's window has to go before the next
        // round writes its line and opens again.
        closeAll();
    }
}

TEST_F(Prefs, StoredUnitsShowInTheHeadings)
{
    // All three units are switched at once, so both lists must have their headings renewed after
    // the file is read, not just the menu marks.
    writePrefs("DistanceUnit,1000\nMagUnit,0.07957747154594767\nDensityUnit,0.001\n");
    ModelTable& w = open();
    EXPECT_FALSE(checked("Unitsmetersm") || checked("Unitscgs") || checked("Unitsgpcc"));
    EXPECT_EQ(w.GeometryListBox()->Heading(0), "Vertex X (km)");
    EXPECT_EQ(w.GeometryListBox()->Heading(1), "Vertex depth (km)");
    EXPECT_EQ(w.ListBox1()->Heading(2), "Density (kg/m^-3)");
    EXPECT_EQ(w.ListBox1()->Heading(3), "Suscept. (SI)");
    EXPECT_EQ(w.ListBox1()->Heading(4), "Remn. Inten. (A/m)");
}

TEST_F(Prefs, KeysAndTrueAreReadInAnyCaseAcrossLineEnds)
{
    // Each line ends in CR LF. A CR left on the value would turn "TRUE" into another word and the
    // flag would stay off. "yes" does not count as true, so it switches the default gravity view
    // off.
    writePrefs("viewgravity,yes\r\nVIEWINDUCED,TRUE\r\nViewRemanent,True\r\nsigdigits,5\r\n"
               "USEERRORBARS,tRuE\r\nusemagdecinc,false\r\nprofileazimuth,0.5235987756666666\r\n"
               "FIELDINTENSITY,51000.5\r\n");
    ModelTable& w = open();
    const ModelDocument& doc = w.document();
    EXPECT_FALSE(doc.view().useGravity);
    EXPECT_FALSE(checked("ViewGravity"));
    EXPECT_TRUE(doc.view().useInduced && checked("ViewMagnetics"));
    EXPECT_TRUE(doc.view().useRemanent && checked("ViewRemanentMag"));
    EXPECT_EQ(settings.significantDigits, 5);
    EXPECT_TRUE(settings.useErrorBars);
    EXPECT_FALSE(m->document().field().useMagDecInc);
    EXPECT_EQ(m->document().field().ProfileAzimuth, 0.5235987756666666);
    // 0.5235987756666666 / 0.01745329252222222 is 30. Dividing by M_PI / 180 instead would give
    // about 30.000000004.
    EXPECT_EQ(w.EditAzimuth()->text(), "30");
    // Latitude mode: the stored intensity is read into its (hidden) entry, but the field computed
    // with is the dipole field of the latitude shown.
    EXPECT_EQ(m->document().field().MagIntensity, dipoleIntensity(40));
    EXPECT_EQ(w.EditFieldInten()->text(), "51000.5");
    // Magnetics on in latitude mode: the latitude entry and the azimuth show, the others not.
    EXPECT_TRUE(w.EditLatitude()->isVisible());
    EXPECT_EQ(w.LatitudeText()->text(), "Latitude:");
    EXPECT_TRUE(w.EditAzimuth()->isVisible());
    EXPECT_FALSE(w.EditFieldInten()->isVisible());
    // With gravity off the density column drops to width 0 and the four magnetic columns share the
    // room: 18 + 4 * 18 + 10 = 100 percent.
    EXPECT_EQ(w.ListBox1()->ColumnWidths(), "0,18%,0,18%,18%,18%,18%,10%");
}

// Angles stored in radians too large for degrees show in their entries as the largest number there
// is (with its exponent, however few of its digits the entry holds), never as "inf", also after a
// model file without an azimuth line is read.
TEST_F(Prefs, AnglesBeyondTheRangeOfDegreesShowFinite)
{
    // 1e308 radians would be about 5.7e309 degrees, beyond the largest double of about 1.8e308, so
    // the conversion overflows unless it is limited. useMagDecInc makes the latitude entry show
    // the inclination, hence the negative case there.
    writePrefs("useMagDecInc,true\nViewInduced,true\nProfileAzimuth,1e308\nMagInclination,-1e308\nMagDeclination,1e308\n");
    ModelTable& w = open();
    const QString largest = QString::fromStdString(Str(std::numeric_limits<double>::max()));
    // Accepts the full text of the largest number or a shortened one, provided that sign, leading
    // "1." and exponent survive. A cut that lost the exponent would show a quite different number.
    auto showsLargest = [&largest](const QLineEdit* field, const QString& sign) {
        const QString text = field->text();
        EXPECT_TRUE(text == sign + largest || (text.startsWith(sign + "1.") && text.endsWith("E+308")))
            << text.toStdString();
    };
    showsLargest(w.EditAzimuth(), "");
    showsLargest(w.EditLatitude(), "-");
    showsLargest(w.EditDeclination(), "");
    QTemporaryDir dir;
    QFile file(dir.filePath("model.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Body,A,1,0,1\nX,0,Z,0\n");
    file.close();
    ASSERT_TRUE(w.OpenModel(file.fileName()));
    showsLargest(w.EditAzimuth(), "");
}

// "77156750215": after a session whose latitude was derived from an inclination, the next start
// showed the stored latitude's last digits. It shows from its first character, as many of its
// digits as the entry holds, and leaving the entry as it shows it keeps every digit.
TEST_F(Prefs, AStoredLatitudeShowsFromItsFirstDigit)
{
    writePrefs("Latitude,43.239577156750215\nViewInduced,true\n");
    // The test moves the keyboard focus between entries further down, which needs an active
    // window.
    ModelTable& w = openActive();
    ASSERT_TRUE(w.EditLatitude()->isVisible());
    expectFieldShowsNumber(*w.EditLatitude(), "43.239577156750215");
    EXPECT_TRUE(w.EditLatitude()->text().startsWith("43.2")) << w.EditLatitude()->text().toStdString();
    // Clears the changed state first, so that the last check tells only of what leaving the entry
    // does.
    w.markSaved();
    // Entering and leaving without typing must not read the shown text back: it may hold fewer
    // digits than the stored latitude, which would then be rounded and the document marked as
    // changed.
    w.EditLatitude()->setFocus();
    w.ListBox1()->setFocus();
    EXPECT_EQ(w.document().field().latitude, 43.239577156750215);
    EXPECT_FALSE(w.document().changed());
}

TEST_F(Prefs, ALaterLineOfAKeyWinsAndOldMacLineEndsRead)
{
    // Lines are separated by a lone CR and take effect in file order: latitude 10 gives way to
    // -30, four digits to two, and the induced view is switched on and off again.
    writePrefs("Latitude,10\rSigDigits,4\rLatitude,-30\rViewInduced,true\rViewInduced,false\rSigDigits,2\r");
    ModelTable& w = open();
    EXPECT_EQ(w.document().field().latitude, -30);
    EXPECT_EQ(w.EditLatitude()->text(), "-30");
    // The later latitude must also renew the inclination: atan(2 * tan(-30 degrees)) is about
    // -49.11 degrees. The tolerance covers the small difference between kDegree and M_PI / 180.
    EXPECT_NEAR(m->document().field().MagInclination / kDegree, std::atan(2 * std::tan(-30 * M_PI / 180)) * 180 / M_PI, 1e-7);
    EXPECT_FALSE(w.document().view().useInduced);
    EXPECT_EQ(settings.significantDigits, 2);
}

TEST_F(Prefs, AnInclinationAfterALatitudeReplacesItAndSetsTheLatitude)
{
    // The order matters. Latitude 10 is read first, then the inclination of 1.0334 radians
    // replaces it with atan(tan(1.0334) / 2), which is 40 degrees.
    writePrefs("useMagDecInc,TRUE\nLatitude,10\nMagInclination,1.0334141097131366\nMagDeclination,-0.2\n"
               "ViewInduced,true\n");
    ModelTable& w = open();
    EXPECT_TRUE(m->document().field().useMagDecInc);
    EXPECT_EQ(m->document().field().MagInclination, 1.0334141097131366);
    EXPECT_NEAR(w.document().field().latitude, 40, 1e-9);
    EXPECT_EQ(m->document().field().MagDeclination, -0.2);
    // Direct mode: the entries show the inclination and declination in degrees.
    EXPECT_EQ(w.LatitudeText()->text(), "Inclination:");
    // The entry shows about 59.21, the inclination that belongs to latitude 40, and not the
    // latitude itself.
    EXPECT_NEAR(w.EditLatitude()->text().toDouble(), std::atan(2 * std::tan(40 * M_PI / 180)) * 180 / M_PI, 1e-6);
    // -0.2 radians is about -11.46 degrees. The expected text is built from the stored radians,
    // the degrees and the way back from typed degrees to radians.
    expectFieldShowsNumber(*w.EditDeclination(),
        QString::fromStdString(StrConverted(-0.2, -0.2 / kDegree, [](double typed) { return typed * kDegree; })));
    EXPECT_TRUE(w.EditDeclination()->isVisible());
    EXPECT_TRUE(w.EditFieldInten()->isVisible());
}

TEST_F(Prefs, FramesAreFittedToTheScreenAndShortLinesReadZeros)
{
    // The expected positions are worked out from this rectangle because the available area differs
    // between machines.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    writePrefs("dataWindow,100,50,200,300\nMagneticsWindow,120\nSECTIONWINDOW,-500,-500,150,250\n"
               "modelWindow,110,60,420,500\n");
    ModelTable& w = open();
    EXPECT_EQ(w.storedFrame(Other::Gravity), OneBased<int32_t>({100, 50, 200, 300}));
    // The line gives just the top, 120. Left, height and width read as 0, and the left edge is
    // then moved onto the screen if that starts further right.
    EXPECT_EQ(w.storedFrame(Other::Magnetic), OneBased<int32_t>({120, std::max(0, screen.left()), 0, 0}));
    // A top and left of -500 lie off a screen that starts at 0, so they are brought to its edges,
    // with the top 22 below the upper one. Height and width stay as stored.
    EXPECT_EQ(w.storedFrame(Other::Section), OneBased<int32_t>({screen.top() + 22, screen.left(), 150, 250}));
    EXPECT_EQ(w.top(), 110);
    EXPECT_EQ(w.left(), 60);
    EXPECT_EQ(w.height(), 420);
    EXPECT_EQ(w.width(), 500);
}

TEST_F(Prefs, UnknownKeysAndEmptyLinesAreSkipped)
{
    // A known key without a value is not skipped like the others: Latitude reads 0, replaces the
    // default of 40 and takes the inclination to atan(2 * tan(0)) = 0.
    writePrefs("\nNoSuchKey,1,2\n,,\nLatitude\nViewGravity,true\n");
    ModelTable& w = open();
    const ModelDocument& doc = w.document();
    EXPECT_EQ(w.document().field().latitude, 0) << "a missing value reads 0";
    EXPECT_EQ(m->document().field().MagInclination, 0);
    EXPECT_TRUE(doc.view().useGravity);
    EXPECT_EQ(doc.units().distanceUnit, 1);
}

} // namespace

// The width comes last in the line and is the lowest 32-bit integer, which has no positive
// counterpart in that type. It is raised to the minimum, while the valid height of 500 beside it
// is kept.
TEST_F(Prefs, AStoredNegativeSizeOpensTheWindowAtItsMinimum)
{
    writePrefs("modelWindow,100,0,500,-2147483648\n");
    ModelTable& w = open();
    EXPECT_GE(w.width(), ModelTable::minWidth);
    EXPECT_EQ(w.height(), 500);
}
