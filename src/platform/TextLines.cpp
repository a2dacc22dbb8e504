#include "platform/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace veltrano {

QString whyUnreadable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("No such file");
    if (!info.isFile())
        return QStringLiteral("Not a regular file");
    if (info.size() > largestTextFile)
        return QStringLiteral("Larger than 1 GB");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return QStringLiteral("Not readable as text");
}

bool readTextLines(const QString& path, std::vector<std::string>& lines)
{
    lines.clear();
    // A device never ends and a pipe may never deliver: only regular files of a sane size are read.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > largestTextFile)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    bool failed = file.error() != QFileDevice::NoError;
    file.close();
    if (failed)
        return false;
    // A byte-order mark is not part of the first line; UTF-16 text is read as UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    } else if (bytes.size() >= 2 && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))) {
        auto decode = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        bytes = QString(decode(bytes.mid(2))).toUtf8();
    }
    std::string line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}

} // namespace veltrano
