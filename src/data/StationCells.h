// The cells of a station list's columns, read from the stations the window shows when shown or read.
#pragma once

#include "data/StationWindow.h"
#include "platform/ListCell.h"

#include <functional>
#include <memory>
#include <optional>

namespace veltrano {

// Whether the window still lives, for the cells that outlive it.
struct StationWindow::WindowToken {
    const StationWindow* window;
};

// A column's cells: what `shown` gives of station k while the window lives (nothing: an empty
// cell), written by formattedString, or in the ID column the station's number as it is; "" after
// the window has gone or for a key that names no station. Read while painting: it lets no failure
// out.
class StationWindow::StationCells final : public CellSource {
public:
    using Shown = std::function<std::optional<double>(int32_t k)>;
    // The ID column's cells.
    explicit StationCells(std::shared_ptr<const WindowToken> token);
    StationCells(std::shared_ptr<const WindowToken> token, Shown shown);

    QString cellText(int32_t k) const override;
    // The value the cell of station k shows; nothing for an empty cell.
    std::optional<double> value(int32_t k) const;
    // Whether the value is written by formattedString (not as a whole number: the IDs).
    bool formatted() const { return static_cast<bool>(shown_); }

private:
    std::shared_ptr<const WindowToken> token_;
    Shown shown_;
};

} // namespace veltrano
