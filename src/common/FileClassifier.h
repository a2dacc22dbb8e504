// What a text file holds, read from the keys of its lines.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace veltrano::Utilities {

// Classifies a text file: 4 model, 8 gravity data, 16 magnetic data, 1 and 2
// other programs' kinds, summed; -2 when the file cannot be read.
int32_t fileType(const QString& path);

// The lines of a text file that hold stations (its "NumberMeasurements", "Gravity" and
// "Magnetic" lines, keys in any letter case), as the file holds them, each ended by "\n", in
// the file's order, appended to `lines`; false when the file cannot be read.
bool stationLines(const QString& path, std::string& lines);

} // namespace veltrano::Utilities
