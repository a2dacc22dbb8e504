#include "platform/ScriptedDialogs.h"

#include <QDialog>

namespace veltrano {

namespace {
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
} // namespace

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Call& call : calls)
        if (call.kind == QLatin1String("message"))
            texts << call.text;
    return texts;
}

int ScriptedDialogs::count(const QString& kind) const
{
    int n = 0;
    for (const Call& call : calls)
        if (call.kind == kind)
            ++n;
    return n;
}

void ScriptedDialogs::message(QWidget*, const QString& text)
{
    calls.push_back({"message", text});
}

DialogButton ScriptedDialogs::threeButtons(QWidget*, const QString& message, const QString&, const QString&,
    const QString&, const QString&)
{
    calls.push_back({"threeButtons", message});
    DialogButton answer = DialogButton::Cancel;
    take(buttonAnswers, answer, unscripted);
    return answer;
}

QString ScriptedDialogs::openFile(QWidget*, const QString& filter)
{
    calls.push_back({"openFile", filter});
    QString answer;
    take(openAnswers, answer, unscripted);
    return answer;
}

QString ScriptedDialogs::saveFile(QWidget*, const QString& suggestedName, const QString&)
{
    calls.push_back({"saveFile", suggestedName});
    QString answer;
    take(saveAnswers, answer, unscripted);
    return answer;
}

bool ScriptedDialogs::pageSetup(QWidget*, QPrinter& printer)
{
    calls.push_back({"pageSetup", QString()});
    std::function<bool(QPrinter&)> answer;
    if (!take(pageSetupAnswers, answer, unscripted) || !answer)
        return false;
    return answer(printer);
}

bool ScriptedDialogs::printDialog(QWidget*, QPrinter& printer)
{
    calls.push_back({"print", QString()});
    std::function<bool(QPrinter&)> answer;
    if (!take(printAnswers, answer, unscripted) || !answer)
        return false;
    return answer(printer);
}

std::optional<QColor> ScriptedDialogs::pickColor(QWidget*, const QColor&, const QString& prompt)
{
    calls.push_back({"color", prompt});
    std::optional<QColor> answer;
    take(colorAnswers, answer, unscripted);
    return answer;
}

void ScriptedDialogs::beep()
{
    calls.push_back({"beep", QString()});
}

int ScriptedDialogs::runModal(QDialog& dialog)
{
    calls.push_back({"modal", dialog.metaObject()->className()});
    std::function<int(QDialog&)> answer;
    if (!take(modalAnswers, answer, unscripted) || !answer)
        return QDialog::Rejected;
    return answer(dialog);
}

bool ScriptedDialogs::openUrl(const QUrl& url)
{
    calls.push_back({"url", url.toString()});
    openedUrls.push_back(url);
    return openUrlSucceeds;
}

} // namespace veltrano
