/*
 * Splits a text at its line ends, then fills each paragraph's lines one after another, measuring
 * every candidate through the caller's widthOf. A wrap width of 0 or less leaves the paragraphs as
 * they are.
 */
#include "platform/TextWrap.h"

#include <QRegularExpression>

namespace veltrano {

namespace {

QString trimmedRight(const QString& text)
{
    int end = static_cast<int>(text.size());
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

void wrapParagraph(QString rest, int wrapWidth, const std::function<int(const QString&)>& widthOf, QStringList* lines)
{
    bool first = true;
    while (first || !rest.isEmpty()) {
        // Spaces after a break are dropped, while those that open the paragraph stay. If only
        // spaces remain, no further line is added.
        if (!first) {
            int skip = 0;
            while (skip < rest.size() && rest.at(skip) == QLatin1Char(' '))
                ++skip;
            rest = rest.mid(skip);
            if (rest.isEmpty())
                return;
        }
        first = false;
        if (widthOf(trimmedRight(rest)) <= wrapWidth) {
            lines->append(trimmedRight(rest));
            return;
        }
        int breakAt = -1;
        // Only the first space of a run can be a break. With one unit per character and a width of
        // 5, "ab cd ef" breaks at 5, giving "ab cd" and then "ef".
        for (int p = 1; p < rest.size(); ++p) {
            if (rest.at(p) != QLatin1Char(' ') || rest.at(p - 1) == QLatin1Char(' '))
                continue;
            if (widthOf(rest.left(p)) > wrapWidth)
                break;
            breakAt = p;
        }
        if (breakAt < 0) {
            // No space fits: break the word between characters.
            int n = 1;
            // Starting from one character, however wide, shortens the rest in every round, so the
            // loop ends.
            while (n < rest.size() && widthOf(rest.left(n + 1)) <= wrapWidth)
                ++n;
            breakAt = n;
        }
        lines->append(rest.left(breakAt));
        rest = rest.mid(breakAt);
    }
}

} // namespace

QStringList wrapText(const QString& text, int wrapWidth, const std::function<int(const QString&)>& widthOf)
{
    // One line that is not to be wrapped: itself (the usual case of a label).
    if (wrapWidth <= 0 && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return QStringList{text};
    // CR LF is tried before CR alone, or each such pair would give an extra empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList paragraphs = text.split(lineEnd);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        if (wrapWidth <= 0 || paragraph.isEmpty())
            lines.append(paragraph);
        else
            wrapParagraph(paragraph, wrapWidth, widthOf, &lines);
    }
    return lines;
}

} // namespace veltrano
