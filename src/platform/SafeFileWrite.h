// Writing a whole file so that a failure never costs the file that was there.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace veltrano {

// Writes `bytes` to a temporary file beside `path` and puts it in place of `path` only once every
// byte has reached the file system. On failure the old file is left as it was, no temporary file
// remains, `reason` (when given) receives the system's reason, and the result is false.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// The same for a file the program keeps for itself (the preferences): an old file that is
// read-only is replaced too, as a rename replaces it, and stays whole until the new one is.
bool replaceFileSafely(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// A message about a file: the program's own words, then the file and the system's reason,
// as in: Trouble saving this file: "/home/me/model.txt" (No space left on device).
QString fileMessage(const QString& words, const QString& path, const QString& reason);

// The one message after a read that met problems: the file named, then one problem a line.
QString readProblemsMessage(const QString& path, const QStringList& problems);

} // namespace veltrano
