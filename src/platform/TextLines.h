// Reading a text file line by line, whatever its line ends (LF, CR LF or CR) and byte-order mark.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

// The largest file read as text.
constexpr qint64 largestTextFile = qint64(1) << 30;

// The file's lines without their line ends or a leading byte-order mark (UTF-16 text
// comes back as UTF-8); false when it cannot be opened or read, when it is not a regular
// file (a device or a pipe) or when it is larger than largestTextFile.
bool readTextLines(const QString& path, std::vector<std::string>& lines);

// Hands each line of the file to `line` in turn, without its line end (the same lines as
// readTextLines gives), reading a block at a time so that only the line at hand is held;
// `line` returns false to stop the reading there. False when the file cannot be read, as for
// readTextLines; lines handed over before a read error are not taken back.
bool forEachTextLine(const QString& path, const std::function<bool(std::string_view line)>& line);

// The same lines handed over a batch at a time, in order: the lines that end in each block of
// the file read (blockSize bytes), valid during the call. `lines` returns false to stop the
// reading there.
bool forEachTextLineBatch(const QString& path,
    const std::function<bool(const std::vector<std::string_view>& lines)>& lines, qint64 blockSize = qint64(1) << 20);

// The lines that end within the first `most` bytes of the file (all of it where `most` is below
// 0), handed over one at a time as forEachTextLine hands them (a line the head cuts is not);
// `whole`, when given, tells whether they were all of the file's lines (false also where `line`
// stopped the reading). False when the file cannot be read, as for readTextLines.
bool forEachHeadLine(
    const QString& path, qint64 most, const std::function<bool(std::string_view line)>& line, bool* whole = nullptr);

// Why readTextLines cannot read a file, in the system's words where it has them.
QString whyUnreadable(const QString& path);

} // namespace veltrano
