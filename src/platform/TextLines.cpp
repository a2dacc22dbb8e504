#include "platform/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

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

namespace {

// Splits the bytes handed to it into lines at LF, CR LF and CR, across block boundaries.
class LineSplitter {
public:
    explicit LineSplitter(const std::function<bool(std::string_view)>& line) : line_(line) {}

    // False once the reader asked to stop.
    bool feed(const char* data, qsizetype size)
    {
        for (qsizetype i = 0; i < size; ++i) {
            const char c = data[i];
            if (afterCr_) {
                afterCr_ = false;
                if (c == '\n')
                    continue;
            }
            if (c == '\r' || c == '\n') {
                afterCr_ = c == '\r';
                if (!line_(current_))
                    return false;
                current_.clear();
            } else {
                // The run up to the next line end goes in at once.
                qsizetype end = i + 1;
                while (end < size && data[end] != '\r' && data[end] != '\n')
                    ++end;
                current_.append(data + i, static_cast<std::size_t>(end - i));
                i = end - 1;
            }
        }
        return true;
    }
    // The last line, when the file does not end with a line end.
    void finish()
    {
        if (!current_.empty())
            line_(current_);
    }

private:
    const std::function<bool(std::string_view)>& line_;
    std::string current_;
    bool afterCr_ = false;
};

} // namespace

bool forEachTextLine(const QString& path, const std::function<bool(std::string_view line)>& line)
{
    // A device never ends and a pipe may never deliver: only regular files of a sane size are read.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > largestTextFile)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LineSplitter lines(line);
    constexpr qint64 blockSize = 1 << 16;
    QByteArray block;
    bool first = true;
    // UTF-16 text is read as UTF-8, decoded block by block.
    std::optional<QStringDecoder> decode;
    for (;;) {
        block = file.read(blockSize);
        if (file.error() != QFileDevice::NoError)
            return false;
        if (block.isEmpty())
            break;
        if (first) {
            first = false;
            // A byte-order mark is not part of the first line. (A file's first block holds
            // at least its first three bytes: reads of a regular file are not cut short.)
            if (block.startsWith("\xEF\xBB\xBF")) {
                block.remove(0, 3);
            } else if (block.size() >= 2 && (block.startsWith("\xFF\xFE") || block.startsWith("\xFE\xFF"))) {
                decode.emplace(block.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
                block.remove(0, 2);
            }
        }
        if (decode)
            block = QString((*decode)(block)).toUtf8();
        if (!lines.feed(block.constData(), block.size()))
            return true;
    }
    lines.finish();
    return true;
}

bool readTextLines(const QString& path, std::vector<std::string>& lines)
{
    lines.clear();
    const bool read = forEachTextLine(path, [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    if (!read)
        lines.clear();
    return read;
}

} // namespace veltrano
