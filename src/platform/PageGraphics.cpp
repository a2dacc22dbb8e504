/*
 * Breaks text into lines by measuring with the subclass's StringWidth, so results follow the font
 * set at the moment of the call.
 */
#include "platform/PageGraphics.h"

#include "platform/TextWrap.h"

namespace veltrano {

QStringList PageGraphics::wrappedLines(const QString& text, int wrapWidth) const
{
    return wrapText(text, wrapWidth, [this](const QString& line) { return StringWidth(line); });
}

int PageGraphics::StringHeight(const QString& text, int wrapWidth) const
{
    return static_cast<int>(wrappedLines(text, wrapWidth).size()) * TextHeight();
}

} // namespace veltrano
