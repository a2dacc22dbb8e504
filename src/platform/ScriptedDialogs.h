// A dialogs implementation for tests: answers from scripts, records every call, never blocks.
// A message box, or a question no answer was scripted for, that the test never looked at
// (it read neither calls, messages() nor count() after it) is reported when the fake goes,
// through the handler the tests' main installs: a failure caught and shown as a message
// does not pass unseen.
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
        // "message", "threeButtons", "openFile", "saveFile", "pageSetup", "print", "color", "beep",
        // "modal", "url", "progress", "progressText" (a progress dialog's new text)
        QString kind;
        QString text;
        // Whether a progress dialog showed as the call came (over it, or after it went).
        bool overProgress = false;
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
    // Each script answers the advances (done, total) of one progress dialog while it offers
    // Cancel, in order of the dialogs; false cancels. A dialog with no script runs to its end.
    std::deque<std::function<bool(int64_t done, int64_t total)>> progressAnswers;

    // Every call, in order. Reading it counts as looking at the calls made so far.
    class CallLog {
    public:
        using const_iterator = std::vector<Call>::const_iterator;
        std::size_t size() const { return look().size(); }
        bool empty() const { return look().empty(); }
        const Call& operator[](std::size_t i) const { return look()[i]; }
        const Call& at(std::size_t i) const { return look().at(i); }
        const Call& front() const { return look().front(); }
        const Call& back() const { return look().back(); }
        const_iterator begin() const { return look().begin(); }
        const_iterator end() const { return calls_.end(); }
        // Forgets the calls; those not looked at are reported first.
        void clear();
        void push_back(Call call, bool scripted);
        const std::vector<Call>& look() const;
        // A progress dialog shown, and gone: the calls in between come over it.
        void progressShown() { ++progressShowing_; }
        void progressGone() { --progressShowing_; }
        // Whether a progress dialog shows now.
        bool showingProgress() const { return progressShowing_ > 0; }

    private:
        friend class ScriptedDialogs;
        std::vector<Call> calls_;
        std::vector<bool> scripted_;
        mutable std::size_t seen_ = 0;
        int progressShowing_ = 0;
    };
    CallLog calls;
    int unscripted = 0;
    ~ScriptedDialogs() override;

    // Receives a description of each call the test did not look at (see above).
    using UnseenHandler = std::function<void(const QString&)>;
    // Returns the handler it replaces.
    static UnseenHandler setUnseenHandler(UnseenHandler handler);

    // Texts of the message boxes shown, in order.
    QStringList messages() const;
    // Number of calls of one kind.
    int count(const QString& kind) const;
    // Whether a progress dialog is shown that offers Cancel.
    bool cancelOffered() const { return offeringCancel_ > 0; }
    std::vector<QUrl> openedUrls;
    // Runs as each message box comes, with its text: a test looks at the windows behind it.
    std::function<void(const QString&)> onMessage;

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

protected:
    void showMessage(QWidget* parent, const QString& text) override;

private:
    // The progress dialogs shown that offer Cancel.
    int offeringCancel_ = 0;
};

} // namespace veltrano
