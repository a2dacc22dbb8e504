// What a text file holds, read from the keys of its lines.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>

namespace veltrano::Utilities {

// Classifies a text file by every one of its lines, wherever they stand in the file: 4 model,
// 8 gravity data, 16 magnetic data, 1 and 2 other programs' kinds, summed; -2 when the file
// cannot be read. Within the running operation it looks at Cancel between the blocks it reads
// (LongWork::step: the wait cursor, the progress dialog). `settled`, when given, is told the
// kinds found so far after each block and stops the reading once it says that what remains
// can no longer change what its caller does with them; the kinds found by then are returned.
int32_t fileType(const QString& path, const std::function<bool(int32_t found)>& settled = {});

// The lines the first look of File > Open takes, in bytes: a megabyte, read in a moment whatever
// the file's size, which holds the whole of most files and settles what most others hold.
constexpr qint64 fileTypeFirstLook = qint64(1) << 20;

// The same kinds from the lines that end within the file's first `head` bytes alone; `whole`
// tells whether those were all of its lines.
int32_t fileTypeOfHead(const QString& path, qint64 head, bool& whole);

// The stations a line holds, as fileType counts them: 8 for a "Gravity" line of more than 3
// fields, 16 for a "Magnetic" line of more than 5, 0 for any other line.
int32_t stationKind(std::string_view line);

} // namespace veltrano::Utilities
