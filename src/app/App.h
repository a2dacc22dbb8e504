// The application object: start-up events, application-level commands, quitting, page setup.
#pragma once

#include "common/Settings.h"
#include "platform/MenuHandlers.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QPrinter;
class QWidget;

namespace veltrano {

class ModelTable;

class App : public QObject {
    Q_OBJECT
public:
    // The running application object; made by start-up.
    static App& instance();
    static App* existing();
    // Ends the application object (the end of the program, or a test).
    static void release();

    // The printer page setup that every print command shares (see platform/PageSetup.h); empty until set.
    QString& PageSettings;
    bool BodyOverhead = false;
    // The preferences: the one object of the program, handed to the model window at start-up
    // (and by it to every window it opens) and to the Preferences dialog.
    Settings settings;

    // The folder against which the help folder is looked for.
    QString applicationFolder;
    // The dialogs that later windows provide; without one the command does nothing.
    std::function<void()> showPreferences;
    std::function<void()> showAbout;

    MenuHandlers& menuHandlers() { return handlers_; }

    void Event_Open();
    void Event_EnableMenuItems();
    // The quit request: writes the preferences; never refuses.
    bool Event_CancelClose();
    // A document opened from the desktop (or named on the command line): read as File > Open reads it.
    void Event_OpenDocument(const QString& path);

    bool _FilePageSetup_Action();
    bool _FileOpenModel_Action();
    bool _AppleSorrelbyII_Action();
    bool _EditPreferences_Action();
    bool _WindowModel_Action();
    bool _ViewGravity_Action();
    bool _ViewMagnetics_Action();
    bool _ViewRemanentMag_Action();
    bool _HelpUpdatesweb_Action();
    bool _HelpGuide_Action();
    bool _UntitledMenu0_Action();

    // For a print command: loads PageSettings into the printer, or, while it is
    // empty, runs the page setup dialog and keeps its result. False when the
    // user cancelled that dialog.
    bool preparePrinter(QPrinter& printer, QWidget* parent);

    // The front-most model window, or none.
    ModelTable* FindModelWindow();
    // Reads a file into the right windows by its content.
    void openFile(const QString& path);
    // The address Help > Updates opens.
    QUrl updatesUrl() const;

private:
    App();
    MenuHandlers handlers_;
};

} // namespace veltrano
