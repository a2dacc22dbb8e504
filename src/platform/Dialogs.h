// Every modal interaction of the program goes through this one replaceable interface.
#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace veltrano {

// Buttons of the three-button message dialog.
enum class DialogButton { Action, Alternate, Cancel };

// The progress dialog of a long operation while it is shown: modal, with a Cancel button.
class ProgressDialog {
public:
    virtual ~ProgressDialog() = default;
    // Shows that `done` of `total` are done and lets the windows repaint; false once the
    // user cancelled.
    virtual bool advance(int64_t done, int64_t total) = 0;
    // Says `text` from now on: the work under way has moved to another stage.
    virtual void setText(const QString& text) = 0;
    // Offers Cancel no more: the work is past the point where it can be put back.
    virtual void stopOfferingCancel() = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Message box with one text and an OK button. Within a user's operation (LongWork) it is
    // said once the operation is over, its progress dialog gone and the windows showing what it
    // did; not at all when the user cancelled it.
    void message(QWidget* parent, const QString& text);
    // Three buttons (the save prompt: "Save", "Don't Save", "Cancel").
    virtual DialogButton threeButtons(QWidget* parent, const QString& message, const QString& explanation,
        const QString& actionCaption, const QString& alternateCaption, const QString& cancelCaption)
        = 0;
    // One file to open, offered by a name filter ("text/plain (*.txt ...)"); empty when cancelled.
    virtual QString openFile(QWidget* parent, const QString& filter) = 0;
    // Where to save, starting from a suggested name; empty when cancelled.
    virtual QString saveFile(QWidget* parent, const QString& suggestedName, const QString& filter) = 0;
    // Page setup and print dialogs on a printer; true when confirmed.
    virtual bool pageSetup(QWidget* parent, QPrinter& printer) = 0;
    virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;
    // Colour picker; none when cancelled.
    virtual std::optional<QColor> pickColor(QWidget* parent, const QColor& initial, const QString& prompt) = 0;
    virtual void beep() = 0;
    // Runs one of the program's own dialogs modally; returns its result code.
    virtual int runModal(QDialog& dialog) = 0;
    // Opens a page in the user's browser; false when the system could not.
    virtual bool openUrl(const QUrl& url) = 0;
    // A progress dialog over the parent with the text and Cancel, shown until it goes.
    virtual std::unique_ptr<ProgressDialog> progress(QWidget* parent, const QString& text) = 0;

protected:
    // Shows the message box now.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
};

// The interface in force: the real dialogs until another one is installed.
Dialogs& dialogs();
// Installs an implementation (nullptr restores the real one); returns the previous one.
Dialogs* setDialogs(Dialogs* implementation);

// Installs an implementation for the lifetime of the scope.
class DialogsScope {
public:
    explicit DialogsScope(Dialogs& implementation) : previous_(setDialogs(&implementation)) {}
    ~DialogsScope() { setDialogs(previous_); }
    DialogsScope(const DialogsScope&) = delete;
    DialogsScope& operator=(const DialogsScope&) = delete;

private:
    Dialogs* previous_;
};

} // namespace veltrano
