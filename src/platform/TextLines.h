// Reading a text file line by line, whatever its line ends (LF, CR LF or CR).
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace veltrano {

// The file's lines without their line ends; false when it cannot be opened or read.
bool readTextLines(const QString& path, std::vector<std::string>& lines);

} // namespace veltrano
