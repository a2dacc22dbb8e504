// The program with its real data windows: the field a reopened model computes with, File >
// Open over unsaved stations, and quitting with several windows that hold unsaved work.
#include "app/AppFixture.h"

#include "app/App.h"
#include "common/Menus.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelReadSupport.h"
#include "modelwindow/ModelTable.h"
#include "model/DipoleField.h"
#include "platform/EditableList.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// A dike with remanence under five magnetic stations; the file says nothing of the field.
const QByteArray dikeWithoutField = "LeftEdge,-100\nRightEdge,100\nBottom,400\n"
                                    "Body,Dike,0.1,0.01,4,0.002,0.5,1.1\n"
                                    "X,-10.3,Z,-50.2\nX,12.7,Z,-50.2\nX,20.1,Z,-399.6\nX,-2.9,Z,-399.6\n"
                                    "Color,200,100,50\n";
const QByteArray fiveMagneticStations = "NumberMeasurements,5\nMagnetic,-80,0,1,2,3\nMagnetic,-30,0,1,2,3\n"
                                        "Magnetic,0,0,1,2,3\nMagnetic,30.5,0,1,2,3\nMagnetic,75,0,1,2,3\n";
const QByteArray twoGravityStations = "NumberMeasurements,2\nGravity,0,0,1\nGravity,50,0,2\n";

class DataDocuments : public AppFixture {
protected:
    ModelTable& model() { return ModelTable::instance(); }
    DataWindow* gravity() { return dynamic_cast<DataWindow*>(model().gravityWindow()); }
    MagneticsWindow* magnetic() { return dynamic_cast<MagneticsWindow*>(model().magneticWindow()); }

    // Starts the program with its own data windows, made by the makers start-up installs.
    void startProgram()
    {
        neighbours().newDataWindow = {};
        neighbours().newMagWindow = {};
        start();
    }
    // Quits the program as File > Quit does (the preferences are written) and ends it.
    void quitProgram()
    {
        EXPECT_TRUE(requestQuit());
        flushDeletes();
        deleteAllWindows();
        _Shutdown();
        resetQuitting();
    }

    static void writePrefs(const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(Utilities::prefsFilePath()).absolutePath());
        QFile f(Utilities::prefsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // Every magnetic station's calculated components.
    std::vector<double> calculated()
    {
        std::vector<double> values;
        MagneticsWindow* w = magnetic();
        if (!w)
            return values;
        for (int32_t k = 1; k <= w->stations().ubound(); ++k) {
            const myVector3d& v = *w->stations()(k).totalCalcAnomaly;
            values.insert(values.end(), {v.x, v.y, v.z});
        }
        return values;
    }

    // A stored value changed in the list, as typing one and leaving the cell does.
    static void editObserved(StationWindow& w, const QString& text)
    {
        w.DataListBox()->setCell(0, 3, text);
        w.DataListBox_CellLostFocus(0, 3);
    }
};

// What the window shows is what is computed with, and a model saved and reopened in a new
// run of the program computes the same anomaly at every station, bit for bit.
TEST_F(DataDocuments, AModelSavedAndReopenedComputesTheSameValueAtEveryStation)
{
    struct Case {
        const char* name;
        bool direct;
        QByteArray prefs; // none: no preferences file in either run
    };
    // The preferences' azimuth is 30 degrees in radians, as an azimuth typed in degrees is kept.
    const Case cases[] = {
        {"latitude mode, no preferences file", false, {}},
        {"latitude mode, a preferences file", false,
            "useMagDecInc,false\nViewInduced,true\nViewRemanent,true\nLatitude,30\nFieldIntensity,54000\n"
            "ProfileAzimuth,0.5235987756666666\n"},
        {"direct mode, no preferences file", true, {}},
        {"direct mode, a preferences file", true,
            "useMagDecInc,true\nViewInduced,true\nViewRemanent,true\nMagInclination,1.1\nMagDeclination,0.2\n"
            "FieldIntensity,51234.5\nProfileAzimuth,0.5235987756666666\n"},
    };
    const QString modelPath = files.filePath("dike.txt");
    const QString stations = writeFile("stations.txt", fiveMagneticStations);
    const QString dike = writeFile("dike without field.txt", dikeWithoutField);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Utilities::prefsFilePath());
        if (!c.prefs.isEmpty())
            writePrefs(c.prefs);
        startProgram();
        auto viewMagnetics = [&] {
            // The View marks are the preferences', not the model file's.
            if (c.prefs.isEmpty()) {
                App::instance()._ViewMagnetics_Action();
                App::instance()._ViewRemanentMag_Action();
            }
        };
        viewMagnetics();
        if (c.direct && c.prefs.isEmpty()) {
            // The Preferences dialog's switch to direct entry.
            setField(model().document(), &AmbientField::useMagDecInc, true);
            model().setMagView();
        }
        App::instance().openFile(dike);
        App::instance().openFile(stations);
        ASSERT_NE(magnetic(), nullptr);
        const std::vector<double> before = calculated();
        ASSERT_EQ(before.size(), 15u);
        ASSERT_NE(before[1], 0);
        ASSERT_TRUE(model().SaveModel(modelPath));
        quitProgram();

        // A new run: with the preferences the last one wrote, or with none.
        if (c.prefs.isEmpty())
            QFile::remove(Utilities::prefsFilePath());
        startProgram();
        viewMagnetics();
        App::instance().openFile(modelPath);
        App::instance().openFile(stations);
        EXPECT_EQ(model().document().field().useMagDecInc, c.direct);
        EXPECT_EQ(calculated(), before);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("\n").toStdString();
        quitProgram();
    }
}

// In latitude mode the field follows the latitude shown, from the first moment.
TEST_F(DataDocuments, ALatitudeShownIsTheFieldComputedWith)
{
    for (const QByteArray& prefs : {QByteArray(), QByteArray("Latitude,30\nFieldIntensity,54000\n")}) {
        QFile::remove(Utilities::prefsFilePath());
        if (!prefs.isEmpty())
            writePrefs(prefs);
        startProgram();
        const double latitude = prefs.isEmpty() ? 40 : 30;
        EXPECT_EQ(model().document().field().latitude, latitude);
        EXPECT_EQ(model().document().field().MagInclination, dipoleInclination(latitude));
        EXPECT_EQ(model().document().field().MagIntensity, dipoleIntensity(latitude));
        EXPECT_EQ(model().document().field().MagDeclination, 0);
        quitProgram();
    }
}

// File > Open of a data file over unsaved stations asks first, as the model window's Open does.
TEST_F(DataDocuments, OpeningADataFileOverUnsavedStationsAsksFirst)
{
    struct Case {
        const char* what;
        std::vector<DialogButton> answers;
        std::vector<QString> saveAs; // where the save goes; empty for a cancelled save dialog
        bool opened;
    };
    const QString saved = files.filePath("saved.txt");
    const Case cases[] = {
        {"cancel", {DialogButton::Cancel}, {}, false},
        {"don't save", {DialogButton::Alternate}, {}, true},
        {"save", {DialogButton::Action}, {saved}, true},
        {"a cancelled save, then cancel", {DialogButton::Action, DialogButton::Cancel}, {QString()}, false},
    };
    startProgram();
    const QString gravityFile = writeFile("gravity.txt", twoGravityStations);
    const QString magneticFile = writeFile("magnetic.txt", fiveMagneticStations);
    App::instance().openFile(gravityFile);
    App::instance().openFile(magneticFile);
    ASSERT_NE(gravity(), nullptr);
    ASSERT_NE(magnetic(), nullptr);
    for (StationWindow* w : {static_cast<StationWindow*>(gravity()), static_cast<StationWindow*>(magnetic())}) {
        const QString file = w == gravity() ? gravityFile : magneticFile;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (w == gravity() ? ", gravity" : ", magnetic"));
            editObserved(*w, "7");
            ASSERT_TRUE(w->hasUnsavedStations());
            QFile::remove(saved);
            dialogs.calls.clear();
            dialogs.buttonAnswers.assign(c.answers.begin(), c.answers.end());
            dialogs.saveAnswers.assign(c.saveAs.begin(), c.saveAs.end());
            App::instance().openFile(file);
            EXPECT_EQ(dialogs.count("threeButtons"), static_cast<int>(c.answers.size()));
            ASSERT_GE(dialogs.calls.size(), 1u);
            EXPECT_EQ(dialogs.calls[0].text,
                w == gravity() ? "Do you want to save changes to the gravity data before opening another?"
                               : "Do you want to save changes to the magnetics data before opening another?");
            EXPECT_EQ(w->DataListBox()->Cell(0, 3) == "7.00", !c.opened);
            EXPECT_EQ(w->hasUnsavedStations(), !c.opened);
            EXPECT_EQ(QFileInfo::exists(saved), c.saveAs.size() == 1 && c.saveAs[0] == saved);
        }
        dialogs.buttonAnswers = {DialogButton::Alternate};
        App::instance().openFile(file);
        ASSERT_FALSE(w->hasUnsavedStations());
        dialogs.calls.clear();
        App::instance().openFile(file);
        EXPECT_EQ(dialogs.count("threeButtons"), 0) << "stations read from a file are replaced without asking";
    }
}

// File > Open asks about unsaved stations of a kind the file holds, wherever in the file they
// stand, before it reads anything, as a Cancel there reads nothing; a file without them asks
// nothing of them. Answered, a window's stations are replaced only by those the file holds.
TEST_F(DataDocuments, UnsavedStationsAreAskedAboutBeforeALongFileIsRead)
{
    startProgram();
    App::instance().openFile(writeFile("gravity.txt", twoGravityStations));
    ASSERT_NE(gravity(), nullptr);
    const QByteArray longModel = manyBodies(12000);
    ASSERT_GT(longModel.size(), qsizetype(1) << 20);
    const QString modelAlone = writeFile("long model.txt", longModel);
    const QString withStations = writeFile("long model and stations.txt", longModel + "NumberMeasurements,1\nGravity,5,0,3\n");
    struct Case {
        const char* what;
        QString file;
        DialogButton answer;
        int asked; // the questions about the gravity data
        int32_t bodies;
        QString observed; // the first station's, as the list shows it
    };
    const Case cases[] = {
        {"cancel", withStations, DialogButton::Cancel, 1, 0, "7.00"},
        {"no station in the file", modelAlone, DialogButton::Alternate, 0, 12000, "7.00"},
        {"don't save, stations after the model", withStations, DialogButton::Alternate, 1, 12000, "3.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editObserved(*gravity(), "7");
        ASSERT_TRUE(gravity()->hasUnsavedStations());
        dialogs.calls.clear();
        dialogs.buttonAnswers = {c.answer};
        App::instance().openFile(c.file);
        ASSERT_EQ(dialogs.count("threeButtons"), c.asked);
        if (c.asked > 0) {
            EXPECT_EQ(dialogs.calls[0].text, "Do you want to save changes to the gravity data before opening another?");
        }
        EXPECT_EQ(model().document().bodies().ubound(), c.bodies);
        EXPECT_EQ(gravity()->DataListBox()->Cell(0, 3), c.observed);
        EXPECT_EQ(gravity()->hasUnsavedStations(), c.observed == "7.00");
        dialogs.buttonAnswers.clear();
    }
    quitProgram();
}

// Everything a file holds is found and read, wherever it stands in the file: the model of the
// example after more than a megabyte of stations, of blank lines, of comments or of one line,
// its bodies more than a megabyte after its edges. What is asked before the read is asked about
// what the file holds, and only that: a long model alone asks nothing of unsaved stations.
TEST_F(DataDocuments, FileOpenReadsWhatAFileHoldsWhereverItStands)
{
    QFile example(QStringLiteral(VELTRANO_TEST_DATA "/../../examples/basin-model.txt"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray basin = example.readAll(); // a model of 3 bodies and 41 gravity stations
    const QByteArray basinModel = basin.left(basin.indexOf("NumberMeasurements"));
    const QByteArray edges = basin.left(basin.indexOf("ProfileAzimuth")); // LeftEdge, RightEdge, Bottom
    constexpr qsizetype kMegabyte = qsizetype(1) << 20;
    // The line again and again, past 1.2 megabytes.
    const auto lines = [](const QByteArray& line) {
        QByteArray text;
        while (text.size() <= kMegabyte + kMegabyte / 5)
            text += line;
        return text;
    };
    const auto stationSet = [](const char* key, int count, const char* values) {
        QByteArray text = "NumberMeasurements," + QByteArray::number(count) + '\n';
        for (int k = 0; k < count; ++k)
            text += key + (',' + QByteArray::number(k * 0.25) + ",0," + values + '\n');
        return text;
    };
    const QByteArray gravitySet = stationSet("Gravity", 60000, "-1.2345678,0.0500000");
    const QByteArray magneticSet = stationSet("Magnetic", 40000, "10.5,-3.25,7.75");
    const QByteArray longModel = manyBodies(24000);
    ASSERT_GT(gravitySet.size(), 2 * kMegabyte);
    ASSERT_GT(magneticSet.size(), kMegabyte);
    ASSERT_GT(longModel.size(), 2 * kMegabyte);
    const QString gravityQuestion = "Do you want to save changes to the gravity data before opening another?";
    struct Case {
        const char* what;
        QByteArray content;
        bool unsavedGravity; // two stations read, one changed, before the file is opened
        int32_t bodies;
        int32_t gravityStations; // -1: no gravity window
        int32_t magneticStations; // -1: no magnetic window
        QStringList questions;
        const char* note = nullptr; // the one message, where the file earns one
    };
    // The model's count of its own stations follows that of the stations before it.
    const char* const countNote = "Number of points in file differed from count value.";
    const Case cases[] = {
        {"gravity stations, then the model", gravitySet + basin, false, 3, 60041, -1, {}, countNote},
        {"magnetic stations, then the model", magneticSet + basin, false, 3, 41, 40000, {}},
        {"blank lines, then the model", lines("\n") + basin, false, 3, 41, -1, {}},
        {"comment lines, then the model", lines("# a comment\n") + basin, false, 3, 41, -1, {}},
        {"one long line, then the model", QByteArray(kMegabyte + kMegabyte * 3 / 10, 'x') + '\n' + basin, false, 3, 41,
            -1, {}},
        {"the edges, then the rest of the model past a megabyte", edges + lines("# a comment\n") + basin.mid(edges.size()), false,
            3, 41, -1, {}},
        {"comment lines, then the model alone", lines("# a comment\n") + basinModel, false, 3, -1, -1, {}},
        {"a long model alone, over unsaved gravity stations", longModel, true, 24000, 2, -1, {}},
        {"a long model and stations, over unsaved gravity stations", longModel + stationSet("Gravity", 3, "4.5"), true,
            24000, 3, -1, {gravityQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startProgram();
        if (c.unsavedGravity) {
            App::instance().openFile(writeFile("gravity.txt", twoGravityStations));
            ASSERT_NE(gravity(), nullptr);
            editObserved(*gravity(), "7");
        }
        dialogs.calls.clear();
        dialogs.buttonAnswers = {DialogButton::Alternate};
        dialogs.openAnswers.push_back(writeFile("held.txt", c.content));
        Menu::instance().item("FileOpenModel")->action()->trigger();

        QStringList questions;
        for (const ScriptedDialogs::Call& call : dialogs.calls)
            if (call.kind == "threeButtons")
                questions += call.text;
        EXPECT_EQ(questions, c.questions);
        if (c.note) {
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages()[0].contains(c.note)) << dialogs.messages()[0].toStdString();
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
        }
        EXPECT_EQ(model().titleText(), "held.txt");
        EXPECT_EQ(model().document().bodies().ubound(), c.bodies);
        EXPECT_EQ(model().ListBox1()->ListCount(), c.bodies);
        EXPECT_EQ(gravity() ? gravity()->stationCount() : -1, c.gravityStations);
        EXPECT_EQ(magnetic() ? magnetic()->stationCount() : -1, c.magneticStations);
        if (c.unsavedGravity && c.questions.isEmpty()) {
            EXPECT_EQ(gravity()->DataListBox()->Cell(0, 3), "7.00") << "the stations the file does not hold stay";
            EXPECT_TRUE(gravity()->hasUnsavedStations());
        }
        dialogs.buttonAnswers.clear();
        deleteAllWindows();
        _Shutdown();
    }
}

// Quitting asks every window with unsaved work before it closes any; Cancel anywhere leaves
// every window open as it was.
// The example model holds its gravity stations. Changed and saved over its own file, as Save
// Model proposes, it keeps them there: nothing is left unsaved, quitting asks nothing, and the
// file opens again with the model as saved and every station.
TEST_F(DataDocuments, AModelSavedOverItsFileKeepsTheStationsTheFileHolds)
{
    const QString path = files.filePath("basin-model.txt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELTRANO_TEST_DATA "/../../examples/basin-model.txt"), path));
    auto stationLines = [&path] {
        QByteArrayList kept;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("Gravity,") || line.startsWith("NumberMeasurements,"))
                kept << line;
        return kept;
    };
    const QByteArrayList stations = stationLines();
    ASSERT_EQ(stations.size(), 42);
    startProgram();
    App::instance().openFile(path);
    ASSERT_NE(gravity(), nullptr);
    ASSERT_EQ(gravity()->stationCount(), 41);
    ModelTable& m = model();
    m.show();
    m.ListBox1()->setCell(2, 2, "0.09");
    m.ListBox1_CellLostFocus(2, 2);
    ASSERT_TRUE(m.document().changed());

    dialogs.calls.clear();
    dialogs.saveAnswers.push_back(path);
    EXPECT_TRUE(m._FileSaveModel_Action());
    ASSERT_EQ(dialogs.count("saveFile"), 1);
    EXPECT_EQ(dialogs.calls[0].text, path) << "Save Model proposes the model's own file";
    EXPECT_EQ(stationLines(), stations);
    EXPECT_FALSE(m.document().changed());
    EXPECT_FALSE(gravity()->hasUnsavedStations());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    dialogs.calls.clear();
    quitProgram();
    EXPECT_EQ(dialogs.count("threeButtons"), 0);

    startProgram();
    App::instance().openFile(path);
    ASSERT_EQ(model().document().bodies().ubound(), 3);
    EXPECT_EQ(model().document().bodies()(3)->density, 0.09);
    ASSERT_NE(gravity(), nullptr);
    EXPECT_EQ(gravity()->stationCount(), 41);
    EXPECT_EQ(gravity()->station(41).x, 10000);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    quitProgram();
}

// The data windows saved over the file of a model and its gravity stations: the model stays in
// the file as it was, each window's stations take the place of their kind's, and the whole file
// opens again, the model and both kinds of stations, with nothing to say.
TEST_F(DataDocuments, StationsSavedOverAModelsFileKeepTheModelAndTheOtherStations)
{
    const QString path = files.filePath("basin-model.txt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELTRANO_TEST_DATA "/../../examples/basin-model.txt"), path));
    auto savedModelLines = [&path] {
        std::string lines;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.startsWith("Gravity,") && !line.startsWith("Magnetic,") && !line.startsWith("NumberMeasurements,"))
                lines += line.toStdString() + '\n';
        return lines;
    };
    const std::string modelBefore = savedModelLines();
    ASSERT_TRUE(modelBefore.starts_with("LeftEdge,0\n") && modelBefore.ends_with("Color,60,90,200\n\n"));
    startProgram();
    App::instance().openFile(path);
    App::instance().openFile(writeFile("magnetic.txt", fiveMagneticStations));
    ASSERT_TRUE(gravity() && magnetic());
    ASSERT_EQ(gravity()->stationCount(), 41);
    editObserved(*gravity(), "7");
    editObserved(*magnetic(), "8");

    for (StationWindow* w : {static_cast<StationWindow*>(gravity()), static_cast<StationWindow*>(magnetic())}) {
        dialogs.calls.clear();
        dialogs.saveAnswers.push_back(path);
        EXPECT_TRUE(w->_FileSaveModel_Action());
        EXPECT_FALSE(w->hasUnsavedStations());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
        EXPECT_EQ(savedModelLines(), modelBefore);
    }
    EXPECT_FALSE(model().document().changed());
    dialogs.calls.clear();
    quitProgram();
    EXPECT_EQ(dialogs.count("threeButtons"), 0);

    startProgram();
    App::instance().openFile(path);
    EXPECT_EQ(model().document().bodies().ubound(), 3);
    EXPECT_EQ(model().titleText(), "basin-model.txt");
    ASSERT_TRUE(gravity() && magnetic());
    ASSERT_EQ(gravity()->stationCount(), 41);
    EXPECT_EQ(gravity()->stations()(1).ObsAnomaly, 7);
    EXPECT_EQ(gravity()->station(41).x, 10000);
    ASSERT_EQ(magnetic()->stations().ubound(), 5);
    EXPECT_EQ(magnetic()->stations()(1).ObsAnomaly->y, 8);
    EXPECT_EQ(magnetic()->stations()(5).x, 75);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    quitProgram();
}

TEST_F(DataDocuments, QuittingAsksEveryWindowBeforeClosingAny)
{
    startProgram();
    App::instance().openFile(writeFile("gravity.txt", twoGravityStations));
    App::instance().openFile(writeFile("magnetic.txt", fiveMagneticStations));
    ModelTable& m = model();
    QPointer<DataWindow> g = gravity();
    QPointer<MagneticsWindow> mag = magnetic();
    ASSERT_TRUE(g && mag);
    m.show();

    // Only the model has unsaved changes: its Cancel leaves the unchanged data windows open too.
    m.document().restoreSavedState(true);
    dialogs.buttonAnswers = {DialogButton::Cancel};
    EXPECT_FALSE(requestQuit());
    flushDeletes();
    EXPECT_EQ(dialogs.count("threeButtons"), 1);
    EXPECT_TRUE(g && g->isVisible());
    EXPECT_TRUE(mag && mag->isVisible());
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(m.document().changed());
    EXPECT_FALSE(quitting());

    // The model and the gravity data unsaved: Don't Save for the one, Cancel for the other.
    editObserved(*g, "7");
    for (const DialogButton first : {DialogButton::Alternate, DialogButton::Cancel}) {
        dialogs.calls.clear();
        dialogs.buttonAnswers = {first, DialogButton::Cancel};
        EXPECT_FALSE(requestQuit());
        flushDeletes();
        ASSERT_TRUE(g && mag);
        EXPECT_TRUE(g->isVisible() && mag->isVisible() && m.isVisible());
        EXPECT_TRUE(m.document().changed());
        EXPECT_TRUE(g->hasUnsavedStations());
        EXPECT_EQ(g->DataListBox()->Cell(0, 3), "7.00");
    }

    // Don't Save everywhere: each window is asked once, then all close.
    dialogs.calls.clear();
    dialogs.buttonAnswers = {DialogButton::Alternate, DialogButton::Alternate, DialogButton::Alternate};
    EXPECT_TRUE(requestQuit());
    EXPECT_EQ(dialogs.count("threeButtons"), 2);
    flushDeletes();
    EXPECT_EQ(WindowList::instance().count(), 0);
}

} // namespace
