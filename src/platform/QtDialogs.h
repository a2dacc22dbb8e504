// The real dialogs of the interactive program, over Qt's standard dialogs.
#pragma once

#include "platform/Dialogs.h"

class QMessageBox;

namespace veltrano {

class QtDialogs : public Dialogs {
public:
    DialogButton threeButtons(QWidget* parent, const QString& message, const QString& explanation,
        const QString& actionCaption, const QString& alternateCaption, const QString& cancelCaption) override;
    QString openFile(QWidget* parent, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& suggestedName, const QString& filter) override;
    bool pageSetup(QWidget* parent, QPrinter& printer) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    std::optional<QColor> pickColor(QWidget* parent, const QColor& initial, const QString& prompt) override;
    void beep() override;
    int runModal(QDialog& dialog) override;
    bool openUrl(const QUrl& url) override;
    std::unique_ptr<ProgressDialog> progress(QWidget* parent, const QString& text) override;

    // The three-button dialog's buttons on a message box, and the answer it gave:
    // Escape and the close box give Cancel, never the alternate button.
    static void setUpThreeButtons(QMessageBox& box, const QString& message, const QString& explanation,
        const QString& actionCaption, const QString& alternateCaption, const QString& cancelCaption);
    static DialogButton answerOf(const QMessageBox& box);

protected:
    void showMessage(QWidget* parent, const QString& text) override;
};

} // namespace veltrano
