#include "platform/SafeFileWrite.h"

#include <QDir>
#include <QSaveFile>

namespace veltrano {

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    // write() only fills a buffer: a full disk shows itself when the buffer goes out, and
    // commit() renames the temporary file over the old one even when its own last write
    // failed. So every byte is flushed and checked before the rename.
    bool ok = file.open(QIODevice::WriteOnly);
    ok = ok && file.write(bytes) == bytes.size();
    ok = ok && file.flush();
    ok = ok && file.error() == QFileDevice::NoError;
    if (ok && file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    file.cancelWriting();
    return false;
}

QString fileMessage(const QString& words, const QString& path, const QString& reason)
{
    QString text = words + QStringLiteral(": \"") + QDir::toNativeSeparators(path) + QLatin1Char('"');
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason + QLatin1Char(')');
    return text;
}

} // namespace veltrano
