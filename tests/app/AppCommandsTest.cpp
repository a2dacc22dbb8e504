/*
 * Runs the application's menu commands end to end, with scripted dialogs in the user's place and
 * fake data windows that write their calls to a log. A test usually calls start(), queues the
 * answers a command will ask for, triggers the menu item, and then compares the messages, the call
 * log and the state of the model window. Answers must be queued before the command, because the
 * dialogs take them while it runs. The logs keep growing until cleared, so tests clear them after
 * their set-up to see only what the command itself did.
 */
#include "app/AppFixture.h"

#include "app/HelpEngine.h"
#include "app/PrefsWindow.h"

#include "common/Menus.h"
#include "modelwindow/ModelTable.h"
#include "platform/LongWork.h"
#include "platform/PageSetup.h"
#include "platform/TextLines.h"
#include "platform/UniHelpViewer.h"
#include "platform/UnixButton.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTest>

#include <sys/stat.h>

#include <chrono>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// A small model with one body. Tests recognise it by a body ubound of 1 and a left edge of 0. This
// block and the two below each end in a line break, so they can be joined in any combination to
// make a mixed file.
const QByteArray modelLines
    = "LeftEdge,0\nRightEdge,100\nBottom,100\nBody,1,2,3,3,5,6,7\nX,0,Z,0\nX,1,Z,0\nX,1,Z,-1\n";
const QByteArray gravityLines = "NumberMeasurements,1\nGravity,10,0,1.5\n";
const QByteArray magneticLines = "Magnetic,10,0,1,2,3\n";

// A bare window that carries one of the menu bars. Shown, it is a second open window, so that a
// command can come from somewhere other than the model window, or the model window is not the last
// one open.
class Other : public BaseWindow {
public:
    explicit Other(MenuBarModel* bar) : BaseWindow(bar) {}
};

class AppCommandsTest : public AppFixture {
protected:
    // Goes through the menu's action instead of calling the handler, so the routing is tested as
    // well. Triggering a disabled QAction does nothing, which is why tests of disabled items call
    // the handler directly.
    void choose(const char* item) { Menu::instance().item(item)->action()->trigger(); }
    // The page Help > Updates shows when no address is configured, in the application's help folder.
    QString writeReleaseNotes()
    {
        QDir(appFolder.path()).mkpath("Help");
        const QString notes = appFolder.filePath("Help/ReleaseNotes.htm");
        QFile file(notes);
        // An ASSERT needs a function that returns void, so a failure is only recorded here and the
        // path is returned all the same. The file is flushed and closed when it goes out of scope.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("<html></html>") > 0);
        return notes;
    }
    void openThrough(const QString& path)
    {
        // With no answer queued the dialog counts as cancelled, so the path has to be in place
        // before the command runs.
        dialogs.openAnswers.push_back(path);
        choose("FileOpenModel");
    }
};

} // namespace

TEST_F(AppCommandsTest, OpenRoutesAFileToTheReadersByItsContent)
{
    const QString noData
        = "No model, gravity or magnetic data were found in this file: \"" + files.filePath("f.txt") + '"';
    struct Case {
        const char* what;
        QByteArray content;
        bool readsModel;
        QStringList calls;
        QStringList messages;
    };
    // Each kind of data found in the file goes to its own reader, gravity before magnetics. For
    // gravity and magnetics without a model, the title stays "Model Table", the ubound stays 0 and
    // the log holds four calls, a start and an OpenData for each window. Section edges without a
    // body do not count as a model, so that file ends in the message, as does one with another
    // program's records.
    const Case cases[] = {
        {"model", modelLines, true, {}, {}},
        {"model and gravity", modelLines + gravityLines, true, {"gravity.start", "gravity.OpenData f.txt"}, {}},
        {"model, gravity and magnetics", modelLines + gravityLines + magneticLines, true,
            {"gravity.start", "gravity.OpenData f.txt", "magnetic.start", "magnetic.OpenData f.txt"}, {}},
        {"gravity and magnetics without a model", gravityLines + magneticLines, false,
            {"gravity.start", "gravity.OpenData f.txt", "magnetic.start", "magnetic.OpenData f.txt"}, {}},
        {"magnetics alone", magneticLines, false, {"magnetic.start", "magnetic.OpenData f.txt"}, {}},
        {"model without a body", "LeftEdge,0\nRightEdge,100\nBottom,100\n", false, {}, {noData}},
        {"another program's layers", "Layer,1,2,3,4\nGeophoneSpacing,1\nNumberGeophones,2\nShotOffset,0\n", false, {},
            {noData}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh application, and the end of the loop takes it down again. A data
        // window left over from an earlier case would receive the data without a new "start"
        // entry, and the expected logs would no longer match.
        start();
        callLog().clear();
        dialogs.calls.clear();
        openThrough(writeFile("f.txt", c.content));
        ModelTable& model = ModelTable::instance();
        EXPECT_EQ(model.titleText(), c.readsModel ? "f.txt" : "Model Table") << c.what;
        EXPECT_EQ(model.document().bodies().ubound(), c.readsModel ? 1 : 0) << c.what;
        EXPECT_EQ(callLog(), c.calls) << c.what;
        EXPECT_EQ(dialogs.messages(), c.messages) << c.what;
        deleteAllWindows();
        _Shutdown();
    }
}

// A model the program saved opens again through File > Open, also one without bodies, in
// either way of giving the field.
TEST_F(AppCommandsTest, EveryModelTheProgramSavesOpensThroughFileOpen)
{
    start();
    ModelTable& model = ModelTable::instance();
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "intensity, inclination and declination" : "latitude");
        AmbientField field = model.document().field();
        field.useMagDecInc = direct;
        model.document().setField(field);
        SectionEdges edges = model.document().edges();
        edges.leftEdge = -250;
        model.document().setEdges(edges);
        const QString path = files.filePath(direct ? "direct.txt" : "latitude.txt");
        ASSERT_TRUE(model.SaveModel(path));
        // Changes the document after saving, so that reading is what brings the values back: the
        // left edge goes from the saved -250 to 0 and the title to its default. Finding -250 and
        // the file's name below shows that the file was read and not that the old state was still
        // there.
        edges.leftEdge = 0;
        model.document().setEdges(edges);
        model.setTitleText("Model Table");
        dialogs.calls.clear();
        openThrough(path);
        // A file with nothing but three edges is refused as holding no data, yet a saved model
        // without bodies must open without a message. The reading has to keep telling these two
        // apart.
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(model.titleText(), QFileInfo(path).fileName());
        EXPECT_EQ(model.document().edges().leftEdge, -250);
        EXPECT_EQ(model.document().bodies().ubound(), 0);
    }
}

TEST_F(AppCommandsTest, OpenOffersTextFilesAndReportsUnreadableOnes)
{
    start();
    openThrough(files.filePath("missing.txt"));
    // An ASSERT, because the next line reads calls[0], which needs at least one recorded call.
    ASSERT_EQ(dialogs.count("openFile"), 1);
    EXPECT_TRUE(dialogs.calls[0].text.startsWith("text/plain ("));
    EXPECT_EQ(dialogs.messages(),
        QStringList({"Error reading this file: \"" + files.filePath("missing.txt") + "\" (No such file)"}));
}

TEST_F(AppCommandsTest, CancellingTheOpenDialogMakesNoModelWindow)
{
    start();
    delete &ModelTable::instance();
    ASSERT_EQ(WindowList::instance().count(), 0);
    choose("FileOpenModel");
    EXPECT_EQ(dialogs.count("openFile"), 1);
    // Counts windows instead of asking ModelTable::instance(), which would itself make the window
    // whose absence is tested.
    EXPECT_EQ(WindowList::instance().count(), 0);
}

TEST_F(AppCommandsTest, OpenMakesAModelWindowWhenNoneIsLeft)
{
    start();
    delete &ModelTable::instance();
    // The file holds gravity data only, and still a model window has to be made, since the gravity
    // window is reached through it.
    openThrough(writeFile("f.txt", gravityLines));
    ModelTable* model = Utilities::findModelWindow();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(callLog(), QStringList({"gravity.start", "gravity.OpenData f.txt"}));
}

TEST_F(AppCommandsTest, DataGoesIntoAnExistingHiddenDataWindowWithoutShowingIt)
{
    start();
    ModelTable& model = ModelTable::instance();
    model.OpenDataWindow();
    // The gravity window was just opened, so this switches it off: it is hidden but still exists.
    // The log is cleared afterwards so that the "gravity.start" of the set-up is not counted; the
    // command must then log OpenData alone.
    choose("ViewGravity");
    ASSERT_FALSE(ViewGravity()->checked());
    ASSERT_FALSE(model.gravityWindow()->window()->isVisible());
    callLog().clear();
    openThrough(writeFile("f.txt", gravityLines));
    EXPECT_EQ(callLog(), QStringList({"gravity.OpenData f.txt"}));
    EXPECT_FALSE(model.gravityWindow()->window()->isVisible());
}

TEST_F(AppCommandsTest, AGravityWindowThatCannotOpenIsReported)
{
    start();
    // Takes away the hook that supplies data windows, so opening one fails. That has to end in a
    // message and a null gravityWindow().
    neighbours().newDataWindow = nullptr;
    openThrough(writeFile("f.txt", gravityLines));
    EXPECT_EQ(dialogs.messages(), QStringList({"Error in opening Gravity Data Window"}));
    EXPECT_EQ(ModelTable::instance().gravityWindow(), nullptr);
}

TEST_F(AppCommandsTest, TheOpenShortcutOfTheModelWindowReachesTheApplication)
{
    start();
    ModelTable& model = ModelTable::instance();
    model.activateWindow();
    // Qt delivers shortcuts only in the active window, and activation may take a while, so the key
    // is pressed only once the window is known to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&model));
    dialogs.openAnswers.push_back(writeFile("f.txt", modelLines));
    QTest::keyClick(&model, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(model.titleText(), "f.txt");
}

// The commands are given while a second window is shown, and have to find the model window, flip
// its flag, and keep the menu mark and the data window's visibility in step with it.
TEST_F(AppCommandsTest, ViewCommandsFromAnotherWindowFlipTheFlagAndRecomputeMagnetics)
{
    start();
    ModelTable& model = ModelTable::instance();
    model.OpenMagWindow();
    model.OpenDataWindow();
    Other section(&Menu::instance());
    section.show();
    callLog().clear();

    choose("ViewMagnetics");
    EXPECT_TRUE(model.document().view().useInduced);
    EXPECT_TRUE(ViewMagnetics()->checked());
    EXPECT_TRUE(model.magneticWindow()->window()->isVisible());
    // Every magnetic value computed anew, then the overhead marks set again, gravity first.
    EXPECT_EQ(callLog(), QStringList({"magnetic.recompute", "magnetic.everything", "gravity.recompute", "magnetic.recompute"}));

    choose("ViewMagnetics");
    EXPECT_FALSE(model.document().view().useInduced);
    EXPECT_FALSE(ViewMagnetics()->checked());
    EXPECT_FALSE(model.magneticWindow()->window()->isVisible());

    choose("ViewRemanentMag");
    EXPECT_TRUE(ViewRemanentMag()->checked());
    // One full computation for each of the three magnetic commands so far: induced on, induced off
    // and remanent on.
    EXPECT_EQ(callLog().count("magnetic.everything"), 3);
    // The length of the log before View > Gravity; an equal length afterwards shows that hiding
    // the gravity window called no data window.
    const qsizetype told = callLog().size();

    choose("ViewGravity");
    EXPECT_FALSE(model.document().view().useGravity);
    EXPECT_FALSE(ViewGravity()->checked());
    EXPECT_FALSE(model.gravityWindow()->window()->isVisible());
    EXPECT_EQ(callLog().size(), told) << "View > Gravity recomputes nothing";
}

namespace {

// A magnetic window whose recomputation of every station the user cancels at its first step.
class CancelledMagnetic : public FakeDataWindow {
public:
    CancelledMagnetic() : FakeDataWindow("magnetic") {}
    void recompute() override
    {
        FakeDataWindow::recompute();
        LongWork::step(1, 2);
    }
};

} // namespace

TEST_F(AppCommandsTest, AViewCommandOrAPreferenceWhoseRecomputationIsCancelledChangesNothing)
{
    start();
    ModelTable& model = ModelTable::instance();
    CancelledMagnetic magnetic;
    model.linkMagneticWindow(&magnetic);
    // With no delay the progress dialog comes up at the first step, where the scripted answer can
    // cancel it. The delays are shared by the whole program, so the old ones are kept and put back
    // at the end.
    const LongWork::Delays delays = LongWork::setDelays({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    Other section(&Menu::instance());
    section.show();
    callLog().clear();
    dialogs.progressAnswers.push_back([](int64_t, int64_t) { return false; });
    const bool induced = model.document().view().useInduced;
    choose("ViewMagnetics");
    // The log shows the cancelled computation and then one more recompute, after which the flag
    // and the menu mark must both equal the value read before the command.
    EXPECT_EQ(callLog(), QStringList({"magnetic.recompute", "magnetic.everything", "magnetic.recompute"}));
    EXPECT_EQ(model.document().view().useInduced, induced);
    EXPECT_EQ(ViewMagnetics()->checked(), induced);

    // Entered by latitude again, the field would be the latitude's: cancelled, it stays as
    // it was entered.
    setField(model.document(), &AmbientField::useMagDecInc, true);
    // Sets an inclination and an intensity that can be recognised afterwards. If the cancelled
    // preference had switched the field to latitude, these entered numbers would be lost.
    setField(model.document(), &AmbientField::MagInclination, 0.5);
    setField(model.document(), &AmbientField::MagIntensity, 41000);
    model.setMagView();
    callLog().clear();
    dialogs.progressAnswers.push_back([](int64_t, int64_t) { return false; });
    App::instance().showPreferences = [] { PrefsWindow::showPreferences(App::instance().settings); };
    App::instance()._EditPreferences_Action();
    PrefsWindow& prefs = *PrefsWindow::existing();
    QTest::mouseClick(prefs.MagFieldPrefButton(), Qt::LeftButton);
    QTest::mouseClick(prefs.OKButton(), Qt::LeftButton);
    EXPECT_EQ(callLog(), QStringList({"magnetic.recompute", "magnetic.everything", "magnetic.recompute"}));
    EXPECT_TRUE(model.document().field().useMagDecInc);
    EXPECT_EQ(model.document().field().MagInclination, 0.5);
    EXPECT_EQ(model.document().field().MagIntensity, 41000);
    // One question for each of the two cancelled commands. The second recompute in each log asks
    // nothing.
    EXPECT_EQ(dialogs.count("progress"), 2);
    LongWork::setDelays(delays);
    // The linked window is a local of this test and the model window lives on, so the link has to
    // be cut before the function ends. For the same reason the checks above are EXPECTs: a failed
    // ASSERT would return early and leave a dangling pointer.
    model.linkMagneticWindow(nullptr);
}

TEST_F(AppCommandsTest, ViewCommandsNeedAModelWindow)
{
    start();
    delete &ModelTable::instance();
    bool before = ViewGravity()->checked();
    // Called directly because the return value matters: the command reports true even without a
    // model window, while the menu mark stays as it was.
    EXPECT_TRUE(App::instance()._ViewGravity_Action());
    EXPECT_EQ(ViewGravity()->checked(), before);
    EXPECT_EQ(App::instance().FindModelWindow(), nullptr);
}

TEST_F(AppCommandsTest, PageSetupKeepsTheLastConfirmedSetup)
{
    start();
    EXPECT_TRUE(App::instance().PageSettings.isEmpty());
    dialogs.pageSetupAnswers.push_back([](QPrinter& p) {
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    choose("FilePageSetup");
    QString confirmed = App::instance().PageSettings;
    EXPECT_TRUE(confirmed.contains("orientation=landscape"));
    // The script changes the printer to portrait and then returns false for Cancel. The stored
    // settings must still be the confirmed landscape ones, so a change made before cancelling may
    // not get through.
    dialogs.pageSetupAnswers.push_back([](QPrinter& p) {
        p.setPageOrientation(QPageLayout::Portrait);
        return false;
    });
    choose("FilePageSetup");
    EXPECT_EQ(App::instance().PageSettings, confirmed);
}

TEST_F(AppCommandsTest, GuideIsEnabledOnlyWithAHelpFolderBesideOrAbove)
{
    QDir app(appFolder.path());
    app.mkpath("bin");
    start();
    App::instance().applicationFolder = app.filePath("bin");
    // Chosen only because running a command brings the menus up to date, and with them the state
    // of Help > Guide. At this point neither bin nor the folder above it holds a Help folder.
    choose("ViewMagnetics");
    EXPECT_FALSE(HelpGuide()->enabled());
    app.mkpath("Help");
    choose("ViewMagnetics");
    EXPECT_TRUE(HelpGuide()->enabled()) << "one level up";
    EXPECT_TRUE(FileOpenModel()->enabled());
    EXPECT_TRUE(ViewRemanentMag()->enabled());
    EXPECT_TRUE(Menu::instance().item("FilePageSetup")->enabled());
    EXPECT_TRUE(Menu::instance().item("HelpUpdatesweb")->enabled());
}

TEST_F(AppCommandsTest, GuideShowsTheStartPageOrSaysTheFilesAreMissing)
{
    start();
    MenuRouter::instance().updateMenus();
    EXPECT_FALSE(HelpGuide()->enabled());
    // The menu item is disabled here, so triggering it would do nothing; the handler is called
    // directly to reach its message.
    EXPECT_TRUE(App::instance()._HelpGuide_Action());
    EXPECT_EQ(dialogs.messages(), QStringList({"Help files not found in help folder with Veltrano"}));
    EXPECT_TRUE(dialogs.openedUrls.empty());

    QDir(appFolder.path()).mkpath("Help/002-Veltrano");
    QString page = appFolder.filePath("Help/002-Veltrano/001-Introduction.htm");
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>Start</body></html>");
    f.close();
    // Puts in an engine made now that the page has been written and closed, so that the command
    // below has a page to find.
    UniHelpGlobals::UniHelp = std::make_unique<HelpEngine>(appFolder.path());
    MenuRouter::instance().updateMenus();
    choose("HelpGuide");
    UniHelpViewer* viewer = UniHelpViewer::existing();
    ASSERT_NE(viewer, nullptr) << "the guide opens in our own viewer";
    // Compares canonical paths, because the temporary folder may be reached through a symbolic
    // link and the same file could then have two spellings.
    EXPECT_EQ(QFileInfo(viewer->currentPage()).canonicalFilePath(), QFileInfo(page).canonicalFilePath());
    EXPECT_TRUE(dialogs.openedUrls.empty());
    // Still the one message from the first half; showing the page added none.
    EXPECT_EQ(dialogs.messages().size(), 1);
    delete viewer;
}

TEST_F(AppCommandsTest, UpdatesOpensTheReleaseNotesOfTheHelpFolder)
{
    writeReleaseNotes();
    start();
    choose("HelpUpdatesweb");
    ASSERT_EQ(dialogs.openedUrls.size(), 1u);
    EXPECT_EQ(dialogs.openedUrls[0], QUrl::fromLocalFile(appFolder.filePath("Help/ReleaseNotes.htm")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A page that cannot be shown is said so, with the page named: without a program to show it,
// without the file, without a help folder at all.
TEST_F(AppCommandsTest, UpdatesSaysWhenThePageCannotBeOpened)
{
    const QString notes = writeReleaseNotes();
    start();
    // The opening is still attempted and recorded, but reported as failed, so the message appears
    // and openedUrls holds one entry.
    dialogs.openUrlSucceeds = false;
    choose("HelpUpdatesweb");
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The page about updates could not be opened: \"" + notes + "\" (No program to show it was found)"}));
    EXPECT_EQ(dialogs.openedUrls.size(), 1u);

    // Clears the recorded calls but not openedUrls, so the count of 1 further down is still the
    // first attempt. A second entry would mean the missing file had been passed on.
    dialogs.calls.clear();
    ASSERT_TRUE(QFile::remove(notes));
    dialogs.openUrlSucceeds = true;
    choose("HelpUpdatesweb");
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The page about updates could not be opened: \"" + notes + "\" (No such file)"}));
    EXPECT_EQ(dialogs.openedUrls.size(), 1u) << "no launcher is asked for a file that is not there";

    dialogs.calls.clear();
    ASSERT_TRUE(QDir(appFolder.filePath("Help")).removeRecursively());
    choose("HelpUpdatesweb");
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The page about updates could not be found: there is no help folder with Veltrano"}));
}

TEST_F(AppCommandsTest, WindowModelShowsTheHiddenModelWindowOrMakesOne)
{
    start();
    ModelTable& model = ModelTable::instance();
    // Keeps the model window from being the last one open. Its close then only hides it, and the
    // command has a window to bring back.
    Other data(&MenuData::instance());
    data.show();
    model.close();
    ASSERT_FALSE(model.isVisible()) << "another window is open, so the model window only hides";
    ASSERT_EQ(Utilities::findModelWindow(), &model);
    choose("WindowModel");
    EXPECT_TRUE(model.isVisible());

    // Now the window is really gone, not just hidden, so the same command has to take its other
    // path and make a new one.
    delete &model;
    choose("WindowModel");
    ASSERT_NE(Utilities::findModelWindow(), nullptr);
    EXPECT_TRUE(Utilities::findModelWindow()->isVisible());
}

TEST_F(AppCommandsTest, AboutAndPreferencesRunTheirDialogs)
{
    start();
    QStringList shown;
    App::instance().showAbout = [&] { shown << "about"; };
    App::instance().showPreferences = [&] { shown << "prefs"; };
    choose("AppleSorrelbyII");
    Menu::instance().item("EditPreferences")->action()->trigger();
    EXPECT_EQ(shown, QStringList({"about", "prefs"}));
    // Returns false, unlike View > Gravity, which reports true even when it has nothing to act on.
    EXPECT_FALSE(App::instance()._UntitledMenu0_Action());
}

TEST_F(AppCommandsTest, DataWindowsBarReachesTheApplicationsCommands)
{
    start();
    Other data(&MenuData::instance());
    data.show();
    dialogs.openAnswers.push_back(writeFile("f.txt", modelLines));
    // Uses the data windows' own bar; choose() would trigger the item of the same name on the main
    // bar.
    MenuData::instance().item("FileOpenModel")->action()->trigger();
    EXPECT_EQ(ModelTable::instance().titleText(), "f.txt");
    MenuRouter::instance().updateMenus();
    EXPECT_TRUE(MenuData::instance().item("FileOpenModel")->enabled());
    EXPECT_TRUE(MenuData::instance().item("FileImport")->enabled());
    EXPECT_FALSE(MenuData::instance().item("FileSaveModel")->enabled());
}

TEST_F(AppCommandsTest, TheFirstPrintAsksForAPageSetupAndLaterOnesReuseIt)
{
    start();
    QPrinter printer;
    // No answer is queued, so the page setup counts as cancelled: the print is refused and nothing
    // is stored, which makes the next call ask again.
    EXPECT_FALSE(App::instance().preparePrinter(printer, nullptr)) << "cancelled";
    EXPECT_TRUE(App::instance().PageSettings.isEmpty());
    dialogs.pageSetupAnswers.push_back([](QPrinter& p) {
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    EXPECT_TRUE(App::instance().preparePrinter(printer, nullptr));
    EXPECT_FALSE(App::instance().PageSettings.isEmpty());
    // A new printer that has seen no dialog, so its landscape orientation can only come from the
    // stored settings.
    QPrinter second;
    EXPECT_TRUE(App::instance().preparePrinter(second, nullptr));
    EXPECT_EQ(second.pageLayout().orientation(), QPageLayout::Landscape);
    // The cancelled first call and the confirmed second one make two; the third adds none.
    EXPECT_EQ(dialogs.count("pageSetup"), 2) << "the second print does not ask again";
}

TEST(HelpFolder, IsFoundBesideAboveOrWhereAnInstallationPutsIt)
{
    // Folders are relative to a root whose bin folder stands for the application's own. From there
    // the three places are beside the program, one level up, and share/veltrano one level up. A
    // null folder makes none, and an empty string is expected back.
    struct Case {
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"bin/Help", "bin/Help"},
        {"Help", "Help"},
        {"share/veltrano/Help", "share/veltrano/Help"},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A new root for each case, so that a folder made for an earlier one cannot be found by a
        // later one.
        QTemporaryDir root;
        QDir(root.path()).mkpath("bin");
        if (c.folder)
            QDir(root.path()).mkpath(c.folder);
        QString found = existingHelpFolder(root.filePath("bin"));
        // The expected path is cleaned, so the result must not contain parts such as "bin/..".
        EXPECT_EQ(found, c.expected ? QDir::cleanPath(root.filePath(c.expected)) : QString()) << (c.folder ? c.folder : "none");
    }
}

// File > Open of a model over unsaved changes asks first, as closing does: Save, Don't Save or
// Cancel; a failed or cancelled save asks again; only a save or Don't Save lets the file in.
TEST_F(AppCommandsTest, OpeningAModelOverUnsavedChangesAsksFirst)
{
    struct Case {
        const char* what;
        std::vector<DialogButton> answers;
        std::vector<QString> saveAs; // where the save goes; empty for a cancelled save dialog
        bool opened;
        int messages;
    };
    const QString saved = files.filePath("saved.txt");
    // Every queued answer must be used up, so a case with two answers expects the question twice.
    // In the last case the save goes to a folder, which cannot be written as a file: that gives
    // one message, then the question again, then Cancel. A cancelled save dialog also leads back
    // to the question, but without a message.
    const Case cases[] = {
        {"cancel", {DialogButton::Cancel}, {}, false, 0},
        {"don't save", {DialogButton::Alternate}, {}, true, 0},
        {"save", {DialogButton::Action}, {saved}, true, 0},
        {"a cancelled save, then cancel", {DialogButton::Action, DialogButton::Cancel}, {QString()}, false, 0},
        {"a failed save, then cancel", {DialogButton::Action, DialogButton::Cancel}, {files.path()}, false, 1},
    };
    start();
    ModelTable& m = ModelTable::instance();
    m.show();
    const QString other = writeFile("other.txt", modelLines);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets up the unsaved model anew for each case, because a case that lets the file in
        // replaces it. Title and left edge tell the two apart afterwards: "mine.txt" with -20 if
        // the model was kept, "other.txt" with 0 if it was replaced.
        m.setTitleText("mine.txt");
        SectionEdges edges = m.document().edges();
        edges.leftEdge = -20;
        m.document().setEdges(edges);
        m.document().restoreSavedState(true);
        m.setWindowModified(true);
        // Removes what an earlier case saved, so that the file's existence below speaks for this
        // case alone.
        QFile::remove(saved);
        dialogs.calls.clear();
        dialogs.buttonAnswers.assign(c.answers.begin(), c.answers.end());
        dialogs.saveAnswers.assign(c.saveAs.begin(), c.saveAs.end());
        openThrough(other);
        EXPECT_EQ(dialogs.count("threeButtons"), static_cast<int>(c.answers.size()));
        EXPECT_EQ(dialogs.messages().size(), c.messages);
        EXPECT_EQ(m.titleText(), c.opened ? "other.txt" : "mine.txt");
        EXPECT_EQ(m.document().edges().leftEdge, c.opened ? 0 : -20);
        EXPECT_EQ(m.document().changed(), !c.opened);
        // True for the plain save only: its single target is this file, while the other saves go
        // to an empty name or to a folder.
        EXPECT_EQ(QFileInfo::exists(saved), c.saveAs.size() == 1 && c.saveAs[0] == saved);
    }
    m.markSaved();
    m.setTitleText("mine.txt");
    dialogs.calls.clear();
    openThrough(other);
    EXPECT_EQ(dialogs.count("threeButtons"), 0) << "an unchanged model is replaced without asking";
    EXPECT_EQ(m.titleText(), "other.txt");
}

// What is not a regular file, or is far too large for a model, is refused at once with a
// message: a device never ends, a pipe may never deliver.
TEST_F(AppCommandsTest, OnlyRegularFilesOfASaneSizeAreRead)
{
    start();
    const QString fifo = files.filePath("pipe.txt");
    // Opening a pipe for reading blocks until something writes to it, and nothing here does. Such
    // a file therefore has to be refused before it is opened, or the test would hang.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString huge = files.filePath("huge.txt");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file begins with a valid model, so only its size, one byte over the limit, can be
        // the reason for refusing it.
        f.write(modelLines);
        ASSERT_TRUE(f.resize(largestTextFile + 1)); // sparse: no disk is used
    }
    for (const QString& path : {QStringLiteral("/dev/zero"), fifo, huge}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.calls.clear();
        openThrough(path);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(ModelTable::instance().document().bodies().ubound(), 0);
        // The same path arrives by the other route, as a document handed to the application. The
        // calls are not cleared in between, so the second message joins the first and the two can
        // be compared.
        App::instance().Event_OpenDocument(path);
        ASSERT_EQ(dialogs.messages().size(), 2);
        EXPECT_EQ(dialogs.messages().back(), dialogs.messages().front()) << "a document is read as File > Open reads it";
    }
}

// The Open dialog offers the text files first and every file second, since a file is read by
// its content, whatever its name.
TEST_F(AppCommandsTest, TheOpenDialogAlsoOffersAllFiles)
{
    start();
    const QString path = writeFile("model.dat", modelLines);
    openThrough(path);
    ASSERT_EQ(dialogs.count("openFile"), 1);
    QString filter;
    for (const auto& call : dialogs.calls)
        if (call.kind == "openFile")
            filter = call.text;
    // Qt separates the filters of a file dialog with two semicolons, so the parts come out in the
    // order in which they are offered.
    const QStringList filters = filter.split(";;");
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith("text/plain (*."));
    EXPECT_EQ(filters[1], "All files (*)");
    EXPECT_EQ(ModelTable::instance().titleText(), "model.dat");
}
