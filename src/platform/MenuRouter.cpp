/*
 * Sends a chosen menu item to the first taker and recomputes which items are enabled. A choice in
 * an attached bar reaches dispatch, which tries the focused line edit, then the front window's
 * handlers, then the application's, then quitting. A menu about to show, an activated window, a
 * pressed item shortcut and a finished dispatch lead to updateMenus. The front window is looked up
 * afresh for each of these, so no pointer to it is kept.
 */
#include "platform/MenuRouter.h"

#include "platform/PendingEdits.h"
#include "platform/Quit.h"
#include "platform/WindowList.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QKeySequence>

namespace veltrano {

namespace {

// The standard editing items, which the focused text control serves: whether it can, and doing it.
struct EditingItem {
    const char* name;
    bool (*can)(const QLineEdit&);
    void (*run)(QLineEdit&);
};

// Shared by cut and clear, which both remove the selection; copying changes nothing, so its own
// test lets a read-only field through.
bool canChangeSelection(const QLineEdit& e)
{
    return e.hasSelectedText() && !e.isReadOnly();
}

const EditingItem editingItems[] = {
    {"EditUndo", [](const QLineEdit& e) { return e.isUndoAvailable() && !e.isReadOnly(); }, [](QLineEdit& e) { e.undo(); }},
    {"EditCut", canChangeSelection, [](QLineEdit& e) { e.cut(); }},
    {"EditCopy", [](const QLineEdit& e) { return e.hasSelectedText(); }, [](QLineEdit& e) { e.copy(); }},
    {"EditPaste",
        [](const QLineEdit& e) {
            const QClipboard* clipboard = QGuiApplication::clipboard();
            return !e.isReadOnly() && clipboard && !clipboard->text().isEmpty();
        },
        [](QLineEdit& e) { e.paste(); }},
    {"EditClear", canChangeSelection, [](QLineEdit& e) { e.del(); }},
};

QLineEdit* focusedTextControl()
{
    // The cast gives null when nothing has the focus or another kind of widget has it, and
    // commands then go straight to the handlers.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

MenuRouter& MenuRouter::instance()
{
    static MenuRouter* router = new MenuRouter;
    return *router;
}

// Runs at the first call of instance(). The key filter goes in only if the application object
// exists by then; it is not tried again.
MenuRouter::MenuRouter()
{
    connect(&WindowList::instance(), &WindowList::activated, this, [this] { updateMenus(); });
    // Every key is offered as a shortcut override to the focused object before the shortcuts
    // are searched: that is the moment to bring the menus up to date.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool MenuRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The test spares ordinary typing a full menu update at every key.
        if (isItemShortcut(QKeySequence(key->keyCombination())))
            updateMenus();
    }
    return QObject::eventFilter(watched, event);
}

bool MenuRouter::isItemShortcut(const QKeySequence& key) const
{
    // Without a bar in the front window both entries are appBar_, which is then merely searched
    // twice.
    for (MenuBarModel* bar : {currentBar(), appBar_}) {
        if (!bar)
            continue;
        for (MenuItem* item : bar->items()) {
            const QKeySequence shortcut = item->action()->shortcut();
            if (!shortcut.isEmpty() && shortcut == key)
                return true;
        }
    }
    return false;
}

void MenuRouter::setApplication(MenuBarModel* bar, MenuHandlers* handlers, std::function<void()> enableMenuItems)
{
    appBar_ = bar;
    appHandlers_ = handlers;
    appEnable_ = std::move(enableMenuItems);
    if (bar)
        attach(bar);
}

void MenuRouter::attach(MenuBarModel* bar)
{
    // The mark sits on the bar itself, so a second attach does nothing; connecting twice would run
    // each chosen command twice.
    if (!bar || bar->property("veltranoRouted").toBool())
        return;
    bar->setProperty("veltranoRouted", true);
    connect(bar, &MenuBarModel::chosen, this, [this](MenuItem* item) { dispatch(*item); });
    connect(bar, &MenuBarModel::aboutToShow, this, [this] { updateMenus(); });
    // Keeps currentBar from returning a deleted bar. The comparison matters because setApplication
    // may have put another bar in its place.
    connect(bar, &QObject::destroyed, this, [this, bar] {
        if (appBar_ == bar)
            appBar_ = nullptr;
    });
}

MenuHost* MenuRouter::frontHost() const
{
    WindowList& list = WindowList::instance();
    // The first visible window decides alone: if it is no MenuHost the result is null, even when a
    // host stands behind it.
    for (int i = 0; i < list.count(); ++i) {
        QWidget* w = list.window(i);
        if (w && w->isVisible())
            return dynamic_cast<MenuHost*>(w);
    }
    return nullptr;
}

MenuBarModel* MenuRouter::currentBar() const
{
    MenuHost* host = frontHost();
    if (host && host->menuBarModel())
        return host->menuBarModel();
    return appBar_;
}

bool MenuRouter::dispatch(MenuItem& item)
{
    QString name = item.name();
    // An editing item serves the focused text control (a field, or a cell being edited) first.
    if (QLineEdit* edit = focusedTextControl()) {
        for (const EditingItem& e : editingItems)
            if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0 && e.can(*edit)) {
                // Returns before the commit below, so a cell being edited stays open. When can()
                // is false, as for EditCopy without a selection, the command falls through to the
                // handlers.
                e.run(*edit);
                updateMenus();
                return true;
            }
    }
    // A command acts on what the lists show: an open cell edit is committed first.
    commitPendingEdits();
    bool handled = false;
    if (MenuHost* host = frontHost())
        handled = host->menuHandlers().run(name);
    if (!handled && appHandlers_)
        handled = appHandlers_->run(name);
    // Reached only when no handler took the item, so a handler can replace the plain quit.
    if (!handled && item.kind() == MenuItemKind::Quit) {
        requestQuit();
        handled = true;
    }
    updateMenus();
    return handled;
}

void MenuRouter::updateMenus()
{
    // The update hooks below may lead back here; the flag ends such a nested call at once.
    if (updating_)
        return;
    updating_ = true;
    MenuHost* host = frontHost();
    if (MenuBarModel* bar = currentBar()) {
        for (MenuItem* item : bar->items()) {
            if (item->kind() == MenuItemKind::Menu || item->kind() == MenuItemKind::Separator)
                continue;
            bool on = item->autoEnable() || (host && host->menuHandlers().has(item->name()))
                || (appHandlers_ && appHandlers_->has(item->name()));
            item->setEnabled(on);
        }
    }
    // The window's hook runs after the application's, so where both set the same item the window's
    // choice stands.
    if (appEnable_)
        appEnable_();
    if (host)
        host->Event_EnableMenuItems();
    // The editing items are on whenever the focused text control can do them.
    if (QLineEdit* edit = focusedTextControl())
        if (MenuBarModel* bar = currentBar())
            for (const EditingItem& e : editingItems)
                if (MenuItem* menuItem = bar->item(QLatin1String(e.name)); menuItem && e.can(*edit))
                    menuItem->setEnabled(true);
    updating_ = false;
}

} // namespace veltrano
