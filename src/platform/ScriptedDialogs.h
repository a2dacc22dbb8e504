// A dialogs implementation for tests: answers from scripts, records every call, never blocks.
#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace veltrano {

class ScriptedDialogs : public Dialogs {
public:
    struct Call {
        QString kind; // "message", "threeButtons", "openFile", "saveFile", "pageSetup", "print", "color", "beep", "modal", "url"
        QString text;
    };

    // Answers, used in order; when a queue is empty the dialog counts as
    // cancelled and the call is counted in unscripted.
    std::deque<DialogButton> buttonAnswers;
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    // Each page setup or print answer may change the printer, then confirms (true) or cancels.
    std::deque<std::function<bool(QPrinter&)>> pageSetupAnswers;
    std::deque<std::function<bool(QPrinter&)>> printAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    // Each script acts on the dialog as the user would and returns its result code.
    std::deque<std::function<int(QDialog&)>> modalAnswers;
    bool openUrlSucceeds = true;

    std::vector<Call> calls;
    int unscripted = 0;

    // Texts of the message boxes shown, in order.
    QStringList messages() const;
    // Number of calls of one kind.
    int count(const QString& kind) const;
    std::vector<QUrl> openedUrls;

    void message(QWidget* parent, const QString& text) override;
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
};

} // namespace veltrano
