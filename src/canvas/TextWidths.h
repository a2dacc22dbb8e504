// Text widths remembered per font, so that a plot drawn again measures none of its labels twice.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <tuple>

namespace veltrano {

class Graphics;

// The widths of texts in g's font, remembered per family, size and resolution
// (plain text only: bold or italic text is measured every time). Only for one
// kind of surface: a page measures otherwise than the screen.
class TextWidths {
public:
    int32_t width(const Graphics& g, const QString& text);
    // How many texts have been measured (not found remembered) so far.
    int64_t measured() const { return measured_; }

private:
    using Font = std::tuple<QString, double, int>;
    std::map<Font, QHash<QString, int32_t>> widths_;
    int64_t remembered_ = 0;
    int64_t measured_ = 0;
};

} // namespace veltrano
