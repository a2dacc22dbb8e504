// Where cells of the editable list bound to a source take their texts.
#pragma once

#include <QString>

#include <cstdint>

namespace veltrano {

// The text of a key (a station, say), asked each time a bound cell is read (by the
// view, for the rows it shows, or by a reader of the cell), so that a column of many
// thousands of values follows them without a write per cell. A source whose owner
// has gone answers "".
class CellSource {
public:
    virtual ~CellSource() = default;
    virtual QString cellText(int32_t key) const = 0;
};

} // namespace veltrano
