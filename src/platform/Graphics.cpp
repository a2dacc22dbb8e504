/*
 * Holds the drawing state common to the surfaces and measures wrapped text. Each setter stores its
 * value before calling stateChanged, so an override already reads the new state, pen sizes below 1
 * raised to 1 included.
 */
#include "platform/Graphics.h"

#include "platform/TextWrap.h"

namespace veltrano {

void Graphics::setTextFont(const QString& family)
{
    textFont_ = family;
    stateChanged("TextFont");
}

void Graphics::setTextSize(double pixels)
{
    textSize_ = pixels;
    stateChanged("TextSize");
}

void Graphics::setBold(bool on)
{
    bold_ = on;
    stateChanged("Bold");
}

void Graphics::setItalic(bool on)
{
    italic_ = on;
    stateChanged("Italic");
}

void Graphics::setForeColor(const QColor& color)
{
    foreColor_ = color;
    stateChanged("ForeColor");
}

void Graphics::setPenWidth(int pixels)
{
    penWidth_ = pixels < 1 ? 1 : pixels;
    stateChanged("PenWidth");
}

void Graphics::setPenHeight(int pixels)
{
    penHeight_ = pixels < 1 ? 1 : pixels;
    stateChanged("PenHeight");
}

QStringList Graphics::wrappedLines(const QString& text, int wrapWidth) const
{
    // Widths come from the implementation's StringWidth, so breaks follow its current font.
    return wrapText(text, wrapWidth, [this](const QString& line) { return StringWidth(line); });
}

int Graphics::StringHeight(const QString& text, int wrapWidth) const
{
    // Three lines at a TextHeight of 14 give 42.
    return static_cast<int>(wrappedLines(text, wrapWidth).size()) * TextHeight();
}

} // namespace veltrano
