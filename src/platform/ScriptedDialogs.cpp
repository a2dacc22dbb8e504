/*
 * Answers dialog requests from queues filled beforehand and logs each call. Methods that need an
 * answer share one path: take() pops the queue or counts a miss, the call is logged, and the
 * answer is returned or run. Reading the log marks its calls as looked at; clearing or destroying
 * it reports the rest through one handler shared by all instances. Progress dialogs hold
 * references into their ScriptedDialogs, so they must be destroyed before it.
 */
#include "platform/ScriptedDialogs.h"

#include <QDialog>

#include <utility>

namespace veltrano {

namespace {
// On an empty queue `out` keeps the value the caller gave it, so each caller starts from its
// cancelled answer: Cancel, an empty string, no colour or an empty function.
template <class T>
bool take(std::deque<T>& queue, T& out, int& unscripted)
{
    if (queue.empty()) {
        ++unscripted;
        return false;
    }
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}

ScriptedDialogs::UnseenHandler& unseenHandler()
{
    // Built on first use, so a handler can be installed at any point of start-up. It starts empty,
    // and reportUnseen then does nothing.
    static ScriptedDialogs::UnseenHandler handler;
    return handler;
}

// `calls` and `scripted` run in parallel, and `from` is the first call not looked at: with 3 calls
// and `from` 2, only the last is considered. Message boxes are logged as scripted, so they are
// recognised by kind first.
void reportUnseen(const std::vector<ScriptedDialogs::Call>& calls, const std::vector<bool>& scripted, std::size_t from)
{
    if (!unseenHandler())
        return;
    for (std::size_t i = from; i < calls.size(); ++i) {
        if (calls[i].kind == QLatin1String("message"))
            unseenHandler()(QStringLiteral("a message box the test did not look at: \"%1\"").arg(calls[i].text));
        else if (!scripted[i])
            unseenHandler()(QStringLiteral("a %1 dialog with no scripted answer (%2) that the test did not look at")
                                .arg(calls[i].kind, calls[i].text));
    }
}
} // namespace

ScriptedDialogs::UnseenHandler ScriptedDialogs::setUnseenHandler(UnseenHandler handler)
{
    return std::exchange(unseenHandler(), std::move(handler));
}

ScriptedDialogs::~ScriptedDialogs()
{
    reportUnseen(calls.calls_, calls.scripted_, calls.seen_);
}

const std::vector<ScriptedDialogs::Call>& ScriptedDialogs::CallLog::look() const
{
    // Any read marks the whole log, even size() or a count of another kind. `seen_` is mutable so
    // that const readers can do this.
    seen_ = calls_.size();
    return calls_;
}

void ScriptedDialogs::CallLog::clear()
{
    // Must run before the vectors are emptied. The count of showing progress dialogs is left
    // alone, since one may outlive the clearing.
    reportUnseen(calls_, scripted_, seen_);
    calls_.clear();
    scripted_.clear();
    seen_ = 0;
}

void ScriptedDialogs::CallLog::push_back(Call call, bool scripted)
{
    // Replaces whatever the caller put in the flag. A progress dialog's own "progress" call is
    // logged before the dialog is counted, so it is flagged only if another one is showing.
    call.overProgress = progressShowing_ > 0;
    calls_.push_back(std::move(call));
    scripted_.push_back(scripted);
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Call& call : calls.look())
        if (call.kind == QLatin1String("message"))
            texts << call.text;
    return texts;
}

int ScriptedDialogs::count(const QString& kind) const
{
    int n = 0;
    for (const Call& call : calls.look())
        if (call.kind == kind)
            ++n;
    return n;
}

void ScriptedDialogs::showMessage(QWidget*, const QString& text)
{
    // Logged before `onMessage` runs, so the callback already finds this message in the log.
    calls.push_back({"message", text}, true);
    if (onMessage)
        onMessage(text);
}

DialogButton ScriptedDialogs::threeButtons(QWidget*, const QString& message, const QString&, const QString&,
    const QString&, const QString&)
{
    DialogButton answer = DialogButton::Cancel;
    const bool scripted = take(buttonAnswers, answer, unscripted);
    calls.push_back({"threeButtons", message}, scripted);
    return answer;
}

QString ScriptedDialogs::openFile(QWidget*, const QString& filter)
{
    QString answer;
    const bool scripted = take(openAnswers, answer, unscripted);
    calls.push_back({"openFile", filter}, scripted);
    return answer;
}

QString ScriptedDialogs::saveFile(QWidget*, const QString& suggestedName, const QString&)
{
    QString answer;
    const bool scripted = take(saveAnswers, answer, unscripted);
    calls.push_back({"saveFile", suggestedName}, scripted);
    return answer;
}

bool ScriptedDialogs::pageSetup(QWidget*, QPrinter& printer)
{
    std::function<bool(QPrinter&)> answer;
    const bool scripted = take(pageSetupAnswers, answer, unscripted);
    calls.push_back({"pageSetup", QString()}, scripted);
    // An empty function may be queued too: it uses up an answer and cancels without counting as
    // unscripted. Calling it would throw.
    if (!scripted || !answer)
        return false;
    return answer(printer);
}

bool ScriptedDialogs::printDialog(QWidget*, QPrinter& printer)
{
    std::function<bool(QPrinter&)> answer;
    const bool scripted = take(printAnswers, answer, unscripted);
    calls.push_back({"print", QString()}, scripted);
    if (!scripted || !answer)
        return false;
    return answer(printer);
}

std::optional<QColor> ScriptedDialogs::pickColor(QWidget*, const QColor&, const QString& prompt)
{
    // A queued empty optional is a scripted cancel; only an empty queue raises `unscripted`.
    std::optional<QColor> answer;
    const bool scripted = take(colorAnswers, answer, unscripted);
    calls.push_back({"color", prompt}, scripted);
    return answer;
}

void ScriptedDialogs::beep()
{
    calls.push_back({"beep", QString()}, true);
}

int ScriptedDialogs::runModal(QDialog& dialog)
{
    std::function<int(QDialog&)> answer;
    const bool scripted = take(modalAnswers, answer, unscripted);
    calls.push_back({"modal", dialog.metaObject()->className()}, scripted);
    if (!scripted || !answer)
        return QDialog::Rejected;
    // The script has left the queue and its call is logged, so dialogs it opens are logged after
    // this one and take the answers that follow.
    return answer(dialog);
}

bool ScriptedDialogs::openUrl(const QUrl& url)
{
    calls.push_back({"url", url.toString()}, true);
    openedUrls.push_back(url);
    return openUrlSucceeds;
}

namespace {
class ScriptedProgress : public ProgressDialog {
public:
    ScriptedProgress(std::function<bool(int64_t, int64_t)> answer, ScriptedDialogs::CallLog& calls, int& offering)
        : answer_(std::move(answer)), calls_(calls), offering_(offering)
    {
        ++offering_;
        calls_.progressShown();
    }
    ~ScriptedProgress() override
    {
        stopOfferingCancel();
        calls_.progressGone();
    }
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;
    // A dialog that offers no Cancel asks its script nothing.
    bool advance(int64_t done, int64_t total) override { return !offers_ || !answer_ || answer_(done, total); }
    // A new text asks nothing either.
    void setText(const QString& text) override { calls_.push_back({"progressText", text}, true); }
    void stopOfferingCancel() override
    {
        // Runs both on request and from the destructor; the exchange makes sure the shared count
        // drops only once per dialog.
        if (std::exchange(offers_, false))
            --offering_;
    }

private:
    std::function<bool(int64_t, int64_t)> answer_;
    ScriptedDialogs::CallLog& calls_;
    int& offering_;
    bool offers_ = true;
};
} // namespace

std::unique_ptr<ProgressDialog> ScriptedDialogs::progress(QWidget*, const QString& text)
{
    std::function<bool(int64_t, int64_t)> answer;
    // Popped here and not through take(), which would count a missing script as unscripted.
    if (!progressAnswers.empty()) {
        answer = std::move(progressAnswers.front());
        progressAnswers.pop_front();
    }
    // A progress dialog asks nothing: one that runs to its end needs no script.
    calls.push_back({"progress", text}, true);
    return std::make_unique<ScriptedProgress>(std::move(answer), calls, offeringCancel_);
}

} // namespace veltrano
