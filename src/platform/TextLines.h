// Reading a text file line by line, whatever its line ends (LF, CR LF or CR) and byte-order mark.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace veltrano {

// The file's lines without their line ends or a leading byte-order mark (UTF-16 text
// comes back as UTF-8); false when it cannot be opened or read.
bool readTextLines(const QString& path, std::vector<std::string>& lines);

} // namespace veltrano
