// Breaking printed text into lines no wider than a wrap width.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace veltrano {

// The lines of `text` as a page prints it. Line ends (LF, CR or CRLF) always start a new
// line. With `wrapWidth` > 0 a line breaks at the last space that lets it fit (the
// spaces at the break are dropped), and a word wider than the wrap width is broken
// between characters, at least one character per line. An empty text is one empty line.
// `widthOf` measures a text in the same units as `wrapWidth`.
QStringList wrapText(const QString& text, int wrapWidth, const std::function<int(const QString&)>& widthOf);

} // namespace veltrano
