#include "platform/SafeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace veltrano {

namespace {

// The new file takes the permission bits of the one it replaces: the temporary file it is
// written to starts with the owner's alone. Only the owner's, group's and others' bits are
// copied: Qt's "user" bits say what this process may do (root may write a read-only file),
// and would add the owner's write bit. A file system that keeps no permissions keeps its own.
void keepPermissions(const QString& path, QFileDevice& replacement)
{
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions modeBits = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup
        | P::WriteGroup | P::ExeGroup | P::ReadOther | P::WriteOther | P::ExeOther;
    const QFileInfo old(path);
    if (old.exists())
        replacement.setPermissions(old.permissions() & modeBits);
}

} // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    // write() only fills a buffer: a full disk shows itself when the buffer goes out, and
    // commit() renames the temporary file over the old one even when its own last write
    // failed. So every byte is flushed and checked before the rename.
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        keepPermissions(path, file);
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

bool replaceFileSafely(const QString& path, const QByteArray& bytes, QString* reason)
{
    const QFileInfo target(path);
    // A file that may be written goes the common way.
    if (!target.exists() || target.isWritable())
        return writeFileSafely(path, bytes, reason);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    bool ok = file.open();
    if (ok)
        keepPermissions(path, file);
    ok = ok && file.write(bytes) == bytes.size();
    ok = ok && file.flush();
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    file.close();
    // The rename puts the whole new file in place of the old one at once.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

QString fileMessage(const QString& words, const QString& path, const QString& reason)
{
    QString text = words + QStringLiteral(": \"") + QDir::toNativeSeparators(path) + QLatin1Char('"');
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason + QLatin1Char(')');
    return text;
}

QString readProblemsMessage(const QString& path, const QStringList& problems)
{
    return fileMessage(QStringLiteral("Not everything in this file could be read as written"), path, {})
        + QLatin1Char('\n') + problems.join(QLatin1Char('\n'));
}

} // namespace veltrano
