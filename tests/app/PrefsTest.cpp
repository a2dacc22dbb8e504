/*
 * Checks the preferences file from both ends: the records Utilities::savePrefs writes and what a
 * new start takes back from them. The tests start the program, set the settings, the document's
 * field and view marks or the window frames, save, and compare the lines fileLines reads from
 * disk. The round trip deletes the model window and runs _Shutdown between its two starts, so the
 * new window begins without the old one's state. The failure tests block the path or fill the
 * disk, then look at what is left in the folder and how many messages were shown.
 */
#include "app/AppFixture.h"

#include "TinyFileSystem.h"

#include "common/Menus.h"
#include "modelwindow/ModelTable.h"
#include "modelwindow/PrefsFile.h"

#include "model/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Every record ends in a newline, so the split leaves one empty string at the end, which
// removeLast drops: "A,1\nB,2\n" splits into three parts and gives two lines. A file that cannot
// be opened gives an empty list, so callers that index the lines check the size first.
QStringList fileLines()
{
    QFile f(Utilities::prefsFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray all = f.readAll();
    EXPECT_TRUE(all.endsWith('\n')) << "the last record ends its line too";
    QStringList lines = QString::fromLatin1(all).split('\n');
    lines.removeLast();
    return lines;
}

class PrefsTest : public AppFixture {};

} // namespace

// With useMagDecInc off the field's direction is stored as one Latitude record, where the direct
// mode needs two angles; that is the difference between 16 records here and 17 in the next test.
TEST_F(PrefsTest, LatitudeModeWritesSixteenRecords)
{
    start();
    ModelTable& m = ModelTable::instance();
    App::instance().settings.significantDigits = 4;
    App::instance().settings.useErrorBars = true;
    setField(m.document(), &AmbientField::useMagDecInc, false);
    setField(m.document(), &AmbientField::ProfileAzimuth, 90 * Utilities::degToRad);
    setField(m.document(), &AmbientField::MagIntensity, 48000.5);
    m.document().setLatitude(-12.5);
    // Frames go in the order top, left, height, width. The left edge of -30 is written as it
    // stands: fitting to the screen shows only at the next start.
    m.setFrame(60, -30, 400, 500);
    // No gravity window is open here, so the kept frame is what dataWindow gets. The magnetic and
    // section windows were given none and are written as four zeros.
    m.keepFrame(ModelTable::OtherWindow::Gravity, 100, 200, 300, 400);
    ViewMarks view;
    view.useInduced = true;
    m.document().setView(view);
    // Each unit change shows up in the file as a factor, kilometers for instance as
    // DistanceUnit,1000.
    m.changeTokm();
    m.changeToSI();
    m.changeTokgPerm3();

    ASSERT_TRUE(Utilities::savePrefs(m));
    QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.mid(0, 5), QStringList({"SigDigits,4", "UseErrorBars,true", "useMagDecInc,false", "Latitude,-12.5",
                                   "modelWindow,60,-30,400,500"}));
    EXPECT_EQ(lines.mid(5, 9), QStringList({"dataWindow,100,200,300,400", "MagneticsWindow,0,0,0,0",
                                   "SectionWindow,0,0,0,0", "ViewGravity,false", "ViewRemanent,false",
                                   "ViewInduced,true", "DistanceUnit,1000", "MagUnit,0.07957747154594767",
                                   "DensityUnit,0.001"}));
    // The angle is stored in radians, 90 degrees as 1.5707963 and more digits. The next line reads
    // the text back and wants the very same double, so a record cut to fewer digits would fail.
    ASSERT_TRUE(lines[14].startsWith("ProfileAzimuth,1.5707963"));
    EXPECT_EQ(Val(lines[14].section(',', 1).toStdString()), m.document().field().ProfileAzimuth);
    EXPECT_EQ(lines[15], "FieldIntensity,48000.5");
}

// The two angles take the place of Latitude at indexes 3 and 4, which moves FieldIntensity from
// index 15 to 16. They are written in the radians the document holds, with no conversion to
// degrees.
TEST_F(PrefsTest, DirectFieldModeWritesSeventeenRecordsInRadians)
{
    start();
    ModelTable& m = ModelTable::instance();
    setField(m.document(), &AmbientField::useMagDecInc, true);
    setField(m.document(), &AmbientField::MagDeclination, -0.25);
    setField(m.document(), &AmbientField::MagInclination, 1.0334141097);
    setField(m.document(), &AmbientField::MagIntensity, 54000);
    ASSERT_TRUE(Utilities::savePrefs(m));
    QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[2], "useMagDecInc,true");
    EXPECT_EQ(lines[3], "MagDeclination,-0.25");
    EXPECT_EQ(lines[4], "MagInclination,1.0334141097");
    EXPECT_FALSE(lines.join('\n').contains("Latitude"));
    EXPECT_EQ(lines[16], "FieldIntensity,54000");
    // A number follows its comma directly, with no blank kept for a sign.
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(' ')) << line.toStdString();
}

TEST_F(PrefsTest, AnOpenWindowGivesItsCurrentFrameEvenWhenHidden)
{
    start();
    ModelTable& m = ModelTable::instance();
    m.OpenDataWindow();
    ASSERT_NE(m.gravityWindow(), nullptr);
    // Qt takes left, top, width, height and the file wants top, left, height, width, so 70, 80,
    // 350, 250 is expected as 80,70,250,350.
    m.gravityWindow()->window()->setGeometry(70, 80, 350, 250);
    m.gravityWindow()->window()->hide();
    // Kept after the window was opened, so 1,2,3,4 would be in the file if a stored frame won over
    // that of a hidden but open window.
    m.keepFrame(ModelTable::OtherWindow::Gravity, 1, 2, 3, 4);
    ASSERT_TRUE(Utilities::savePrefs(m));
    EXPECT_TRUE(fileLines().contains("dataWindow,80,70,250,350"));
}

TEST_F(PrefsTest, WritingReplacesTheFileWholeAndMakesTheFolder)
{
    start();
    // The folder goes first, so the save below succeeds only if it makes the folder again.
    QDir(QFileInfo(Utilities::prefsFilePath()).absolutePath()).removeRecursively();
    ASSERT_TRUE(Utilities::savePrefs(ModelTable::instance()));
    setField(ModelTable::instance().document(), &AmbientField::useMagDecInc, true);
    ASSERT_TRUE(Utilities::savePrefs(ModelTable::instance()));
    // Back from the 17 records of the direct mode to 16: a shorter text written over the longer
    // one without replacing it would leave old lines at the end.
    setField(ModelTable::instance().document(), &AmbientField::useMagDecInc, false);
    ASSERT_TRUE(Utilities::savePrefs(ModelTable::instance()));
    EXPECT_EQ(fileLines().size(), 16);
    EXPECT_TRUE(dialogs.calls.empty());
}

// A save the user asked for (the Preferences dialog's OK) tells every failure; the save at quit
// tells it once. Each message names the file and the reason.
TEST_F(PrefsTest, AFailureIsToldEachTimeTheUserAskedOnceAtQuitAndDoesNotStopQuitting)
{
    start();
    // A folder where the file should be: it cannot be replaced by a file.
    const QString path = Utilities::prefsFilePath();
    // The folder inside keeps the blocking folder from being empty, so neither a rename nor a
    // plain folder removal can clear the way.
    QDir().mkpath(path + "/blocked");
    EXPECT_FALSE(Utilities::savePrefs(ModelTable::instance(), Utilities::PrefsSave::Asked));
    EXPECT_FALSE(Utilities::savePrefs(ModelTable::instance(), Utilities::PrefsSave::Asked));
    ASSERT_EQ(dialogs.messages().size(), 2);
    for (const QString& message : dialogs.messages()) {
        EXPECT_TRUE(message.startsWith("The preferences could not be saved: \"" + QDir::toNativeSeparators(path) + "\" ("))
            << message.toStdString();
        // Longer than the fixed words and the path together, so there is a reason between the
        // parentheses.
        EXPECT_GT(message.size(), QString("The preferences could not be saved: \"\" ()").size() + path.size());
    }
    // Both saves fail, but only the first adds a message, taking the count from 2 to 3. The Asked
    // save after them still adds its own, the fourth.
    EXPECT_FALSE(Utilities::savePrefs(ModelTable::instance(), Utilities::PrefsSave::AtQuit));
    EXPECT_FALSE(Utilities::savePrefs(ModelTable::instance(), Utilities::PrefsSave::AtQuit));
    EXPECT_EQ(dialogs.messages().size(), 3) << "a failed save at quit is told once";
    EXPECT_FALSE(Utilities::savePrefs(ModelTable::instance(), Utilities::PrefsSave::Asked));
    EXPECT_EQ(dialogs.messages().size(), 4) << "and a save the user asked for still every time";
    EXPECT_TRUE(requestQuit());
    flushDeletes();
    EXPECT_EQ(WindowList::instance().count(), 0);
    // Takes the blocking folder away, so that it does not stand in the way of later saves to this
    // path.
    QDir(Utilities::prefsFilePath()).removeRecursively();
}

TEST_F(PrefsTest, WhatIsWrittenComesBackAtTheNextStartWithFramesFittedToTheScreen)
{
    start();
    ModelTable& m = ModelTable::instance();
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    App::instance().settings.significantDigits = 5;
    App::instance().settings.useErrorBars = true;
    setField(m.document(), &AmbientField::useMagDecInc, true);
    setField(m.document(), &AmbientField::MagDeclination, 0.1);
    setField(m.document(), &AmbientField::MagInclination, 0.9);
    setField(m.document(), &AmbientField::MagIntensity, 51000);
    setField(m.document(), &AmbientField::ProfileAzimuth, 0.7);
    ViewMarks view = m.document().view();
    view.useGravity = false;
    view.useRemanent = true;
    m.document().setView(view);
    m.changeTokm();
    m.setFrame(0, 0, 500, 600);
    // The left edge plus 500 ends 50 beyond the screen's width, so the width comes back as 450;
    // the top of 5 comes back as 22 below the screen's top.
    m.keepFrame(ModelTable::OtherWindow::Section, 5, screen.width() - 450, 200, 500);
    // From a top of 300 this height runs far below the screen, and only the screen's height less
    // 300 is kept.
    m.keepFrame(ModelTable::OtherWindow::Magnetic, 300, 40, screen.height() + 500, 500);
    ASSERT_TRUE(Utilities::savePrefs(m));
    // From here m refers to a deleted window; the second start makes a new one, reached through
    // again.
    delete &m;
    _Shutdown();

    start();
    ModelTable& again = ModelTable::instance();
    EXPECT_EQ(App::instance().settings.significantDigits, 5);
    EXPECT_TRUE(App::instance().settings.useErrorBars) << "\"UseErrorBars\" is read as \"useErrorBars\"";
    EXPECT_TRUE(again.document().field().useMagDecInc);
    // Compared without a tolerance: the text in the file has to give back the same doubles.
    EXPECT_EQ(again.document().field().MagDeclination, 0.1);
    EXPECT_EQ(again.document().field().MagInclination, 0.9);
    EXPECT_EQ(again.document().field().MagIntensity, 51000);
    EXPECT_EQ(again.document().field().ProfileAzimuth, 0.7);
    EXPECT_FALSE(again.document().view().useGravity);
    EXPECT_FALSE(ViewGravity()->checked());
    EXPECT_TRUE(again.document().view().useRemanent);
    EXPECT_TRUE(ViewRemanentMag()->checked());
    EXPECT_EQ(again.document().units().distanceUnit, 1000);
    EXPECT_TRUE(Unitskilometers()->checked());
    EXPECT_FALSE(Unitsmetersm()->checked());
    EXPECT_EQ(again.top(), std::max(0, screen.top() + 22));
    EXPECT_EQ(again.height(), 500);
    // storedFrame counts from 1: top, left, height, width.
    EXPECT_EQ(again.storedFrame(ModelTable::OtherWindow::Section)(1), screen.top() + 22);
    EXPECT_EQ(again.storedFrame(ModelTable::OtherWindow::Section)(2), screen.width() - 450);
    EXPECT_EQ(again.storedFrame(ModelTable::OtherWindow::Section)(4), 450) << "narrowed to the screen";
    EXPECT_EQ(again.storedFrame(ModelTable::OtherWindow::Magnetic)(3), screen.height() - 300) << "cut to the screen's height";
}

// The preferences written onto a full disk and onto a read-only one: the old file stays whole
// and no temporary file is left.
TEST_F(PrefsTest, AFullOrReadOnlyDiskKeepsTheOldPreferences)
{
    start();
    const QString path = Utilities::prefsFilePath();
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        TinyFileSystem disk(64, QFileInfo(path).absolutePath());
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small file system needs root";
        App::instance().settings.significantDigits = 4;
        ASSERT_TRUE(Utilities::savePrefs(ModelTable::instance()));
        const QStringList old = fileLines();
        if (readOnly)
            ASSERT_TRUE(disk.makeReadOnly());
        else
            disk.fill();
        // A value other than the saved 4, so that equal lines afterwards prove the old file was
        // kept and not written anew.
        App::instance().settings.significantDigits = 6;
        EXPECT_FALSE(Utilities::savePrefs(ModelTable::instance()));
        EXPECT_EQ(fileLines(), old);
        EXPECT_EQ(disk.entries(), QStringList({QFileInfo(path).fileName()}));
        // Messages are not cleared between the two rounds, so two failed saves together may tell
        // at most one.
        EXPECT_LE(dialogs.messages().size(), 1);
    }
}

// A read-only old file is replaced as a rename replaces it: the new file is written beside it
// first, so a write that fails (here onto a full disk) leaves the old preferences whole.
TEST_F(PrefsTest, AReadOnlyOldFileStaysUntilTheNewOneIsComplete)
{
    start();
    const QString path = Utilities::prefsFilePath();
    TinyFileSystem disk(64, QFileInfo(path).absolutePath());
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    App::instance().settings.significantDigits = 4;
    ASSERT_TRUE(Utilities::savePrefs(ModelTable::instance()));
    const QStringList old = fileLines();
    // A rename needs write access to the folder, not to the file it replaces, so these permissions
    // alone do not stop a save.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    disk.fill();
    App::instance().settings.significantDigits = 6;
    EXPECT_FALSE(Utilities::savePrefs(ModelTable::instance(), Utilities::PrefsSave::Asked));
    EXPECT_EQ(fileLines(), old);
    EXPECT_EQ(disk.entries(), QStringList({QFileInfo(path).fileName()}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QDir::toNativeSeparators(path))) << dialogs.messages()[0].toStdString();

    // With room again the read-only file is replaced whole.
    QFile::remove(disk.filePath(".filler"));
    // The digits are still 6 from the failed save, so this one writes what that one could not.
    EXPECT_TRUE(Utilities::savePrefs(ModelTable::instance(), Utilities::PrefsSave::Asked));
    EXPECT_TRUE(fileLines().contains("SigDigits,6")) << fileLines().join('|').toStdString();
}
