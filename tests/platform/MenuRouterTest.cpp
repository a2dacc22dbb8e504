/*
 * Checks how a menu command travels from a shared menu item to the handler that answers it, and
 * how items are enabled before and after. A bar model holds the items, windows and the application
 * each bind handlers by item name, and the router asks the front window before the application.
 * The fixture registers a fresh bar with the router's single instance for each test and withdraws
 * it afterwards, since that instance outlives them. Further tests cover shortcuts, open cell
 * edits, quitting and the editing commands of a focused text field.
 */
#include "platform/BaseWindow.h"
#include "platform/EditableList.h"
#include "platform/MenuBarModel.h"
#include "platform/MenuRouter.h"
#include "platform/Quit.h"

#include <QMenu>
#include <QLineEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace veltrano;

namespace {

// Builds a bar that the caller must delete. ViewAuto and FileQuit pass true where the other items
// pass false, and the update test expects those two to be enabled without a handler. ViewThing and
// ViewIdle differ in name alone, so one can be given a handler or a mark while the other stays as
// it was.
MenuBarModel* makeBar(const QString& name)
{
    auto* bar = new MenuBarModel(name);
    bar->addMenu("FileMenu", false, "&File");
    bar->append("FileMenu", "FileOpen", MenuItemKind::Plain, false, "&Open...", "Cmd+O");
    bar->append("FileMenu", "Sep", MenuItemKind::Separator, false, "-", "");
    bar->append("FileMenu", "FileQuit", MenuItemKind::Quit, true, "Quit", "Cmd+Q");
    bar->addMenu("ViewMenu", false, "&View");
    bar->append("ViewMenu", "ViewThing", MenuItemKind::Plain, false, "&Thing", "");
    bar->append("ViewMenu", "ViewAuto", MenuItemKind::Plain, true, "&Auto", "");
    bar->append("ViewMenu", "ViewIdle", MenuItemKind::Plain, false, "&Idle", "");
    return bar;
}

// A window whose menu update can be steered from a test through `enableIdle` and `caption`, and
// counted through `updates`. Its bar must contain ViewIdle and FileOpen, because the update uses
// both items without a null check.
class Win : public BaseWindow {
public:
    explicit Win(MenuBarModel* bar) : BaseWindow(bar) {}
    void Event_EnableMenuItems() override
    {
        ++updates;
        if (enableIdle)
            menuItem("ViewIdle")->setEnabled(true);
        menuItem("FileOpen")->setText(caption);
    }
    int updates = 0;
    bool enableIdle = false;
    QString caption = "&Open...";
};

class MenuRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar = makeBar("TestBar");
        appHandlers = std::make_unique<MenuHandlers>();
        MenuRouter::instance().setApplication(bar, appHandlers.get(), [this] { ++appUpdates; });
    }
    void TearDown() override
    {
        // Withdraws the bar, the handlers and the callback before they die: the bar on the next
        // line, the handlers with the fixture. The router would otherwise keep pointers to them
        // into the next test.
        MenuRouter::instance().setApplication(nullptr, nullptr, {});
        delete bar;
    }
    MenuBarModel* bar = nullptr;
    std::unique_ptr<MenuHandlers> appHandlers;
    int appUpdates = 0;
};

} // namespace

TEST_F(MenuRouterTest, ItemsAreFoundByNameIgnoringCase)
{
    ASSERT_NE(bar->item("viewthing"), nullptr);
    EXPECT_EQ(bar->item("VIEWTHING"), bar->item("ViewThing"));
    EXPECT_EQ(bar->item("viewmenu")->kind(), MenuItemKind::Menu);
    EXPECT_EQ(bar->item("Missing"), nullptr);
    // The bar was given "Cmd+O"; the action carries it as Qt's portable Ctrl+O.
    EXPECT_EQ(bar->item("FileOpen")->action()->shortcut(), QKeySequence("Ctrl+O"));
}

TEST_F(MenuRouterTest, TheFrontWindowAnswersFirstThenTheApplication)
{
    Win back(bar), front(bar);
    back.show();
    // Shown last, so this window is the one in front.
    front.show();
    QStringList log;
    back.menuHandlers().bind("ViewThing", [&] { log << "back"; return true; });
    // Returning false passes the command on. It goes straight to the application: the log has no
    // "back", although that window has a handler too.
    front.menuHandlers().bind("viewthing", [&] { log << "front"; return false; });
    appHandlers->bind("VIEWTHING", [&] { log << "app"; return true; });

    bar->item("ViewThing")->action()->trigger();
    EXPECT_EQ(log, QStringList({"front", "app"}));

    log.clear();
    // Binding the name again, in another case, replaces the first handler: "front" is logged once.
    // Returning true now ends the search, so the application is not asked.
    front.menuHandlers().bind("ViewThing", [&] { log << "front"; return true; });
    bar->item("ViewThing")->action()->trigger();
    EXPECT_EQ(log, QStringList({"front"}));

    log.clear();
    // With this window hidden, the one behind it becomes the front window and answers alone.
    front.hide();
    bar->item("ViewThing")->action()->trigger();
    EXPECT_EQ(log, QStringList({"back"}));
}

TEST_F(MenuRouterTest, AMarkChangesOnlyWhenAHandlerChangesIt)
{
    Win w(bar);
    w.show();
    MenuItem* thing = bar->item("ViewThing");
    // A checkable QAction flips its own mark when triggered. This handler leaves the mark alone,
    // so both the item and its action must still be unchecked after the command.
    appHandlers->bind("ViewThing", [] { return true; });
    thing->action()->trigger();
    EXPECT_FALSE(thing->checked());
    EXPECT_FALSE(thing->action()->isChecked());

    thing->setChecked(true);
    thing->action()->trigger();
    EXPECT_TRUE(thing->action()->isChecked());

    // The handler's own change must survive, and count once: the mark goes from true to false. A
    // second flip by the action would bring it back to true.
    appHandlers->bind("ViewThing", [thing] { thing->setChecked(!thing->checked()); return true; });
    thing->action()->trigger();
    EXPECT_FALSE(thing->checked());
    EXPECT_FALSE(thing->action()->isChecked());
}

TEST_F(MenuRouterTest, UpdateEnablesAutoEnableAndHandledItemsThenRunsBothUpdates)
{
    Win w(bar);
    w.show();
    // Having a handler is enough to enable the item. The false it would return matters only when
    // the command is run.
    w.menuHandlers().bind("FileOpen", [] { return false; });
    MenuRouter::instance().updateMenus();
    EXPECT_TRUE(bar->item("FileOpen")->enabled());
    EXPECT_TRUE(bar->item("ViewAuto")->enabled());
    EXPECT_TRUE(bar->item("FileQuit")->enabled());
    EXPECT_FALSE(bar->item("ViewThing")->enabled());
    EXPECT_FALSE(bar->item("ViewIdle")->enabled());
    // At least one, not exactly one, because showing the window may also have brought the menus up
    // to date.
    EXPECT_GE(appUpdates, 1);
    EXPECT_GE(w.updates, 1);

    // These take effect at the next update. ViewIdle has no handler, so it can be enabled at the
    // end only if the window's own update runs after the default enabling.
    w.enableIdle = true;
    w.caption = "&Save Model...";
    int before = w.updates;
    w.menuHandlers().bind("ViewAuto", [] { return true; });
    bar->item("ViewAuto")->action()->trigger();
    EXPECT_GT(w.updates, before) << "the menus are brought up to date after every command";
    EXPECT_TRUE(bar->item("ViewIdle")->enabled());
    EXPECT_EQ(bar->item("FileOpen")->action()->text(), "&Save Model...");
}

TEST_F(MenuRouterTest, EachWindowShowsItsOwnBarOverTheSharedActions)
{
    Win a(bar), b(bar);
    QMenuBar* barA = a.menuBar();
    QMenuBar* barB = b.menuBar();
    ASSERT_NE(barA, barB);
    // Stops here on a wrong count, since the lines below index the second menu, View, directly.
    ASSERT_EQ(barA->actions().size(), 2);
    QMenu* viewA = barA->actions()[1]->menu();
    QMenu* viewB = barB->actions()[1]->menu();
    EXPECT_EQ(viewA->title(), "&View");
    // The two bars have separate menus but hold the same QAction objects, so a mark, text or
    // enabled state set once shows in every window.
    EXPECT_EQ(viewA->actions()[0], viewB->actions()[0]);
    bar->item("ViewThing")->setChecked(true);
    EXPECT_TRUE(viewB->actions()[0]->isChecked());
}

TEST_F(MenuRouterTest, AShortcutRunsTheCommandOfTheActiveWindow)
{
    Win w(bar);
    int opened = 0;
    w.menuHandlers().bind("FileOpen", [&] { ++opened; return true; });
    w.show();
    w.activateWindow();
    // Qt matches shortcuts against the active window, so the key press would prove nothing before
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
}

TEST_F(MenuRouterTest, ACommandSeesTheEditOfAnOpenCellCommitted)
{
    Win w(bar);
    auto* list = new EditableList;
    w.setCentralWidget(list);
    list->setHeadings({"Name"});
    list->setColumnType(0, EditableList::Type::Editable);
    list->AddRow({"old"});
    QStringList log;
    // The slot reads the cell as it is committed, so the log shows both the order and the value
    // seen by each side.
    const QMetaObject::Connection commit = QObject::connect(list, &EditableList::CellLostFocus,
        [&](int row, int column) { log << "commit " + list->Cell(row, column); });
    w.menuHandlers().bind("FileOpen", [&] { log << "open " + list->Cell(0, 0); return true; });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    list->EditCell(0, 0);
    QTest::keyClicks(list->activeEditor(), "new");
    // The key goes to the open cell editor, not the window. The edit must be committed before the
    // handler runs, or "open" would log "old".
    QTest::keyClick(list->activeEditor(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(log, QStringList({"commit new", "open new"}));
    // `log` is declared after the window and so is destroyed first. Without this, a focus event
    // during the window's destruction could write to a dead list.
    QObject::disconnect(commit);
}

TEST_F(MenuRouterTest, TheQuitItemWithoutHandlerAsksToQuit)
{
    Win w(bar);
    w.show();
    int asked = 0;
    // Answers false, so nothing quits and the test run goes on. The handler captures a local
    // variable and has to be removed before the test returns.
    setQuitHandler([&] { ++asked; return false; });
    bar->item("FileQuit")->action()->trigger();
    setQuitHandler({});
    EXPECT_EQ(asked, 1);
}

TEST(Quit, AWindowThatRefusesToCloseStopsTheQuit)
{
    // Refuses to close by ignoring the close event, and notes whether the quit was already marked
    // as under way at that moment.
    class Stubborn : public BaseWindow {
    public:
        Stubborn() : BaseWindow(nullptr) {}
        void closeEvent(QCloseEvent* e) override
        {
            sawQuitting = quitting();
            e->ignore();
        }
        bool sawQuitting = false;
    };
    Stubborn w;
    w.show();
    EXPECT_FALSE(closeAllWindowsAndQuit());
    EXPECT_TRUE(w.sawQuitting);
    // The refusal must also clear the quitting state, or later ordinary closes would look like
    // part of a quit.
    EXPECT_FALSE(quitting());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MenuRouterTest, BindingAnItemTheBarLacksFailsLoudly)
{
    Win w(bar);
    // The name is misspelt on purpose. The window's handlers know their bar, so the bind throws
    // and leaves nothing registered under that name.
    EXPECT_THROW(w.menuHandlers().bind("ViewThnig", [] { return true; }), std::invalid_argument);
    EXPECT_FALSE(w.menuHandlers().has("ViewThnig"));
    EXPECT_NO_THROW(w.menuHandlers().bind("viewthing", [] { return true; })) << "names match ignoring case";
    // A handler set without a bar takes any name.
    EXPECT_NO_THROW(appHandlers->bind("Anything", [] { return true; }));
}

TEST_F(MenuRouterTest, ATableOfActionsBindsEachItemToItsMember)
{
    struct Owner {
        int opened = 0;
        // The result passes through run unchanged: the first call raises `opened` from 0 to 1 and
        // returns true, while the other member returns false.
        bool _FileOpen_Action() { return ++opened > 0; }
        bool _ViewThing_Action() { return false; }
    } owner;
    Win w(bar);
    static const MenuAction<Owner> actions[] = {VELTRANO_MENU_ACTION(Owner, FileOpen),
        VELTRANO_MENU_ACTION(Owner, ViewThing)};
    bindActions(w.menuHandlers(), owner, actions);
    EXPECT_TRUE(w.menuHandlers().run("FileOpen"));
    EXPECT_FALSE(w.menuHandlers().run("ViewThing"));
    EXPECT_EQ(owner.opened, 1);
}

// A shortcut pressed after something changed what the window offers, with no menu opened and no
// command run since: the menus are brought up to date first, so the shortcut meets the item as
// the window now has it.
TEST_F(MenuRouterTest, AShortcutMeetsTheMenusBroughtUpToDate)
{
    // Added before the handler is bound below, because binding a name the bar lacks throws.
    bar->append("FileMenu", "FileSave", MenuItemKind::Plain, false, "&Save", "Cmd+S");
    struct Saver : Win {
        using Win::Win;
        void Event_EnableMenuItems() override
        {
            Win::Event_EnableMenuItems();
            // Runs after the default enabling, which turns FileSave on because it has a handler,
            // and so has the last word: the item is on just while something is unsaved.
            menuItem("FileSave")->setEnabled(unsaved);
        }
        bool unsaved = false;
    };
    Saver w(bar);
    int saved = 0;
    w.menuHandlers().bind("FileSave", [&] { ++saved; w.unsaved = false; return true; });
    auto* field = new QLineEdit(&w);
    w.setCentralWidget(field);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    field->setFocus();
    MenuRouter::instance().updateMenus();
    ASSERT_FALSE(bar->item("FileSave")->enabled());
    w.unsaved = true; // an edit, with no menu update after it
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved, 1);
    // The first press ran the handler, which cleared `unsaved`. The item is off again by now, so
    // this press must not reach the handler and `saved` stays at 1.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved, 1) << "saved: the item is disabled again";
}

// While a text control has the focus, Edit > Undo, Cut, Copy, Paste and Clear are on whenever the
// control can do them, and choosing one does it in the control.
TEST_F(MenuRouterTest, TheEditingItemsServeTheFocusedTextControl)
{
    bar->addMenu("EditMenu", false, "&Edit");
    // None of these items has a handler or the automatic flag, so whatever enables them here comes
    // from the focused control.
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        bar->append("EditMenu", name, MenuItemKind::Plain, false, name, "");
    Win w(bar);
    auto* field = new QLineEdit(&w);
    w.setCentralWidget(field);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto on = [&](const char* name) { return bar->item(name)->enabled(); };
    // As from the menu: brought up to date when it shows, then chosen.
    auto choose = [&](const char* name) {
        MenuRouter::instance().updateMenus();
        bar->item(name)->action()->trigger();
    };

    field->setFocus();
    field->setText("hello");
    MenuRouter::instance().updateMenus();
    // Paste is left out, as it depends on what the clipboard already holds.
    EXPECT_FALSE(on("EditCut") || on("EditCopy") || on("EditClear")) << "nothing selected";
    field->selectAll();
    MenuRouter::instance().updateMenus();
    EXPECT_TRUE(on("EditCut") && on("EditCopy") && on("EditClear"));
    choose("EditCut");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
    // Checked without another updateMenus: the update that follows each command must already have
    // noticed the cut.
    EXPECT_TRUE(on("EditUndo") && on("EditPaste"));
    choose("EditUndo");
    EXPECT_EQ(field->text(), "hello");
    // Puts the cursor at the end and drops any selection, so the paste adds to the text instead of
    // replacing it: "hello" becomes "hellohello".
    field->setCursorPosition(5);
    choose("EditPaste");
    EXPECT_EQ(field->text(), "hellohello");
    // Selects the first five of ten characters; clearing them leaves the second "hello".
    field->setSelection(0, 5);
    choose("EditClear");
    EXPECT_EQ(field->text(), "hello");

    field->clearFocus();
    // The field still has text and edits to undo, but without the focus it no longer counts, and
    // the items fall back to having no handler.
    w.setFocus();
    MenuRouter::instance().updateMenus();
    EXPECT_FALSE(on("EditCut") || on("EditCopy") || on("EditClear") || on("EditUndo"));
}
