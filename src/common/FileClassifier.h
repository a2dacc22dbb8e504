// What a text file holds, read from the keys of its lines.
#pragma once

#include <QString>

#include <cstdint>

namespace veltrano::Utilities {

// Classifies a text file: 4 model, 8 gravity data, 16 magnetic data, 1 and 2
// other programs' kinds, summed; -2 when the file cannot be read.
int32_t fileType(const QString& path);

} // namespace veltrano::Utilities
