// What the twin data windows do with stations that are not in a file: an import asks first
// over unsaved stations and leaves what it brought marked unsaved; stations read without a
// position keep none; Paste Model Values marks the window only when it went through; a save
// over a file keeps what the file holds of the model and of the other kind of stations.
#include "data/DataWindowFixture.h"
#include "data/MagWindowFixture.h"

#include "data/ImportDelimitedWindow.h"
#include "data/StationDataFiles.h"
#include "platform/Dialogs.h"
#include "platform/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <stdexcept>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// A section window that fails as it hears the observed values change.
class FailingSection : public FakeSection {
public:
    void stationsChanged(Stations, StationChange) override { throw std::runtime_error("broken"); }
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
    EXPECT_EQ(t.window().stations()(2).x, -9999);
    EXPECT_EQ(t.window().stations()(2).z, -9999);
    EXPECT_EQ(t.window().DataListBox()->Cell(1, 1), "");
    EXPECT_FALSE(t.window().isWindowModified());
    ASSERT_TRUE(t.window().SaveData(files.filePath("saved.txt")));
    const QByteArray saved = readText(files.filePath("saved.txt"));
    EXPECT_TRUE(saved.contains(savedLine)) << saved.toStdString();

    // A station whose X the user empties is placed by the next count, as before.
    t.editCell(0, 1, "");
    t.typeCount("3");
    EXPECT_EQ(t.window().stations()(1).x, t.m->document().edges().leftEdge);
    EXPECT_EQ(t.window().stations()(2).x, -9999);
}

// The stations a file holds, as the data file reader of a kind reads it, and what it says.
template <class Reader>
std::pair<int32_t, std::vector<QString>> readStations(const QString& path)
{
    Reader reader;
    EXPECT_TRUE(forEachTextLineBatch(path, [&reader](const std::vector<std::string_view>& lines) {
        return reader.take(lines);
    })) << path.toStdString();
    auto read = reader.finish();
    return {read.stations.ubound(), std::move(read.messages)};
}

// A file a window's stations are saved over, in each kind of stations' own words.
struct SavedOver {
    QByteArray stations;      // the window's two stations, as its save writes them
    QByteArray oldStations;   // the file's stations of the window's kind: a count line of 3, three lines
    QByteArray otherStations; // the file's stations of the other kind, three of them
    QByteArray otherCount;    // their count line
    QString unreadable;       // the message of a file that cannot be read
};

// A save over a file keeps the model's lines and the other kind's stations as the file holds
// them, and puts the window's stations in place of the file's own; every reader reads the file
// back without a word. A file that cannot be read is not written over.
template <class Fixture, class OwnReader, class OtherReader>
void savingOverAFileKeepsWhatIsNotItsOwn(Fixture& t, ScriptedDialogs& dialogs, QTemporaryDir& files, const SavedOver& k)
{
    t.window().OpenData(writeText(files, "mine.txt", k.stations));
    ASSERT_EQ(t.window().DataListBox()->ListCount(), 2);
    const QByteArray model = "LeftEdge,0\nRightEdge,100\nbottom,100\nProfileAzimuth,0\nLatitude,40\n"
                             "Body,A,0.1,0,3,0,0,0\nX,0,Z,-10\nX,10,Z,-10\nX,5,Z,-20\nColor,1,2,3\n";
    const QByteArray otherLines = k.otherStations.mid(k.otherCount.size());
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"a model and stations of its kind", model + k.oldStations, model + k.stations},
        {"a model and both kinds of stations", model + k.oldStations + k.otherStations,
            model + k.otherStations + k.stations},
        {"both kinds under one count line, the other kind's",
            model + k.otherCount + k.oldStations.mid(k.oldStations.indexOf('\n') + 1) + otherLines,
            model + k.otherStations + k.stations},
        {"the other kind first, CR LF line ends",
            QByteArray(k.otherStations + model + k.oldStations).replace("\n", "\r\n"),
            k.otherStations + model + k.stations},
        {"stations of its kind alone", k.oldStations, k.stations},
        {"other text and a count line of no station", "notes\nNumberMeasurements,0\n" + model, model + k.stations},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.calls.clear();
        const QString path = writeText(files, "over.txt", c.before);
        ASSERT_TRUE(t.window().SaveData(path));
        EXPECT_EQ(readText(path).toStdString(), c.after.toStdString());
        EXPECT_FALSE(t.window().hasUnsavedStations());
        EXPECT_EQ(t.window().windowTitle(), "over.txt[*]");
        EXPECT_TRUE(dialogs.messages().isEmpty());
        using Read = std::pair<int32_t, std::vector<QString>>;
        EXPECT_EQ(readStations<OwnReader>(path), Read(2, {}));
        if (c.after.contains(otherLines)) {
            EXPECT_EQ(readStations<OtherReader>(path), Read(3, {}));
        }
    }

    // A file too large to be read, whose model and stations would be lost.
    const QString huge = files.filePath("huge.txt");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(model);
        ASSERT_TRUE(f.resize(largestTextFile + 1)); // sparse: no disk is used
    }
    dialogs.calls.clear();
    t.editObserved("7");
    EXPECT_FALSE(t.window().SaveData(huge));
    EXPECT_EQ(dialogs.messages(), QStringList(k.unreadable + ": \"" + huge + "\" (Larger than 1 GB)"));
    EXPECT_EQ(QFileInfo(huge).size(), largestTextFile + 1);
    QFile kept(huge);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.read(model.size()), model);
    EXPECT_TRUE(t.window().hasUnsavedStations());
    EXPECT_TRUE(t.window().isWindowModified());
    EXPECT_EQ(t.window().windowTitle(), "over.txt[*]");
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
    EXPECT_EQ(window().stations()(2).x, -9999);
    EXPECT_EQ(window().stations()(2).z, -9999);
}

TEST_F(MagneticStations, AStationReadWithoutAPositionKeepsNone)
{
    readStationKeepsNoPosition(*this, files, magneticWithoutPosition, "Magnetic,-9999,-9999,");
    answerImport(dialogs, writeText(files, "stations.csv", importWithoutPosition));
    dialogs.buttonAnswers = {DialogButton::Alternate};
    window()._FileImport_Action();
    typeCount("3");
    EXPECT_EQ(window().stations()(2).x, -9999);
    EXPECT_EQ(window().stations()(2).z, -9999);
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

TEST_F(GravityStations, ASaveOverAFileKeepsItsModelAndMagneticStations)
{
    savingOverAFileKeepsWhatIsNotItsOwn<GravityStations, GravityDataReader, MagDataReader>(*this, dialogs, files,
        {"NumberMeasurements,2\nGravity,0,0,1\nGravity,50,0,2\n",
            "NumberMeasurements,3\nGravity,1,0,9\ngravity,2,0,9\nGRAVITY,3,0,9\n",
            "NumberMeasurements,3\nMagnetic,0,0,1,2,3\nmagnetic,10,0,4,5,6\nMagnetic,20,0,7,8,9,1,1,1\n",
            "NumberMeasurements,3\n",
            "The gravity data were not saved: this file cannot be read, and the model and the magnetic stations "
            "it may hold would be lost"});
}

TEST_F(MagneticStations, ASaveOverAFileKeepsItsModelAndGravityStations)
{
    savingOverAFileKeepsWhatIsNotItsOwn<MagneticStations, MagDataReader, GravityDataReader>(*this, dialogs, files,
        {"NumberMeasurements,2\nMagnetic,0,0,1,2,3\nMagnetic,50,0,4,5,6\n",
            "NumberMeasurements,3\nMagnetic,1,0,9,9,9\nmagnetic,2,0,9,9,9\nMAGNETIC,3,0,9,9,9\n",
            "NumberMeasurements,3\nGravity,0,0,1\ngravity,10,0,4,0.5\nGravity,20,0,7\n",
            "NumberMeasurements,3\n",
            "The magnetics data were not saved: this file cannot be read, and the model and the gravity stations "
            "it may hold would be lost"});
}
