// What the twin data windows do with stations that are not in a file: an import asks first
// over unsaved stations and leaves what it brought marked unsaved; stations read without a
// position keep none; Paste Model Values marks the window only when it went through.
#include "data/DataWindowFixture.h"
#include "data/MagWindowFixture.h"

#include "data/ImportDelimitedWindow.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <stdexcept>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// A section window whose redrawing of the observed series fails.
class FailingSection : public FakeSection {
public:
    void loadObservations(DataWindowLink&) override { throw std::runtime_error("broken"); }
    void loadObservations(MagWindowLink&) override { throw std::runtime_error("broken"); }
};

QString writeText(QTemporaryDir& dir, const char* name, const QByteArray& text)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

QByteArray readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers File > Import's file dialog with `path` and its import dialog with OK, the
// columns as given (x, z, data; the magnetic data column is the total field's).
void answerImport(ScriptedDialogs& dialogs, const QString& path, const char* columns = "123")
{
    dialogs.openAnswers.push_back(path);
    dialogs.modalAnswers.push_back([columns](QDialog& d) {
        auto& dialog = dynamic_cast<ImportDelimitedWindow&>(d);
        dialog.ColXEF()->setText(QString(QChar(columns[0])));
        dialog.ColZEF()->setText(QString(QChar(columns[1])));
        dialog.ColGEF()->setText(QString(QChar(columns[2])));
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        return 0;
    });
}

// Station 2 has no position in each of these files.
const QByteArray gravityWithoutPosition
    = "NumberMeasurements,3\nGravity,0,0,1\nGravity,-9999,-9999,5\nGravity,100,0,2\n";
const QByteArray magneticWithoutPosition
    = "NumberMeasurements,3\nMagnetic,0,0,1,2,3\nMagnetic,-9999,-9999,4,5,6\nMagnetic,100,0,7,8,9\n";
const QByteArray importWithoutPosition = "0,0,1\n-9999,-9999,5\n100,0,2\n";

// The two windows, with what the shared checks below use of their fixtures.
class GravityStations : public DataWindowFixture {
public:
    DataWindow& window() { return *w; }
    void editObserved(const QString& text) { editCell(0, 3, text); }
    using DataWindowFixture::editCell;
    using DataWindowFixture::m;
    using DataWindowFixture::typeCount;

protected:
    void SetUp() override
    {
        DataWindowFixture::SetUp();
        openData();
    }
};

class MagneticStations : public MagWindowFixture {
public:
    MagneticsWindow& window() { return *w; }
    void editObserved(const QString& text) { editCell(0, 3, text); }
    using MagWindowFixture::editCell;
    using MagWindowFixture::m;
    using MagWindowFixture::typeCount;

protected:
    void SetUp() override
    {
        MagWindowFixture::SetUp();
        openMag();
    }
    QTemporaryDir files;
};

// The import asks before unsaved stations go, as File > Open and closing do.
template <class Fixture>
void importAsksFirst(Fixture& t, ScriptedDialogs& dialogs, QTemporaryDir& files, const QString& question)
{
    const QString path = writeText(files, "stations.csv", "10,0,1.5\n20,0,2.5\n");
    t.editObserved("7");
    ASSERT_TRUE(t.window().hasUnsavedStations());

    // Cancel: nothing is chosen and nothing changes.
    dialogs.buttonAnswers = {DialogButton::Cancel};
    EXPECT_TRUE(t.window()._FileImport_Action());
    EXPECT_EQ(dialogs.count("threeButtons"), 1);
    EXPECT_EQ(dialogs.calls.at(0).text, question);
    EXPECT_EQ(dialogs.count("openFile"), 0);
    EXPECT_EQ(t.window().DataListBox()->Cell(0, 3), "7.00");
    EXPECT_TRUE(t.window().isWindowModified());

    // Don't Save: the file's stations replace them, and they are in no file.
    dialogs.calls.clear();
    dialogs.buttonAnswers = {DialogButton::Alternate};
    answerImport(dialogs, path);
    EXPECT_TRUE(t.window()._FileImport_Action());
    EXPECT_EQ(dialogs.count("threeButtons"), 1);
    EXPECT_EQ(t.window().DataListBox()->ListCount(), 2);
    EXPECT_TRUE(t.window().isWindowModified());
    EXPECT_TRUE(t.window().hasUnsavedStations());
}

// What an import brought is in no file: the window is marked, Save is offered and closing asks.
template <class Fixture>
void importMarksChanged(Fixture& t, ScriptedDialogs& dialogs, QTemporaryDir& files)
{
    ASSERT_FALSE(t.window().isWindowModified());
    answerImport(dialogs, writeText(files, "stations.csv", "10,0,1.5\n20,0,2.5\n"));
    EXPECT_TRUE(t.window()._FileImport_Action());
    EXPECT_EQ(dialogs.count("threeButtons"), 0) << "nothing unsaved to ask about";
    EXPECT_TRUE(t.window().isWindowModified());
    t.window().Event_EnableMenuItems();
    EXPECT_TRUE(t.window().FileSaveModel()->enabled());
    dialogs.buttonAnswers = {DialogButton::Cancel};
    EXPECT_FALSE(t.window().close());
    EXPECT_EQ(dialogs.count("threeButtons"), 1);

    // Saved, then the same stations imported again: nothing changed.
    ASSERT_TRUE(t.window().SaveData(files.filePath("saved.txt")));
    answerImport(dialogs, files.filePath("stations.csv"));
    EXPECT_TRUE(t.window()._FileImport_Action());
    EXPECT_FALSE(t.window().isWindowModified());
}

// Read, counted again and saved: the station without a position keeps none.
template <class Fixture>
void readStationKeepsNoPosition(Fixture& t, QTemporaryDir& files, const QByteArray& file, const QByteArray& savedLine)
{
    t.window().OpenData(writeText(files, "stations.txt", file));
    ASSERT_EQ(t.window().DataListBox()->ListCount(), 3);
    t.typeCount("3");
    EXPECT_EQ(t.window().myMeasurements(2).x, -9999);
    EXPECT_EQ(t.window().myMeasurements(2).z, -9999);
    EXPECT_EQ(t.window().DataListBox()->Cell(1, 1), "");
    EXPECT_FALSE(t.window().isWindowModified());
    ASSERT_TRUE(t.window().SaveData(files.filePath("saved.txt")));
    const QByteArray saved = readText(files.filePath("saved.txt"));
    EXPECT_TRUE(saved.contains(savedLine)) << saved.toStdString();

    // A station whose X the user empties is placed by the next count, as before.
    t.editCell(0, 1, "");
    t.typeCount("3");
    EXPECT_EQ(t.window().myMeasurements(1).x, t.m->document().edges().leftEdge);
    EXPECT_EQ(t.window().myMeasurements(2).x, -9999);
}

} // namespace

TEST_F(GravityStations, AnImportOverUnsavedStationsAsksFirst)
{
    importAsksFirst(*this, dialogs, files, "Do you want to save changes to the gravity data before importing?");
}

TEST_F(MagneticStations, AnImportOverUnsavedStationsAsksFirst)
{
    importAsksFirst(*this, dialogs, files, "Do you want to save changes to the magnetics data before importing?");
}

TEST_F(GravityStations, AnImportThatChangesTheStationsMarksTheWindowChanged)
{
    importMarksChanged(*this, dialogs, files);
}

TEST_F(MagneticStations, AnImportThatChangesTheStationsMarksTheWindowChanged)
{
    importMarksChanged(*this, dialogs, files);
}

TEST_F(GravityStations, AStationReadWithoutAPositionKeepsNone)
{
    readStationKeepsNoPosition(*this, files, gravityWithoutPosition, "Gravity,-9999,-9999,5");
    // The same after an import.
    answerImport(dialogs, writeText(files, "stations.csv", importWithoutPosition));
    dialogs.buttonAnswers = {DialogButton::Alternate};
    window()._FileImport_Action();
    typeCount("3");
    EXPECT_EQ(window().myMeasurements(2).x, -9999);
    EXPECT_EQ(window().myMeasurements(2).z, -9999);
}

TEST_F(MagneticStations, AStationReadWithoutAPositionKeepsNone)
{
    readStationKeepsNoPosition(*this, files, magneticWithoutPosition, "Magnetic,-9999,-9999,");
    answerImport(dialogs, writeText(files, "stations.csv", importWithoutPosition));
    dialogs.buttonAnswers = {DialogButton::Alternate};
    window()._FileImport_Action();
    typeCount("3");
    EXPECT_EQ(window().myMeasurements(2).x, -9999);
    EXPECT_EQ(window().myMeasurements(2).z, -9999);
}

// Paste Model Values whose update fails says so once and leaves the window unmarked.
TEST_F(GravityStations, APasteWhoseUpdateFailsDoesNotMarkTheWindow)
{
    FailingSection failing;
    m->linkSectionWindow(&failing);
    window()._EditPasteModelTimes_Action();
    m->unlinkWindow(&failing);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(window().isWindowModified());
    EXPECT_FALSE(window().hasUnsavedStations());
}

TEST_F(MagneticStations, APasteWhoseUpdateFailsDoesNotMarkTheWindow)
{
    FailingSection failing;
    m->linkSectionWindow(&failing);
    window()._EditPasteModelTimes_Action();
    m->unlinkWindow(&failing);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(window().isWindowModified());
    EXPECT_FALSE(window().hasUnsavedStations());
}
