// The model window's closing paths with the save prompt, its menu bindings and update, and activation.
#include "modelwindow/DocumentFixture.h"

#include "common/Menus.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/MenuItem.h"
#include "platform/MenuRouter.h"
#include "platform/UniHelpViewer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Drives a model window through closing, quitting, menu commands and activation, and checks what
// the user would be asked and what state is left. The fixture shows the window, and its quit
// handler only counts requests, so a test can see that the program would have ended. A test first
// sets up the document and any other open windows and queues its dialog answers, because the close
// uses them up in order as it runs. It then reads the recorded dialog calls, the quit count and
// the document's changed flag. Menu tests go through the shared menu and router, so whatever they
// register there has to be taken out again.
const QString prompt = QStringLiteral("Do you want to save changes to the model before closing?");

// The base fixture supplies the window `m` and the recorded `dialogs`; this class adds what a
// closing test needs to tell hidden, refused and quit apart.
class ModelTableCloseTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        // Has to run first, since the lines below already use `m`.
        DocumentFixture::SetUp();
        m->show();
        alive = m;
        // Replaces the real quit, so closing the last window bumps a counter and reports success.
        // A test that needs the real one passes an empty handler.
        setQuitHandler([this] {
            ++quits;
            return true;
        });
    }
    // Leaves one body in the document and the unsaved state set. The flag is set explicitly
    // through `restoreSavedState(true)`, so the tests do not rely on adding a body to set it.
    void makeChanges()
    {
        m->document().addBody(makeBody("edited", 1, 0, 0, 0, 0, {{1, -1}, {2, -1}, {2, -2}}));
        m->document().restoreSavedState(true);
        m->setWindowModified(true);
    }
    // False covers two outcomes, a cancelled close and a window that was only hidden, so callers
    // also check `isVisible()`.
    bool closeModel() { return m->close(); }

    // A QPointer turns null when its object is destroyed, so it can be tested even after a close
    // that deletes the window.
    QPointer<ModelTable> alive;
    int quits = 0;
};

// A bare window that stands for any other open window of the program.
class Other : public BaseWindow {
public:
    Other() : BaseWindow(nullptr) {}
};

} // namespace

TEST_F(ModelTableCloseTest, WithAnotherWindowOpenClosingOnlyHides)
{
    makeChanges();
    Other other;
    other.show();
    // The close event is refused although the window disappears: hiding replaces closing, and the
    // document stays in memory with its changes.
    EXPECT_FALSE(closeModel());
    EXPECT_TRUE(alive);
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(dialogs.count("threeButtons"), 0) << "no prompt, even with changes";
    EXPECT_TRUE(m->document().changed());
    EXPECT_EQ(quits, 0);
}

TEST_F(ModelTableCloseTest, TheLastWindowQuitsWithoutAPromptWhenNothingChanged)
{
    Other hiddenOne; // listed but not shown: it does not keep the program going
    EXPECT_TRUE(closeModel());
    EXPECT_EQ(dialogs.count("threeButtons"), 0);
    EXPECT_EQ(quits, 1);
}

TEST_F(ModelTableCloseTest, TheHelpViewerDoesNotCountAsAnotherWindow)
{
    UniHelpViewer help{HelpViewerSettings{}};
    // Visible, unlike the hidden window in the test above, and still the close goes on to the
    // prompt and the quit instead of hiding.
    help.show();
    makeChanges();
    dialogs.buttonAnswers = {DialogButton::Alternate};
    EXPECT_TRUE(closeModel());
    EXPECT_EQ(dialogs.calls.front().text, prompt);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(m->document().changed()) << "cleared before the quit, so the quit asks nothing again";
}

TEST_F(ModelTableCloseTest, SaveWithACancelledFileDialogAsksAgain)
{
    makeChanges();
    // Action chooses to save. No file answer is queued, so the file dialog counts as cancelled and
    // the prompt returns, where Cancel ends the close.
    dialogs.buttonAnswers = {DialogButton::Action, DialogButton::Cancel};
    EXPECT_FALSE(closeModel());
    EXPECT_EQ(dialogs.count("threeButtons"), 2);
    ASSERT_EQ(dialogs.count("saveFile"), 1);
    // The calls run prompt, file dialog, prompt, so index 1 is the file dialog.
    EXPECT_EQ(dialogs.calls[1].text, "myPemberline");
    EXPECT_TRUE(alive);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->document().changed());
    EXPECT_EQ(quits, 0);
}

TEST_F(ModelTableCloseTest, AFailedSaveBringsThePromptBackAndASavedOneGoesOn)
{
    makeChanges();
    dialogs.buttonAnswers = {DialogButton::Action, DialogButton::Action};
    // The first path lies in a folder that does not exist, so opening it fails and the prompt uses
    // its second answer; the second path can be written.
    dialogs.saveAnswers = {dir.filePath("no such folder/m.txt"), dir.filePath("m.txt")};
    EXPECT_TRUE(closeModel());
    EXPECT_EQ(dialogs.count("threeButtons"), 2);
    EXPECT_EQ(dialogs.messages(),
        QStringList({"Trouble saving this file: \"" + dir.filePath("no such folder/m.txt") + "\" (No such file or directory)"}));
    EXPECT_TRUE(readBytes(dir.filePath("m.txt")).contains("Body,edited,"));
    EXPECT_FALSE(m->document().changed());
    EXPECT_EQ(quits, 1);
}

TEST_F(ModelTableCloseTest, CancelQuitKeepsTheWindowAndItsChanges)
{
    setQuitHandler({}); // the real quit: every window is asked to close
    Other other;
    other.show();
    makeChanges();
    dialogs.buttonAnswers = {DialogButton::Cancel};
    // The one Cancel stops the whole quit, not just this window's close.
    EXPECT_FALSE(requestQuit());
    EXPECT_EQ(dialogs.count("threeButtons"), 1) << "quitting never only hides the model window";
    EXPECT_TRUE(alive);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->document().changed());
    EXPECT_EQ(m->document().bodies().ubound(), 1);
}

TEST_F(ModelTableCloseTest, QuittingWithDontSaveClosesWithoutAskingAgain)
{
    makeChanges();
    dialogs.buttonAnswers = {DialogButton::Alternate};
    // Called directly with true, as during a quit. False means the close is not cancelled, so the
    // quit may go on.
    EXPECT_FALSE(m->Event_CancelClose(true));
    EXPECT_EQ(quits, 0) << "a quit in progress is not asked for again";
    EXPECT_EQ(dialogs.count("threeButtons"), 1);
}

TEST_F(ModelTableCloseTest, TheModelWindowAnswersSixteenCommands)
{
    const char* const bound[] = {"Unitsmetersm", "Unitskilometers", "FileSaveModel", "FileOpenModel", "FilePrint",
        "EditCopyModel", "WindowData", "WindowSection", "ViewGravity", "Unitsgpcc", "Unitskgpm3",
        "WindowMagneticData", "ViewMagnetics", "ViewRemanentMag", "Unitscgs", "Unitsmks"};
    for (const char* name : bound)
        EXPECT_TRUE(m->menuHandlers().has(name)) << name;
    for (const char* name : {"FilePageSetup", "FileQuit", "EditPreferences", "WindowModel", "HelpGuide", "EditCopy"})
        EXPECT_FALSE(m->menuHandlers().has(name)) << name;
    // Bound does not mean handled: the handler exists, but returning false passes the command on.
    EXPECT_FALSE(m->_FileOpenModel_Action()) << "File > Open is the application's";
}

TEST_F(ModelTableCloseTest, UnitViewAndWindowCommandsReachTheModelWindowBeforeTheApplication)
{
    // The application answers the same View items; the front model window's handler
    // must take them first, or a toggle would run twice and change nothing.
    MenuHandlers application;
    int applicationRuns = 0;
    for (const char* name : {"ViewGravity", "ViewMagnetics", "ViewRemanentMag"})
        application.bind(name, [&applicationRuns] {
            ++applicationRuns;
            return true;
        });
    // The router is shared and keeps pointers to these locals, so the last line of the test must
    // unregister them before they go out of scope.
    MenuRouter::instance().setApplication(nullptr, &application, {});
    auto choose = [](const char* name) { return MenuRouter::instance().dispatch(*Menu::instance().item(name)); };

    EXPECT_TRUE(choose("Unitskilometers"));
    EXPECT_EQ(m->document().units().distanceUnit, 1000);
    EXPECT_TRUE(choose("Unitskgpm3"));
    // 1 kg/m³ is 0.001 g/cm³, so the unit is stored relative to g/cm³.
    EXPECT_EQ(m->document().units().densityUnit, 0.001);
    EXPECT_TRUE(choose("Unitsmks"));
    EXPECT_LT(m->document().units().susceptibilityUnit, 0.1);
    EXPECT_TRUE(choose("ViewMagnetics"));
    EXPECT_TRUE(m->document().view().useInduced);
    EXPECT_TRUE(m->EditLatitude()->isVisible());
    // With gravity and induced magnetics on, the shown columns share 27 + 27 + 27 + 19 = 100%; a
    // width of 0 hides a column.
    EXPECT_EQ(m->ListBox1()->ColumnWidths(), "0,27%,27%,27%,0,0,0,19%");
    EXPECT_TRUE(choose("ViewGravity"));
    // Gravity was on at the start, so a single toggle turns it off; a second run would have put it
    // back.
    EXPECT_FALSE(m->document().view().useGravity);
    EXPECT_EQ(applicationRuns, 0);
    callLog().clear();
    EXPECT_TRUE(choose("WindowData"));
    EXPECT_TRUE(choose("WindowMagneticData"));
    EXPECT_EQ(callLog(), QStringList({"gravity.start", "magnetic.start"}));
    EXPECT_FALSE(m->document().changed()) << "switches and View toggles leave the model as saved";
    MenuRouter::instance().setApplication(nullptr, nullptr, {});
}

TEST_F(ModelTableCloseTest, TheMenuUpdateFollowsTheViewMarksAndUnsavedChanges)
{
    struct Case {
        bool gravity, induced, remanent, changed;
    };
    // Each mark alone, then none. The changed flag varies separately, so Save Model cannot pass by
    // following a view mark.
    const Case cases[] = {{true, false, false, false}, {false, true, false, true}, {false, false, true, false},
        {false, false, false, true}};
    for (const Case& c : cases) {
        m->document().setView({c.gravity, c.induced, c.remanent});
        if (c.changed)
            m->document().restoreSavedState(true);
        else
            m->document().markSaved();
        // A different text is put in first, so the check below proves that the update rewrites it.
        Menu::instance().item("FileSaveModel")->setText("Save Section As...");
        MenuRouter::instance().updateMenus();
        auto on = [](const char* name) { return Menu::instance().item(name)->enabled(); };
        // Either kind of magnetics is enough to enable the magnetic items.
        const bool magnetics = c.induced || c.remanent;
        EXPECT_EQ(on("Unitsgpcc"), c.gravity);
        EXPECT_EQ(on("Unitskgpm3"), c.gravity);
        EXPECT_EQ(on("WindowData"), c.gravity);
        EXPECT_EQ(on("Unitscgs"), magnetics);
        EXPECT_EQ(on("Unitsmks"), magnetics);
        EXPECT_EQ(on("WindowMagneticData"), magnetics);
        EXPECT_EQ(on("FileSaveModel"), c.changed);
        // The View items stay enabled even when their mark is off, since they are the way to turn
        // it back on.
        for (const char* always : {"Unitsmetersm", "Unitskilometers", "FileOpenModel", "FilePrint", "EditCopyModel",
                 "WindowSection", "ViewGravity", "ViewMagnetics", "ViewRemanentMag", "EditPreferences"})
            EXPECT_TRUE(on(always)) << always;
        EXPECT_EQ(Menu::instance().item("FileSaveModel")->text(), "&Save Model...");
        EXPECT_EQ(Menu::instance().item("EditCopyModel")->text(), "Copy Model");
    }
}

TEST_F(ModelTableCloseTest, ComingToTheFrontShowsTheFieldLabelsOfTheMode)
{
    m->document().setViewMark(&ViewMarks::useInduced, true);
    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->Event_Activate();
    EXPECT_EQ(m->LatitudeText()->text(), "Inclination:");
    EXPECT_TRUE(m->DeclinationText()->isVisible());
    EXPECT_TRUE(m->EditDeclination()->isVisible());

    setField(m->document(), &AmbientField::useMagDecInc, false);
    m->Event_Activate();
    EXPECT_EQ(m->LatitudeText()->text(), "Latitude:");
    EXPECT_FALSE(m->DeclinationText()->isVisible());
    EXPECT_FALSE(m->EditDeclination()->isVisible());

    m->document().setViewMark(&ViewMarks::useInduced, false);
    setField(m->document(), &AmbientField::useMagDecInc, true);
    // Shown by hand, because the step before left it hidden and the last check would otherwise
    // pass without activation doing anything.
    m->EditDeclination()->show();
    // With induced magnetics off the declination entry is hidden even in direct mode, and the
    // label is not switched to "Inclination:".
    m->Event_Activate();
    EXPECT_EQ(m->LatitudeText()->text(), "Latitude:") << "the label keeps its text";
    EXPECT_FALSE(m->EditDeclination()->isVisible());
}

TEST_F(ModelTableCloseTest, ACellStillBeingEditedCountsAsAChangeWhenTheWindowCloses)
{
    m->addBody(makeBody("edited", 1, 0, 0, 0, 0, {{1, -1}, {2, -1}, {2, -2}}));
    // Clears the change made by adding the body, so only the cell edit can cause the prompt.
    m->markSaved();
    m->setWindowModified(false);
    m->ListBox1()->EditCell(0, 2);
    // Asserted because the next line dereferences the editor.
    ASSERT_NE(m->ListBox1()->activeEditor(), nullptr);
    // The text is only placed in the open editor; nothing commits it before the close.
    m->ListBox1()->activeEditor()->setText("2.5");
    dialogs.buttonAnswers = {DialogButton::Cancel};
    EXPECT_FALSE(closeModel()) << "the close box commits the typed density, so the prompt asks";
    EXPECT_EQ(dialogs.count("threeButtons"), 1);
    // Cancel stops the close but does not undo the commit. List row 0 is body 1, as bodies count
    // from 1.
    EXPECT_EQ(m->document().bodies()(1)->density, 2.5);
    EXPECT_TRUE(m->document().changed());
    EXPECT_EQ(quits, 0);
}
