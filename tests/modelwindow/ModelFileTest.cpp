// The model file: the worked example written byte for byte and read back, units, signs, the field.
#include "modelwindow/DocumentFixture.h"
#include "modelwindow/ModelReadSupport.h"

#include "FieldNumbers.h"
#include "TinyFileSystem.h"

#include "common/Menus.h"
#include "common/StationWork.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"
#include "platform/MenuRouter.h"
#include "platform/TextLines.h"
#include "platform/UnixButton.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <chrono>
#include <cmath>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

const char* const workedExample = "block_and_dike_model.txt";

class ModelFileTest : public DocumentFixture {};

} // namespace

TEST_F(ModelFileTest, WritesTheWorkedExampleByteForByte)
{
    buildWorkedExample();
    m->document().restoreSavedState(true);
    m->setWindowModified(true);
    const QString path = dir.filePath("saved.txt");
    ASSERT_TRUE(m->SaveModel(path));
    EXPECT_EQ(readBytes(path), readBytes(testData(workedExample)));
    EXPECT_FALSE(m->document().changed());
    EXPECT_FALSE(m->isWindowModified());
    EXPECT_EQ(m->titleText(), "saved.txt");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ModelFileTest, WritesDistancesInMetresFromAKilometreWindow)
{
    m->changeTokm();
    m->document().addBody(makeBody("k", 0, 0, 0, 0, 0, {{1.5, -0.25}}));
    const QString path = dir.filePath("km.txt");
    ASSERT_TRUE(m->SaveModel(path));
    EXPECT_TRUE(readBytes(path).contains("\nX,1500,Z,-250\n"));

    m->changeToMeters();
    ASSERT_TRUE(m->OpenModel(path));
    EXPECT_EQ(m->document().bodies()[1]->myShape->x_raw(1), 1500);
    m->changeTokm();
    ASSERT_TRUE(m->OpenModel(path));
    EXPECT_EQ(m->document().bodies()[1]->myShape->x_raw(1), 1.5);
    EXPECT_EQ(m->document().bodies()[1]->myShape->y_raw(1), -0.25);
}

// Kilometres beyond what metres can hold, and a field angle beyond what degrees can, are written
// as the largest number there is: a file never holds "inf".
TEST_F(ModelFileTest, ValuesBeyondTheFilesUnitsAreWrittenFinite)
{
    m->changeTokm();
    m->document().addBody(makeBody("far", 0, 0, 0, 0, 0, {{1e306, -1.5}}));
    setField(m->document(), &AmbientField::useMagDecInc, true);
    setField(m->document(), &AmbientField::MagInclination, 1e308);
    const QString path = dir.filePath("far.txt");
    ASSERT_TRUE(m->SaveModel(path));
    const QByteArray file = readBytes(path);
    EXPECT_FALSE(file.contains("inf")) << file.toStdString();
    EXPECT_TRUE(file.contains("\nX,1.7976931348623157e+308,Z,-1500\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("\nMagInclination,1.7976931348623157e+308\n")) << file.toStdString();
}

TEST_F(ModelFileTest, ReadsTheWorkedExampleInMetresAndKilometres)
{
    for (double unit : {1.0, 1000.0}) {
        SCOPED_TRACE(unit);
        if (unit == 1)
            m->changeToMeters();
        else
            m->changeTokm();
        setField(m->document(), &AmbientField::useMagDecInc, false);
        m->document().setLastAddedBody(7);
        ASSERT_TRUE(m->OpenModel(testData(workedExample)));

        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(m->document().edges().leftEdge, 0);
        EXPECT_EQ(m->document().edges().rightEdge, 100);
        EXPECT_EQ(m->document().edges().bottom, 100);
        EXPECT_DOUBLE_EQ(m->document().field().ProfileAzimuth, 30 * degree);
        EXPECT_TRUE(m->document().field().useMagDecInc);
        EXPECT_EQ(m->document().field().MagIntensity, 54000);
        EXPECT_DOUBLE_EQ(m->document().field().MagInclination, 60 * degree);
        EXPECT_DOUBLE_EQ(m->document().field().MagDeclination, 10 * degree);
        ASSERT_EQ(m->document().bodies().ubound(), 2);
        EXPECT_EQ(m->document().lastAddedBody(), 2);

        const body& a = *m->document().bodies()[1];
        EXPECT_EQ(a.myShape->label, "Block A");
        EXPECT_EQ(a.density, 0.1);
        EXPECT_EQ(a.susceptibility, 0.001);
        EXPECT_EQ(a.myShape->myColor, (Color{200, 60, 60}));
        ASSERT_EQ(a.myShape->x_raw.ubound(), 4);
        EXPECT_DOUBLE_EQ(a.myShape->x_raw(1), 20 / unit);
        EXPECT_DOUBLE_EQ(a.myShape->y_raw(1), -10 / unit);
        EXPECT_DOUBLE_EQ(a.myShape->x_raw(3), 40 / unit);
        EXPECT_DOUBLE_EQ(a.myShape->y_raw(3), -30 / unit);

        const body& d = *m->document().bodies()[2];
        EXPECT_EQ(d.myShape->label, "Dike_B");
        EXPECT_EQ(d.remanence, 0.002);
        EXPECT_EQ(d.remDec, 0.5);
        EXPECT_EQ(d.remInc, 1.2);
        EXPECT_EQ(d.myShape->myColor, (Color{40, 90, 200}));
        ASSERT_EQ(d.myShape->x_raw.ubound(), 3);
        EXPECT_DOUBLE_EQ(d.myShape->y_raw(3), -60 / unit);

        EXPECT_EQ(m->ListBox1()->ListCount(), 2);
        EXPECT_EQ(m->ListBox1()->Cell(1, 1), "Dike_B");
        EXPECT_EQ(m->showBody(), 2) << "the last body read is shown";
        EXPECT_FALSE(m->document().changed());
        EXPECT_FALSE(m->isWindowModified());
        EXPECT_EQ(m->titleText(), "block_and_dike_model.txt");

        // Written again from either unit, the file is the same.
        const QString again = dir.filePath("again.txt");
        ASSERT_TRUE(m->SaveModel(again));
        EXPECT_EQ(readBytes(again), readBytes(testData(workedExample)));
    }
}

TEST_F(ModelFileTest, ReadingTellsTheOpenWindowsOnceAndRecomputesTheStations)
{
    m->OpenDataWindow();
    m->OpenMagWindow();
    m->linkSectionWindow(&section);
    callLog().clear();
    ASSERT_TRUE(m->OpenModel(testData(workedExample)));
    // The bodies reach the section and the station windows once, at the end: a body added as
    // it came, drawn and recomputed at every station, made a model of many bodies take time
    // and memory without bound.
    EXPECT_FALSE(callLog().join("\n").contains("section.addBody")) << callLog().join("\n").toStdString();
    EXPECT_EQ(callLog().count("canvas.clearSelection"), 1) << "the selection is let go once";
    // Once the read is done, the section shows the model read on its edges.
    // The magnetic stations mark the bodies over them, both kinds compute every body, and the
    // marks are set again, gravity first, as the edit ends.
    const QStringList end{"magnetic.recompute", "gravity.recompute", "magnetic.recompute", "gravity.everything",
        "magnetic.everything", "gravity.recompute", "magnetic.recompute", "canvas.clearSelection", "section.updateBounds", "section.loadModelData", "section.updateSectionCanvas"};
    EXPECT_EQ(callLog().mid(callLog().size() - end.size()), end)
        << "the section is rebuilt from all bodies, the magnetic window marks the bodies over its stations, and "
           "the stations drop the shares of the bodies replaced";
}

TEST_F(ModelFileTest, AFileThatCannotBeReadLeavesTheModelAsItWas)
{
    buildWorkedExample();
    m->setTitleText("mine.txt");
    m->document().restoreSavedState(true);
    changeEdges(m->document(), [](SectionEdges& e) { e.leftEdge = -20; });
    EXPECT_FALSE(m->OpenModel(dir.filePath("missing.txt")));
    EXPECT_FALSE(m->OpenModel(dir.path()));
    EXPECT_EQ(m->document().bodies().ubound(), 2);
    EXPECT_EQ(m->document().edges().leftEdge, -20);
    EXPECT_TRUE(m->document().changed());
    EXPECT_EQ(m->titleText(), "mine.txt");
}

TEST_F(ModelFileTest, AFailedSaveKeepsTheChangesAndSaysSo)
{
    buildWorkedExample();
    m->document().restoreSavedState(true);
    m->setWindowModified(true);
    const QString existing = writeFile("old.txt", "old content\n");
    EXPECT_FALSE(m->SaveModel(dir.filePath("no such folder/model.txt")));
    EXPECT_FALSE(m->SaveModel(dir.path()));
    // The program's words, then the file and the system's reason.
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0],
        "Trouble saving this file: \"" + dir.filePath("no such folder/model.txt") + "\" (No such file or directory)");
    EXPECT_TRUE(messages[1].startsWith("Trouble saving this file: \"" + dir.path() + "\" (")) << messages[1].toStdString();
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified());
    EXPECT_EQ(m->titleText(), "Model Table");
    EXPECT_EQ(readBytes(existing), "old content\n");
}

TEST_F(ModelFileTest, SignsOfTheFieldSurviveASaveAndReopen)
{
    // Direct mode: southern inclination, west declination, negative azimuth.
    setField(m->document(), &AmbientField::useMagDecInc, true);
    setField(m->document(), &AmbientField::MagIntensity, 41000);
    setField(m->document(), &AmbientField::MagInclination, -60 * degree);
    setField(m->document(), &AmbientField::MagDeclination, -12.5 * degree);
    setField(m->document(), &AmbientField::ProfileAzimuth, -20 * degree);
    changeEdges(m->document(), [](SectionEdges& e) { e.bottom = 80; });
    const QString direct = dir.filePath("direct.txt");
    ASSERT_TRUE(m->SaveModel(direct));
    for (double AmbientField::*value : {&AmbientField::MagInclination, &AmbientField::MagDeclination, &AmbientField::ProfileAzimuth})
        setField(m->document(), value, 0);
    ASSERT_TRUE(m->OpenModel(direct));
    EXPECT_DOUBLE_EQ(m->document().field().MagInclination, -60 * degree);
    EXPECT_DOUBLE_EQ(m->document().field().MagDeclination, -12.5 * degree);
    EXPECT_DOUBLE_EQ(m->document().field().ProfileAzimuth, -20 * degree);
    EXPECT_EQ(m->EditAzimuth()->text(), "-20") << "the entry shows the azimuth read";

    // Latitude mode: a southern latitude.
    setField(m->document(), &AmbientField::useMagDecInc, false);
    m->document().setLatitude(-35);
    const QString south = dir.filePath("south.txt");
    ASSERT_TRUE(m->SaveModel(south));
    m->document().setLatitude(0);
    ASSERT_TRUE(m->OpenModel(south));
    EXPECT_EQ(m->document().field().latitude, -35);
    EXPECT_LT(m->document().field().MagInclination, 0);

    // The bottom and the intensity are magnitudes.
    ASSERT_TRUE(open("Bottom,-70\nMagIntensity,-50000\nMagInclination,-10\nMagDeclination,-3\n"));
    EXPECT_EQ(m->document().edges().bottom, 70);
    EXPECT_EQ(m->document().field().MagIntensity, 50000);
    EXPECT_DOUBLE_EQ(m->document().field().MagInclination, -10 * degree);
}

TEST_F(ModelFileTest, ALatitudeLineSetsTheDipoleFieldOfThatLatitude)
{
    setField(m->document(), &AmbientField::MagDeclination, 0.3);
    ASSERT_TRUE(open("Latitude,40\nMagIntensity,1\nMagInclination,2\nMagDeclination,3\n"));
    EXPECT_FALSE(m->document().field().useMagDecInc);
    EXPECT_EQ(m->document().field().latitude, 40);
    EXPECT_EQ(m->document().field().MagDeclination, 0);
    // A dipole: tan I = 2 tan(latitude), F = 32500 nT × sqrt(1 + 3 sin²(latitude)).
    const double lat = 40 * M_PI / 180;
    EXPECT_NEAR(m->document().field().MagInclination, std::atan(2 * std::tan(lat)), 1e-8);
    EXPECT_NEAR(m->document().field().MagInclination / degree, 59.21, 0.005);
    EXPECT_NEAR(m->document().field().MagIntensity, 32500 * std::sqrt(1 + 3 * std::sin(lat) * std::sin(lat)), 1e-3);
    EXPECT_NEAR(m->document().field().MagIntensity, 48636, 1);

    ASSERT_TRUE(open("Latitude,0\n"));
    EXPECT_EQ(m->document().field().MagInclination, 0);
    EXPECT_NEAR(m->document().field().MagIntensity, 32500, 1e-9);

    // At the poles the field is vertical and points the pole's way, as when the
    // latitude is typed into the window.
    ASSERT_TRUE(open("Latitude,90\n"));
    EXPECT_NEAR(m->document().field().MagInclination / degree, 90, 1e-9);
    EXPECT_NEAR(m->document().field().MagIntensity, 65000, 1e-6);
    ASSERT_TRUE(open("Latitude,-90\n"));
    EXPECT_NEAR(m->document().field().MagInclination / degree, -90, 1e-9);
}

TEST_F(ModelFileTest, TheFieldChangesOnlyWithMoreThanTwoFieldLines)
{
    struct Case {
        const char* what;
        QByteArray lines;
        bool direct;
        double intensity, inclination, declination;
    };
    const Case cases[] = {
        {"two lines change nothing", "MagIntensity,50000\nMagInclination,45\n", false, 1, 2, 3},
        {"repeats count", "MagIntensity,1\nMagIntensity,50000\nMagInclination,45\n", true, 50000, 45 * degree, 0},
        {"the older key is in radians", "MagIntensity,50000\nMagInclination,45\nDeclination,0.1\n", true, 50000,
            45 * degree, 0.1},
        {"the newer key is in degrees", "MagIntensity,50000\nMagInclination,45\nMagDeclination,0.1\n", true, 50000,
            45 * degree, 0.1 * degree},
        {"a later line wins", "MagIntensity,1\nMagInclination,45\nMagDeclination,5\nmagintensity,2\n", true, 2,
            45 * degree, 5 * degree},
    };
    for (const Case& c : cases) {
        setField(m->document(), &AmbientField::useMagDecInc, false);
        setField(m->document(), &AmbientField::MagIntensity, 1);
        setField(m->document(), &AmbientField::MagInclination, 2);
        setField(m->document(), &AmbientField::MagDeclination, 3);
        ASSERT_TRUE(open(c.lines)) << c.what;
        EXPECT_EQ(m->document().field().useMagDecInc, c.direct) << c.what;
        EXPECT_DOUBLE_EQ(m->document().field().MagIntensity, c.intensity) << c.what;
        EXPECT_DOUBLE_EQ(m->document().field().MagInclination, c.inclination) << c.what;
        EXPECT_DOUBLE_EQ(m->document().field().MagDeclination, c.declination) << c.what;
    }
}

TEST_F(ModelFileTest, ModelsWithoutBodiesAndLatitudeModeHaveTheirLineCounts)
{
    setField(m->document(), &AmbientField::useMagDecInc, false);
    const QString latitude = dir.filePath("lat.txt");
    ASSERT_TRUE(m->SaveModel(latitude));
    EXPECT_EQ(readBytes(latitude), "LeftEdge,0\nRightEdge,100\nBottom,100\nProfileAzimuth,0\nLatitude,40\n");
    setField(m->document(), &AmbientField::useMagDecInc, true);
    const QString direct = dir.filePath("direct.txt");
    ASSERT_TRUE(m->SaveModel(direct));
    EXPECT_EQ(readBytes(direct).count('\n'), 7);

    // Reading a model without bodies empties the lists: the vertex list shows no body that is gone.
    m->addBody(makeBody("old", 1, 1, 0, 0, 0, {{1, -1}, {2, -1}, {2, -2}}));
    ASSERT_EQ(m->GeometryListBox()->ListCount(), 3);
    ASSERT_TRUE(m->OpenModel(latitude));
    EXPECT_EQ(m->document().bodies().ubound(), 0);
    EXPECT_EQ(m->ListBox1()->ListCount(), 0);
    EXPECT_EQ(m->GeometryListBox()->ListCount(), 0);
    EXPECT_EQ(m->showBody(), 0);
}

TEST_F(ModelFileTest, LabelsAndColoursAreWrittenAsSingleFields)
{
    m->document().addBody(makeBody("a,b\nc", 1, 2, 3, 4, 5, {{1, -1}}, Color{300, -4, 128}));
    const QString path = dir.filePath("labels.txt");
    ASSERT_TRUE(m->SaveModel(path));
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.contains("\nBody,a_b_c,1,2,1,3,4,5\n")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("\nColor,255,0,128\n"));
}

TEST_F(ModelFileTest, SaveModelCommandTakesAFieldValueStillBeingTyped)
{
    buildWorkedExample();
    m->document().restoreSavedState(true);
    m->show();
    m->EditFieldInten()->setVisible(true);
    m->EditFieldInten()->setFocus();
    m->EditFieldInten()->setText("51000");
    dialogs.saveAnswers.push_back(dir.filePath("typed.txt"));
    EXPECT_TRUE(m->_FileSaveModel_Action());
    EXPECT_EQ(m->document().field().MagIntensity, 51000);
    EXPECT_TRUE(readBytes(dir.filePath("typed.txt")).contains("\nMagIntensity,51000\n"));
}

TEST_F(ModelFileTest, SaveModelCommandOffersTheFileAndPassesTheResultOn)
{
    buildWorkedExample();
    m->document().restoreSavedState(true);
    EXPECT_FALSE(m->_FileSaveModel_Action()) << "cancelled";
    EXPECT_TRUE(m->document().changed());
    ASSERT_EQ(dialogs.count("saveFile"), 1);
    EXPECT_EQ(dialogs.calls.back().text, "myVeltranoModel.txt");

    dialogs.saveAnswers.push_back(dir.filePath("chosen.txt"));
    EXPECT_TRUE(m->_FileSaveModel_Action());
    EXPECT_FALSE(m->document().changed());
    EXPECT_EQ(readBytes(dir.filePath("chosen.txt")), readBytes(testData(workedExample)));

    // The next save proposes the file the model was saved to, and then the one it was read from.
    m->document().restoreSavedState(true);
    EXPECT_FALSE(m->_FileSaveModel_Action());
    EXPECT_EQ(dialogs.calls.back().text, dir.filePath("chosen.txt"));
    ASSERT_TRUE(m->OpenModel(testData(workedExample)));
    ASSERT_FALSE(m->OpenModel(dir.filePath("missing.txt")));
    m->document().restoreSavedState(true);
    EXPECT_FALSE(m->_FileSaveModel_Action());
    EXPECT_EQ(dialogs.calls.back().text, testData(workedExample)) << "not a file that could not be read";
}

// A model saved over a file keeps the stations the file holds (its count lines and its gravity
// and magnetic station lines, as they stand there), after the model; the rest of the file is the
// model's alone.
TEST_F(ModelFileTest, SavingOverAFileKeepsTheStationsItHolds)
{
    buildWorkedExample();
    const QString fresh = dir.filePath("fresh.txt");
    ASSERT_TRUE(m->SaveModel(fresh));
    const QByteArray model = readBytes(fresh);
    const QByteArray stations = "NumberMeasurements,2\nGravity,0,0,1.5\ngravity,50,-2,-0.25,0.1\n"
                                "Magnetic,0,0,1,2,3\n";
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"a model and its stations", "LeftEdge,-5\nBody,old,1,1,1,0,0,0\nX,1,Z,-1\nColor,1,2,3\n" + stations,
            model + stations},
        {"stations before the model, CR LF line ends",
            QByteArray(stations).replace("\n", "\r\n") + "LeftEdge,-5\r\nBody,old,1,1,1,0,0,0\r\nX,1,Z,-1\r\n",
            model + stations},
        {"stations alone", stations, model + stations},
        {"a model alone", "LeftEdge,-5\nRightEdge,5\nBottom,5\nProfileAzimuth,0\nLatitude,10\n", model},
        {"other text", "notes\nGravityMeter,3\n", model},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.calls.clear();
        const QString path = writeFile("over.txt", c.before);
        ASSERT_TRUE(m->SaveModel(path));
        EXPECT_EQ(readBytes(path), c.after);
        // It reads back as the model it was saved from, with nothing to say.
        ASSERT_TRUE(m->OpenModel(path));
        EXPECT_EQ(m->document().bodies().ubound(), 2);
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

// A file that cannot be read to keep its stations is not written over: the save says so and
// keeps the changes unsaved.
TEST_F(ModelFileTest, AFileThatCannotBeReadIsNotSavedOver)
{
    const QString huge = dir.filePath("huge.txt");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("NumberMeasurements,1\nGravity,0,0,1\n");
        ASSERT_TRUE(f.resize(largestTextFile + 1)); // sparse: no disk is used
    }
    buildWorkedExample();
    m->document().restoreSavedState(true);
    dialogs.saveAnswers.push_back(huge);
    EXPECT_FALSE(m->_FileSaveModel_Action());
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The model was not saved: this file cannot be read, and the stations it may hold would be lost: \""
            + huge + "\" (Larger than 1 GB)"}));
    EXPECT_EQ(QFileInfo(huge).size(), largestTextFile + 1);
    QFile kept(huge);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.read(21), "NumberMeasurements,1\n");
    EXPECT_TRUE(m->document().changed());
    EXPECT_NE(m->titleText(), "huge.txt");
}

// File > Save Model onto a full disk and onto a read-only one: the old model stays whole, no
// temporary file is left, the failure is shown and the changes stay unsaved.
TEST_F(ModelFileTest, SavingOntoAFullOrReadOnlyDiskKeepsTheOldModel)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        TinyFileSystem disk(64);
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small file system needs root";
        m->document().replaceBodies(BodyList());
        buildWorkedExample();
        const QString path = disk.filePath("model.txt");
        ASSERT_TRUE(m->SaveModel(path));
        const QByteArray old = readBytes(path);
        if (readOnly)
            ASSERT_TRUE(disk.makeReadOnly());
        else
            disk.fill();
        for (int i = 0; i < 40; ++i) // a model larger than any space a page could leave
            m->document().addBody(makeBody("More", 0.1, 0, 0, 0, 0, {{1, -1}, {2, -1}, {2, -2}, {1, -2}}));
        m->document().restoreSavedState(true);
        m->setWindowModified(true);
        m->show();
        MenuRouter::instance().updateMenus();
        dialogs.calls.clear();
        dialogs.saveAnswers.push_back(path);
        Menu::instance().item("FileSaveModel")->action()->trigger();
        EXPECT_EQ(dialogs.count("saveFile"), 1);
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(readBytes(path), old);
        EXPECT_EQ(disk.entries(), QStringList({"model.txt"}));
        EXPECT_TRUE(m->document().changed());
        EXPECT_TRUE(m->isWindowModified());
        EXPECT_TRUE(Menu::instance().item("FileSaveModel")->enabled());
    }
}

// Open then Save of an unchanged model writes the numbers it read, in a metre window and in a
// kilometre one: angles the window keeps in radians and distances it keeps in kilometres come
// back as written.
TEST_F(ModelFileTest, OpenThenSaveWritesTheNumbersItRead)
{
    QByteArray file = "LeftEdge,-9000\nRightEdge,9000\nBottom,5000\nProfileAzimuth,63.1\nMagIntensity,54000\n"
                      "MagInclination,-62\nMagDeclination,7.3\n";
    QByteArray vertices;
    int count = 0;
    for (int x = -9999; x <= 9999; x += 37, ++count)
        vertices += "X," + QByteArray::number(x) + ",Z," + QByteArray::number(-(x % 4001) - 0.1 * (count % 7)) + "\n";
    vertices += "X,-8123,Z,-8123\n";
    ++count;
    file += "Body,deep,0.1,0.001," + QByteArray::number(count) + ",0,0,0\n" + vertices + "Color,1,2,3\n";
    for (const bool kilometres : {false, true}) {
        SCOPED_TRACE(kilometres ? "kilometres" : "metres");
        if (kilometres)
            m->changeTokm();
        ASSERT_TRUE(open(file));
        EXPECT_EQ(m->EditAzimuth()->text(), "63.1");
        const QString again = dir.filePath("again.txt");
        ASSERT_TRUE(m->SaveModel(again));
        EXPECT_EQ(readBytes(again), file);
    }
}

// A long value read from a file shows from its first character, not scrolled to its last digits:
// whole, or cut to the digits its entry holds.
TEST_F(ModelFileTest, FieldValuesReadFromAFileShowFromTheirFirstCharacter)
{
    m->show();
    ASSERT_TRUE(open("ProfileAzimuth,63.123456789012345\nMagIntensity,54000.123456789\nMagInclination,-62.1234567890123\n"
                     "MagDeclination,7.98765432109876\nBody,a,1,1,1\nX,1,Z,-1\n"));
    changeView(m->document(), [](ViewMarks& v) { v.useInduced = true; });
    m->setMagView();
    const std::pair<QLineEdit*, QString> fields[] = {{m->EditAzimuth(), "63.123456789012345"},
        {m->EditFieldInten(), "54000.123456789"}, {m->EditLatitude(), "-62.1234567890123"},
        {m->EditDeclination(), "7.98765432109876"}};
    for (const auto& [field, whole] : fields) {
        expectFieldShowsNumber(*field, whole);
        EXPECT_GE(significantDigitsOf(field->text().toStdString()), 4) << "a readable number of digits";
    }
}

// The older key gives the declination in radians; a value that no text of degrees reads back
// to is written under that key, so that a read, a save and a read give the value read, bit for
// bit. A declination typed in degrees is still written in degrees.
TEST_F(ModelFileTest, ADeclinationReadInRadiansIsSavedAndReadBackBitForBit)
{
    ASSERT_TRUE(m->OpenModel(testData("model_with_declination_in_radians.txt")));
    ASSERT_TRUE(m->document().field().useMagDecInc);
    ASSERT_EQ(m->document().field().MagDeclination, 1.2);
    const double inclination = m->document().field().MagInclination;
    const QString path = dir.filePath("saved.txt");
    ASSERT_TRUE(m->SaveModel(path));
    setField(m->document(), &AmbientField::MagDeclination, 0);
    ASSERT_TRUE(m->OpenModel(path));
    EXPECT_EQ(m->document().field().MagDeclination, 1.2) << readBytes(path).toStdString();
    EXPECT_EQ(m->document().field().MagInclination, inclination);
    ASSERT_TRUE(m->SaveModel(path));
    EXPECT_TRUE(readBytes(path).contains("\nDeclination,1.2\n")) << readBytes(path).toStdString();

    setField(m->document(), &AmbientField::MagDeclination, -12.5 * degree);
    ASSERT_TRUE(m->SaveModel(path));
    EXPECT_TRUE(readBytes(path).contains("\nMagDeclination,-12.5\n")) << readBytes(path).toStdString();
}

// A model of many bodies is read as one user's operation: after the delays the wait cursor and
// the progress dialog, advanced between pieces of the file; the bodies list filled once, the
// last body selected and its vertices shown, as when the bodies came one by one.
TEST_F(ModelFileTest, AModelOfManyBodiesIsReadAsOneOperationItsListFilledOnce)
{
    const OperationDelays delays({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    int advances = 0;
    dialogs.progressAnswers.push_back([&advances](int64_t done, int64_t total) {
        ++advances;
        return done <= total;
    });
    int inserts = 0;
    QObject::connect(m->ListBox1()->model(), &QAbstractItemModel::rowsInserted, [&inserts] { ++inserts; });
    ASSERT_TRUE(open(manyBodies(3000)));
    EXPECT_EQ(dialogs.count("progress"), 1);
    EXPECT_GT(advances, 3) << "the file's lines are read in pieces, the dialog advanced between them";
    EXPECT_EQ(inserts, 1) << "the bodies list is filled once";
    ASSERT_EQ(m->document().bodies().ubound(), 3000);
    EXPECT_EQ(m->document().lastAddedBody(), 3000);
    EXPECT_EQ(m->ListBox1()->ListCount(), 3000);
    EXPECT_EQ(m->ListBox1()->Cell(2999, 1), "Last");
    EXPECT_EQ(m->ListBox1()->Cell(1499, 0), "1500");
    EXPECT_EQ(m->ListBox1()->ListIndex(), 2999);
    EXPECT_EQ(m->showBody(), 3000);
    EXPECT_EQ(m->GeometryListBox()->ListCount(), 4);
    EXPECT_EQ(m->GeometryListBox()->Cell(1, 1), "1.00");
    EXPECT_EQ(m->GeometryListBox()->Cell(2, 1), "3.00");
    EXPECT_EQ(m->document().bodies()[17]->myShape->myColor, (Color{17, 20, 30}));
    EXPECT_TRUE(m->DeleteBodyButton()->isEnabled());
    EXPECT_FALSE(m->document().changed());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

namespace {

// A gravity window whose stations' recomputation takes a step of its operation, as a real one does.
class SteppingGravity : public FakeDataWindow {
public:
    SteppingGravity() : FakeDataWindow("gravity") {}
    void recompute() override
    {
        FakeDataWindow::recompute();
        LongWork::step(1, 1);
    }
};

} // namespace

// The progress dialog of a model read said "Calculating the anomalies at the stations…" with no
// station open. It names the work under way: reading the model, then, where there are stations,
// computing the model at them.
TEST_F(ModelFileTest, TheProgressOfAModelReadNamesTheReadingThenTheStations)
{
    const OperationDelays delays({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    const QString many = writeFile(QStringLiteral("many.txt"), manyBodies(3000));
    const auto said = [this] {
        QStringList texts;
        for (const ScriptedDialogs::Call& call : dialogs.calls)
            if (call.kind.startsWith("progress"))
                texts << call.text;
        return texts;
    };
    ASSERT_TRUE(m->OpenModel(many));
    EXPECT_EQ(said(), QStringList({"Reading the model…"})) << "no station";

    neighbours().newDataWindow = [this] {
        fakes.gravity = std::make_unique<SteppingGravity>();
        return fakes.gravity.get();
    };
    m->OpenDataWindow();
    fakes.gravity->setStations({{10, 0, 0.5, 0, 0}, {20, 0, 0.7, 0, 0}});
    dialogs.calls.clear();
    ASSERT_TRUE(m->OpenModel(many));
    EXPECT_EQ(said(), QStringList({"Reading the model…", "Calculating the anomalies at the stations…"}));
}

// Cancelled while its lines are read, a model file leaves the model window as it was: its
// bodies, rows, selection, bounds, title and unsaved mark.
TEST_F(ModelFileTest, AModelReadCancelledWhileItsLinesAreReadLeavesTheModelAsItWas)
{
    ASSERT_TRUE(m->OpenModel(testData(workedExample)));
    m->ListBox1()->setListIndex(0);
    m->setShowBody(1);
    m->showBodyVertices(1);
    m->setTitleText("mine.txt");
    m->document().restoreSavedState(true);
    const auto seen = [this] {
        QStringList s;
        EditableList& rows = *m->ListBox1();
        for (int r = 0; r < rows.ListCount(); ++r)
            for (int c = 0; c < rows.ColumnCount(); ++c)
                s << rows.Cell(r, c);
        for (const BodyRef& b : m->document().bodies())
            s << QString::number(reinterpret_cast<quintptr>(b.get()));
        const SectionEdges& e = m->document().edges();
        s << QString::number(e.leftEdge) << QString::number(e.rightEdge) << QString::number(e.bottom)
          << QString::number(rows.ListIndex()) << QString::number(m->showBody())
          << QString::number(m->GeometryListBox()->ListCount()) << m->titleText()
          << QString::number(m->document().changed()) << QString::number(m->document().lastAddedBody());
        return s;
    };
    const QStringList before = seen();
    const OperationDelays delays({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    dialogs.progressAnswers.push_back([](int64_t, int64_t) { return false; });
    bool stopped = false;
    EXPECT_FALSE(m->OpenModel(writeFile(QStringLiteral("many.txt"), manyBodies(3000)), &stopped));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(dialogs.count("progress"), 1);
    EXPECT_EQ(seen(), before);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The memory a model file would take counts its bodies and their vertices, not only the
// stations' values for them: a model of many bodies and no station that would pass the memory
// allowed is refused, with its sizes, before any body is made.
TEST_F(ModelFileTest, AModelWhoseBodiesWouldPassTheMemoryAllowedIsRefused)
{
    StationLoad load;
    load.bodies = 3000;
    load.vertices = 4 * 3000;
    const QString many = writeFile(QStringLiteral("many.txt"), manyBodies(3000));
    {
        const MemoryAllowed allowed(bodyBytes(load) - 1);
        bool stopped = false;
        EXPECT_FALSE(m->OpenModel(many, &stopped));
        EXPECT_TRUE(stopped);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].startsWith("Reading the model \"" + QDir::toNativeSeparators(many)
            + "\" was refused: 3000 bodies of 12000 vertices at 0 gravity and 0 magnetic stations would take "))
            << dialogs.messages()[0].toStdString();
        EXPECT_EQ(m->document().bodies().ubound(), 0);
        EXPECT_EQ(m->ListBox1()->ListCount(), 0);
    }
    dialogs.calls.clear();
    const MemoryAllowed allowed(bodyBytes(load));
    ASSERT_TRUE(m->OpenModel(many));
    EXPECT_EQ(m->document().bodies().ubound(), 3000);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
