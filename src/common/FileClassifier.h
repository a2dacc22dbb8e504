// What a text file holds, read from the keys of its lines.
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace veltrano::Utilities {

// The head of a file that File > Open classifies it by, in bytes: a megabyte, read in a moment
// whatever the file's size. The program writes a model's lines first, so that a model is known
// from its head; stations further on are found by the reader of the model, or by stationKinds.
constexpr qint64 fileTypeHead = qint64(1) << 20;

// Classifies a text file by the lines that end within its first `head` bytes: 4 model, 8
// gravity data, 16 magnetic data, 1 and 2 other programs' kinds, summed; -2 when the file cannot
// be read. `whole`, when given, tells whether those lines were the whole file.
int32_t fileType(const QString& path, qint64 head = fileTypeHead, bool* whole = nullptr);

// The stations a line holds, as fileType counts them: 8 for a "Gravity" line of more than 3
// fields, 16 for a "Magnetic" line of more than 5, 0 for any other line.
int32_t stationKind(std::string_view line);

// The kinds of stations (8, 16, summed) the lines of the whole file hold, read within the
// running operation (LongWork::step between the blocks read: the wait cursor, the progress
// dialog and Cancel), until both are found; -2 when the file cannot be read.
int32_t stationKinds(const QString& path);

} // namespace veltrano::Utilities
