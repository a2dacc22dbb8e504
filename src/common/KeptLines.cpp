/*
 * Reads the existing file once and sorts its lines by key into those the save keeps and those it
 * replaces. Kept lines do not go straight to the result: they wait behind the last count line
 * until the next one, or the end of the file, shows whether that count line stays. The caller's
 * text is touched only after the whole file has been read.
 */
#include "common/KeptLines.h"

#include "platform/KeyedLines.h"
#include "platform/TextLines.h"

#include <string_view>

namespace veltrano::Utilities {

namespace {

enum class KeptLineKind { Model, Count, Gravity, Magnetic, Other };

// The keys the model file's lines are read by.
const char* const modelLineKeys[] = {"LeftEdge", "RightEdge", "Bottom", "ProfileAzimuth", "Latitude", "MagIntensity",
    "MagInclination", "MagDeclination", "Declination", "Body", "X", "Color"};

KeptLineKind keptLineKind(std::string_view line)
{
    const std::string_view key = line.substr(0, line.find(','));
    if (isKey(key, "NumberMeasurements"))
        return KeptLineKind::Count;
    if (isKey(key, "Gravity"))
        return KeptLineKind::Gravity;
    if (isKey(key, "Magnetic"))
        return KeptLineKind::Magnetic;
    for (const char* modelKey : modelLineKeys)
        if (isKey(key, modelKey))
            return KeptLineKind::Model;
    return KeptLineKind::Other;
}

} // namespace

bool keptLines(const QString& path, SavedContent saved, std::string& lines)
{
    const KeptLineKind own = saved == SavedContent::Model ? KeptLineKind::Model
        : saved == SavedContent::GravityStations          ? KeptLineKind::Gravity
                                                          : KeptLineKind::Magnetic;
    std::string kept;
    // The count line read last, and the lines kept after it: it is kept, or not, once the
    // station lines it counts are known.
    std::string count;
    std::string after;
    bool otherStations = false;
    // Closes one group. In a gravity save, a count line followed by two "Gravity" lines is dropped
    // here, as otherStations is still false; a later one followed by three "Magnetic" lines is
    // kept, ahead of those three.
    auto endCount = [&] {
        if (!count.empty() && (own == KeptLineKind::Model || otherStations))
            kept += count;
        kept += after;
        count.clear();
        after.clear();
        otherStations = false;
    };
    const bool read = forEachTextLine(path, [&](std::string_view line) {
        const KeptLineKind kind = keptLineKind(line);
        if (kind == KeptLineKind::Count) {
            endCount();
            count.assign(line);
            count += '\n';
        } else if (kind != own && kind != KeptLineKind::Other) {
            // A model line is kept but does not set the flag, so a count line with only model
            // lines after it goes when stations are saved.
            otherStations = otherStations || kind != KeptLineKind::Model;
            after += line;
            after += '\n';
        }
        return true;
    });
    if (!read)
        return false;
    // The last group has no count line after it to close it; without this call its lines would be
    // lost.
    endCount();
    lines += kept;
    return true;
}

} // namespace veltrano::Utilities
