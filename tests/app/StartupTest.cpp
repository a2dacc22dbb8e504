/*
 * Starts the program through the fixture's start(), with or without file names, and checks what
 * stands afterwards: windows, menu marks, settings, messages and the preferences file. Tests of
 * stored preferences write that file before start(), which reads it; tests of quitting look for it
 * afterwards. The application, its settings and the call log are shared objects, so a loop that
 * starts the program again first calls deleteAllWindows() and then _Shutdown(). Where no model
 * window may exist the tests ask findModelWindow(), because ModelTable::instance() makes one.
 */
#include "app/AppFixture.h"

#include "app/HelpEngine.h"

#include "common/Menus.h"
#include "modelwindow/ModelTable.h"

#include "model/DipoleField.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>

using namespace veltrano;
using namespace veltrano::testing;

namespace {
class StartupTest : public AppFixture {};
// A window that is no model window, so that a test can still have one open after the model window
// is deleted.
class Plain : public BaseWindow {
public:
    Plain() : BaseWindow(nullptr) {}
};
} // namespace

TEST_F(StartupTest, StartsWithTheModelWindowAndTheDefaults)
{
    start();
    ModelTable* model = Utilities::findModelWindow();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(&ModelTable::instance(), model);
    EXPECT_EQ(WindowList::instance().count(), 1);
    EXPECT_TRUE(ViewGravity()->checked());
    EXPECT_FALSE(ViewMagnetics()->checked());
    EXPECT_TRUE(Unitsmetersm()->checked());
    EXPECT_TRUE(Menu::instance().item("Unitscgs")->checked());
    EXPECT_FALSE(Menu::instance().item("Unitskgpm3")->checked());
    EXPECT_EQ(App::instance().settings.significantDigits, 3);
    // The field of the latitude shown (40): its dipole inclination and intensity.
    EXPECT_EQ(model->document().field().MagIntensity, dipoleIntensity(40));
    // The check above compares two results of the same function; these two pin the numbers
    // themselves. For a dipole tan(inclination) = 2 tan(latitude): 2 tan 40° = 1.678, whose
    // arctangent is 1.0334 radians, about 59.2°.
    EXPECT_NEAR(model->document().field().MagIntensity, 48636, 1);
    EXPECT_NEAR(model->document().field().MagInclination, 1.0334141097, 1e-9);
    EXPECT_FALSE(App::instance().settings.fontmono.isEmpty());
    EXPECT_EQ(model->document().magneticSettings().intensity, dipoleIntensity(40));
    ASSERT_NE(UniHelpGlobals::UniHelp, nullptr);
    EXPECT_EQ(UniHelpGlobals::UHelpWidth, 600);
    EXPECT_EQ(UniHelpGlobals::UHelpHeight, 350);
    EXPECT_EQ(UniHelpGlobals::UHelpTop, 80);
    EXPECT_EQ(UniHelpGlobals::UHelpLeft, 50);
    EXPECT_EQ(UniHelpGlobals::UniHelp->HelpTitle, "Veltrano (PXLT) Help");
    EXPECT_EQ(model->menuItem("FileSaveModel")->text(), "&Save Model...");
    EXPECT_TRUE(dialogs.calls.empty());
}

// The preferences are the application's one object: every model window reads them, also one
// made after the first has gone.
TEST_F(StartupTest, EveryModelWindowSharesTheApplicationsPreferences)
{
    start();
    EXPECT_EQ(&ModelTable::instance().settings(), &App::instance().settings);
    // With the first window gone, the next instance() call makes another, which must refer to the
    // same settings object and not hold a copy.
    delete &ModelTable::instance();
    EXPECT_EQ(&ModelTable::instance().settings(), &App::instance().settings);
}

TEST_F(StartupTest, StoredErrorBarAndGravitySettingsSurviveTheApplicationsOpen)
{
    // QFile::open makes no folders, so the folder of the preferences file has to exist first.
    QDir().mkpath(QFileInfo(Utilities::prefsFilePath()).absolutePath());
    QFile f(Utilities::prefsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The keys are in mixed letter case with CRLF line ends, and a SomethingElse line stands among
    // them; the three settings checked below must be taken all the same.
    f.write("useerrorbars,TRUE\r\nVIEWGRAVITY,false\r\nSigDigits,5\r\nSomethingElse,1\r\n");
    f.close();
    start();
    EXPECT_TRUE(App::instance().settings.useErrorBars);
    EXPECT_FALSE(ViewGravity()->checked());
    EXPECT_FALSE(ModelTable::instance().document().view().useGravity);
    EXPECT_EQ(App::instance().settings.significantDigits, 5) << "read back";
}

TEST_F(StartupTest, ErrorBarValuesOtherThanTrueMeanFalse)
{
    // "truer" begins with the accepted word, so a comparison of the first letters alone would fail
    // here.
    for (const char* value : {"yes", "1", "truer"}) {
        QDir().mkpath(QFileInfo(Utilities::prefsFilePath()).absolutePath());
        QFile f(Utilities::prefsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("useErrorBars,") + value + "\n");
        f.close();
        start();
        EXPECT_FALSE(App::instance().settings.useErrorBars) << value;
        deleteAllWindows();
        _Shutdown();
    }
}

// A file named on the command line (or opened from the desktop) goes where File > Open
// sends it: by its content, to the model reader and the data windows it concerns.
TEST_F(StartupTest, ADocumentOnTheCommandLineIsReadAsFileOpenReadsIt)
{
    // The fourth value after Body, 3, agrees with the three vertex lines that follow it.
    const QByteArray model = "LeftEdge,0\nRightEdge,100\nBottom,100\nBody,1,2,3,3,5,6,7\nX,0,Z,0\nX,1,Z,0\nX,1,Z,-1\n";
    const QByteArray gravity = "NumberMeasurements,1\nGravity,10,0,1.5\n";
    const QByteArray magnetic = "NumberMeasurements,1\nMagnetic,10,0,1,2,3\n";
    struct Case {
        const char* what;
        QByteArray content;
        bool readsModel;
        QStringList calls;
        QStringList messages;
    };
    // A data window is expected just where the content holds its stations, and edges without a
    // body count as no model, which gives the message of the last case.
    const Case cases[] = {
        {"model", model, true, {}, {}},
        {"model with gravity stations", model + gravity, true, {"gravity.start", "gravity.OpenData f.txt"}, {}},
        {"gravity data", gravity, false, {"gravity.start", "gravity.OpenData f.txt"}, {}},
        {"magnetic data", magnetic, false, {"magnetic.start", "magnetic.OpenData f.txt"}, {}},
        {"no model and no stations", "LeftEdge,0\nRightEdge,100\n", false, {},
            {"No model, gravity or magnetic data were found in this file: \"" + files.filePath("f.txt") + '"'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both logs gather entries across starts, so they are emptied before start(), whose own
        // entries are the ones compared.
        callLog().clear();
        dialogs.calls.clear();
        start({writeFile("f.txt", c.content)});
        ModelTable* m = Utilities::findModelWindow();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->isVisible());
        EXPECT_EQ(m->titleText(), c.readsModel ? "f.txt" : "Model Table");
        // Bodies are numbered from 1, so an upper bound of 0 means that none was read.
        EXPECT_EQ(m->document().bodies().ubound(), c.readsModel ? 1 : 0);
        EXPECT_EQ(callLog(), c.calls);
        EXPECT_EQ(dialogs.messages(), c.messages);
        deleteAllWindows();
        _Shutdown();
    }
}

// Several files open in turn, each by its content: a model, then its magnetic stations.
TEST_F(StartupTest, SeveralDocumentsOpenInTurn)
{
    QString model = writeFile("model.txt", "LeftEdge,0\nRightEdge,100\nBottom,100\nBody,1,2,3,3,5,6,7\n"
                                           "X,0,Z,0\nX,1,Z,0\nX,1,Z,-1\n");
    QString magnetic = writeFile("mag.txt", "NumberMeasurements,1\nMagnetic,10,0,1,2,3\n");
    callLog().clear();
    start({model, magnetic});
    // The station file opened second must not take over the model window's title.
    EXPECT_EQ(ModelTable::instance().titleText(), "model.txt");
    EXPECT_EQ(callLog(), QStringList({"magnetic.start", "magnetic.OpenData mag.txt"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Each file that cannot be read is named, with the reason, so that of two files given the user
// knows which one failed.
TEST_F(StartupTest, AnUnreadableDocumentIsReportedAndTheModelWindowStays)
{
    // A folder exists but cannot be read as a file, which gives a second reason beside the missing
    // file's.
    const QString folder = files.filePath("a folder");
    ASSERT_TRUE(QDir(files.path()).mkdir("a folder"));
    start({files.filePath("missing.txt"), folder});
    EXPECT_EQ(dialogs.messages(),
        QStringList({"Error reading this file: \"" + files.filePath("missing.txt") + "\" (No such file)",
            "Error reading this file: \"" + folder + "\" (Not a regular file)"}))
        << "as File > Open says it";
    ModelTable* model = Utilities::findModelWindow();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(WindowList::instance().count(), 1);
}

TEST_F(StartupTest, QuittingWritesThePreferencesAndClosesTheWindows)
{
    start();
    // Starting must not write the file by itself, or its presence after the quit would prove
    // nothing.
    ASSERT_FALSE(QFile::exists(Utilities::prefsFilePath()));
    FileQuit()->action()->trigger();
    EXPECT_TRUE(QFile::exists(Utilities::prefsFilePath()));
    EXPECT_TRUE(quitting());
    // The closed windows are still waiting for their deferred deletion; the count reaches 0 once
    // that has run.
    flushDeletes();
    EXPECT_EQ(WindowList::instance().count(), 0);
}

TEST_F(StartupTest, EachQuitRequestWritesThePreferencesEvenWhenTheQuitStops)
{
    class Refuses : public BaseWindow {
    public:
        Refuses() : BaseWindow(nullptr) {}
        // Ignoring the close event makes Qt keep the window open, and that stops the quit.
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    start();
    Refuses stubborn;
    stubborn.show();
    EXPECT_FALSE(requestQuit());
    EXPECT_TRUE(QFile::exists(Utilities::prefsFilePath()));
    EXPECT_FALSE(quitting());
    // Without this removal the file left by the first request would satisfy the last check,
    // whether or not the second request wrote it.
    QFile::remove(Utilities::prefsFilePath());
    EXPECT_FALSE(requestQuit());
    EXPECT_TRUE(QFile::exists(Utilities::prefsFilePath()));
}

TEST_F(StartupTest, ClosingTheLastWindowQuitsAndWritesThePreferences)
{
    start();
    ModelTable::instance().close();
    EXPECT_TRUE(QFile::exists(Utilities::prefsFilePath()));
    EXPECT_TRUE(quitting());
    flushDeletes();
    EXPECT_EQ(WindowList::instance().count(), 0);
}

TEST_F(StartupTest, ClosingTheLastWindowAfterTheModelWindowWentQuits)
{
    start();
    auto* other = new Plain;
    other->show();
    delete &ModelTable::instance();
    // Deleting the model window while another window is open must not count as quitting.
    ASSERT_FALSE(quitting());
    other->close();
    // Qt reports the last window's closing only while its event loop runs.
    emit qGuiApp->lastWindowClosed();
    EXPECT_TRUE(quitting());
    EXPECT_EQ(Utilities::findModelWindow(), nullptr) << "no model window is made just to write the preferences";
    delete other;
}
