/*
 * Provides the program's dialogs: dialogs() gives the implementation set through setDialogs, or
 * one shared set built on Qt. Most calls run a modal dialog and turn its outcome into a plain
 * value before returning. Progress works differently: the caller holds the returned object and
 * calls advance as its work proceeds, which also gives Qt the chance to handle events. The
 * three-button prompt keeps its set-up and its answer in separate steps that work on a message
 * box, apart from the modal run.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>

namespace veltrano {

namespace {
// Not owned: the object must stay alive until another one, or null, is installed.
Dialogs* installed = nullptr;
} // namespace

Dialogs& dialogs()
{
    static QtDialogs real;
    return installed ? *installed : real;
}

Dialogs* setDialogs(Dialogs* implementation)
{
    // Taken before the change and never null: with nothing installed it is the shared Qt set.
    // Passing the result back to setDialogs restores the earlier state, and passing null goes back
    // to the Qt dialogs.
    Dialogs* previous = &dialogs();
    installed = implementation;
    return previous;
}

void QtDialogs::showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

DialogButton QtDialogs::threeButtons(QWidget* parent, const QString& message, const QString& explanation,
    const QString& actionCaption, const QString& alternateCaption, const QString& cancelCaption)
{
    QMessageBox box(parent);
    setUpThreeButtons(box, message, explanation, actionCaption, alternateCaption, cancelCaption);
    box.exec();
    return answerOf(box);
}

void QtDialogs::setUpThreeButtons(QMessageBox& box, const QString& message, const QString& explanation,
    const QString& actionCaption, const QString& alternateCaption, const QString& cancelCaption)
{
    box.setIcon(QMessageBox::Warning); // the caution icon of a save prompt
    box.setWindowTitle(QApplication::applicationName());
    box.setText(message);
    box.setInformativeText(explanation);
    // The role, not the caption, identifies a button later: answerOf maps these roles to the
    // answers, so the two methods must change together.
    QPushButton* action = box.addButton(actionCaption, QMessageBox::AcceptRole);
    box.addButton(alternateCaption, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
    box.setDefaultButton(action);
    box.setEscapeButton(cancel);
}

DialogButton QtDialogs::answerOf(const QMessageBox& box)
{
    QAbstractButton* clicked = box.clickedButton();
    // No clicked button means no choice was made, which counts as Cancel.
    if (!clicked)
        return DialogButton::Cancel;
    switch (box.buttonRole(clicked)) {
    case QMessageBox::AcceptRole:
        return DialogButton::Action;
    case QMessageBox::DestructiveRole:
        return DialogButton::Alternate;
    default:
        return DialogButton::Cancel;
    }
}

QString QtDialogs::openFile(QWidget* parent, const QString& filter)
{
    // Cancelling gives an empty string.
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& suggestedName, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), suggestedName, filter);
}

bool QtDialogs::pageSetup(QWidget* parent, QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::printDialog(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QColor> QtDialogs::pickColor(QWidget* parent, const QColor& initial, const QString& prompt)
{
    QColor chosen = QColorDialog::getColor(initial, parent, prompt);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void QtDialogs::beep()
{
    QApplication::beep();
}

int QtDialogs::runModal(QDialog& dialog)
{
    return dialog.exec();
}

bool QtDialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

namespace {

// Qt's progress dialog, modal over every window: the others repaint while it shows, and
// take no input.
class QtProgress : public ProgressDialog {
public:
    QtProgress(QWidget* parent, const QString& text) : dialog_(text, QStringLiteral("Cancel"), 0, steps, parent)
    {
        dialog_.setWindowModality(Qt::ApplicationModal);
        // Shows the dialog at once; by default Qt waits to see whether the work takes long.
        dialog_.setMinimumDuration(0);
        // At its maximum value the dialog would by default reset and hide itself. With both
        // settings off it stays up at the full bar, while the caller may still be finishing.
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        dialog_.setValue(0);
        dialog_.show();
    }
    bool advance(int64_t done, int64_t total) override
    {
        // Multiplying before dividing keeps the fraction: 3 of 8 gives 3 * 1000 / 8 = 375 steps.
        // The clamp holds the bar within its range, and a total of zero or less leaves it where it
        // is.
        if (total > 0)
            dialog_.setValue(static_cast<int>(std::clamp<int64_t>(done, 0, total) * steps / total));
        // Lets a click on Cancel arrive while the caller's work occupies this thread. Other
        // pending events run here too, so the caller's data must be in a consistent state at each
        // call.
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }
    void setText(const QString& text) override { dialog_.setLabelText(text); }
    void stopOfferingCancel() override { dialog_.setCancelButton(nullptr); }

private:
    static constexpr int steps = 1000;
    QProgressDialog dialog_;
};

} // namespace

std::unique_ptr<ProgressDialog> QtDialogs::progress(QWidget* parent, const QString& text)
{
    return std::make_unique<QtProgress>(parent, text);
}

} // namespace veltrano
