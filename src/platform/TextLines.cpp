#include "platform/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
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

// Splits the blocks handed to it into lines at LF, CR LF and CR: the lines that end in a
// block, as views into it, or (the first, begun in the blocks before) into a text of its own.
class LineSplitter {
public:
    // Valid until the next call.
    const std::vector<std::string_view>& split(const char* data, qsizetype size)
    {
        lines_.clear();
        joined_.clear();
        qsizetype i = 0;
        if (afterCr_ && size > 0) {
            afterCr_ = false;
            if (data[0] == '\n')
                i = 1;
        }
        while (i < size) {
            const char* from = data + i;
            const auto left = static_cast<std::size_t>(size - i);
            // The next line end: the first CR before the next LF, else that LF.
            const auto* lf = static_cast<const char*>(std::memchr(from, '\n', left));
            const std::size_t toLf = lf ? static_cast<std::size_t>(lf - from) : left;
            const auto* cr = static_cast<const char*>(std::memchr(from, '\r', toLf));
            const std::size_t length = cr ? static_cast<std::size_t>(cr - from) : toLf;
            if (length == left) {
                // The line goes on in the next block.
                pending_.append(from, length);
                break;
            }
            if (pending_.empty()) {
                lines_.emplace_back(from, length);
            } else {
                joined_.swap(pending_);
                joined_.append(from, length);
                pending_.clear();
                lines_.emplace_back(joined_);
            }
            i += static_cast<qsizetype>(length) + 1;
            if (from[length] == '\r') {
                if (i == size)
                    afterCr_ = true;
                else if (data[i] == '\n')
                    ++i;
            }
        }
        return lines_;
    }
    // The last line, when the file does not end with a line end; empty when it does.
    std::string_view last() const { return pending_; }

private:
    std::vector<std::string_view> lines_;
    std::string joined_;  // the first line of the block, begun in the blocks before
    std::string pending_; // the last line begun, not yet ended
    bool afterCr_ = false;
};

} // namespace

namespace {

// The lines of the file's first `most` bytes (all of it where `most` is below 0) handed over a
// batch a block at a time; `whole` tells whether the file ended within them and `lines` took
// them all.
bool readLineBatches(const QString& path, const std::function<bool(const std::vector<std::string_view>& lines)>& lines,
    qint64 blockSize, qint64 most, bool& whole)
{
    whole = false;
    // A device never ends and a pipe may never deliver: only regular files of a sane size are read.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > largestTextFile)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LineSplitter splitter;
    QByteArray block;
    bool first = true;
    qint64 left = most < 0 ? largestTextFile + 1 : most;
    // UTF-16 text is read as UTF-8, decoded block by block.
    std::optional<QStringDecoder> decode;
    for (;;) {
        if (left <= 0) {
            // The head ends here; a line it cut is not handed over.
            if (!file.atEnd())
                return true;
            break;
        }
        // Into the same memory block after block: a block read afresh each time is memory the
        // system maps and unmaps again for each, page by page.
        const qint64 wanted = std::min(std::max<qint64>(blockSize, 4), left);
        block.resize(wanted);
        const qint64 got = file.read(block.data(), wanted);
        if (got < 0 || file.error() != QFileDevice::NoError)
            return false;
        block.resize(got);
        if (block.isEmpty())
            break;
        left -= block.size();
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
        const std::vector<std::string_view>& ended = splitter.split(block.constData(), block.size());
        if (!ended.empty() && !lines(ended))
            return true;
    }
    whole = splitter.last().empty() || lines({splitter.last()});
    return true;
}

} // namespace

bool forEachTextLineBatch(const QString& path,
    const std::function<bool(const std::vector<std::string_view>& lines)>& lines, qint64 blockSize)
{
    bool whole = false;
    return readLineBatches(path, lines, blockSize, -1, whole);
}

bool forEachHeadLine(
    const QString& path, qint64 most, const std::function<bool(std::string_view line)>& line, bool* whole)
{
    bool all = false;
    const bool read = readLineBatches(
        path,
        [&line](const std::vector<std::string_view>& lines) {
            for (const std::string_view l : lines)
                if (!line(l))
                    return false;
            return true;
        },
        qint64(1) << 16, most, all);
    if (whole)
        *whole = read && all;
    return read;
}

bool forEachTextLine(const QString& path, const std::function<bool(std::string_view line)>& line)
{
    // The whole file is the head of no fixed length.
    return forEachHeadLine(path, -1, line, nullptr);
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
