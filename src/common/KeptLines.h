// What a save over an existing file keeps of it: the lines of this program's other kinds of
// content (a model's, the other kind of stations'), so that a save never takes them away.
#pragma once

#include <QString>

#include <string>

namespace veltrano::Utilities {

// What a save writes into a file: a model, or the stations of one kind.
enum class SavedContent { Model, GravityStations, MagneticStations };

// The lines of the text file at `path` that a save of `saved` over it keeps, as the file holds
// them, in its order, each ended by "\n", appended to `lines`; false (nothing appended) when the
// file cannot be read. Keys are matched in any letter case.
// - A model save keeps the stations: every "NumberMeasurements", "Gravity" and "Magnetic" line.
// - A save of one kind of stations keeps the model's lines (the keys the model file holds:
//   "LeftEdge", "RightEdge", "Bottom", "ProfileAzimuth", the field's, "Body", "X", "Color") and
//   the other kind's station lines with their count line; a count line counts the station lines
//   after it up to the next count line, and one is kept only when stations of the other kind are
//   among those (its own kind's is written anew, one of no station goes).
// Every other line (this save's own, blank lines, other programs' text) is the save's to replace.
bool keptLines(const QString& path, SavedContent saved, std::string& lines);

} // namespace veltrano::Utilities
