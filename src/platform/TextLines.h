// Reading a text file line by line, whatever its line ends (LF, CR LF or CR) and byte-order mark.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace veltrano {

// The largest file read as text.
constexpr qint64 largestTextFile = qint64(1) << 30;

// The file's lines without their line ends or a leading byte-order mark (UTF-16 text
// comes back as UTF-8); false when it cannot be opened or read, when it is not a regular
// file (a device or a pipe) or when it is larger than largestTextFile.
bool readTextLines(const QString& path, std::vector<std::string>& lines);

// Why readTextLines cannot read a file, in the system's words where it has them.
QString whyUnreadable(const QString& path);

} // namespace veltrano
