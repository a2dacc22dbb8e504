/*
 * Turns the fields of a station line into numbers, and what went wrong during a read into text for
 * the user. The readers count problems as they go, and only afterwards are the counts worded here,
 * so a file with a thousand bad lines yields one sentence per kind of problem. stationFileMessage
 * then joins such sentences under the file's path. Singular and plural are worded separately
 * throughout.
 */
#include "data/StationLines.h"

#include "platform/SafeFileWrite.h"

#include "model/NumberText.h"

namespace veltrano {

bool fileNumber(std::string_view field, double& value)
{
    // An empty view has no such character either, so both "" and a field of blanks read as 0 and
    // succeed, without reaching typedNumber.
    if (field.find_first_not_of(" \t") == std::string_view::npos) {
        value = 0;
        return true;
    }
    const std::optional<double> read = typedNumber(field);
    if (read)
        value = *read;
    return read.has_value();
}

QString linesText(long long n)
{
    return n == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(n);
}

void LineTally::add(const QString& why, long long lines)
{
    // Keeps a reason from being listed with a count of zero, and total_ equal to the sum of the
    // counts.
    if (lines < 1)
        return;
    total_ += lines;
    // A linear search keeps the reasons in the order first met: adding A twice, B once, then A
    // again gives A 3, B 1 and a total of 4.
    for (auto& [reason, count] : reasons_)
        if (reason == why) {
            count += lines;
            return;
        }
    reasons_.emplace_back(why, lines);
}

QString lineNumbersText(const std::vector<int64_t>& lines)
{
    constexpr std::size_t kNamed = 10;
    if (lines.empty())
        return {};
    if (lines.size() == 1)
        return QStringLiteral("line %1").arg(lines.front());
    QStringList numbers;
    const std::size_t named = std::min(lines.size(), kNamed);
    for (std::size_t i = 0; i < named; ++i)
        numbers << QString::number(lines[i]);
    // Twelve lines give the first ten and "and 2 more"; exactly ten are all named by the code
    // below.
    if (lines.size() > kNamed)
        return QStringLiteral("lines %1 and %2 more").arg(numbers.join(QStringLiteral(", "))).arg(lines.size() - kNamed);
    // At least two numbers are left at this point, so the joined part is not empty once the last
    // is taken off.
    const QString last = numbers.takeLast();
    return QStringLiteral("lines %1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
}

QString anomalyWords(FailedCalculation::Anomaly anomaly)
{
    // Unknown leaves the switch for the general words after it, as would a value that matches no
    // case.
    switch (anomaly) {
    case FailedCalculation::Anomaly::Gravity:
        return QStringLiteral("the gravity anomaly");
    case FailedCalculation::Anomaly::Magnetic:
        return QStringLiteral("the magnetic anomaly");
    case FailedCalculation::Anomaly::Unknown:
        break;
    }
    return QStringLiteral("the anomaly");
}

QString LineTally::message() const
{
    if (total_ == 0)
        return {};
    QString text = QStringLiteral("%1 of this file %2 skipped:")
                       .arg(linesText(total_), total_ == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    // Both texts go into one arg call, which replaces in a single pass, so a "%1" inside a reason
    // is not taken for a placeholder.
    for (const auto& [reason, count] : reasons_)
        text += QStringLiteral("\n%1 %2").arg(linesText(count), reason);
    return text;
}

// Needs end() to have run first, since that settles count and negativeCount for the last count
// line. A count of 0 on a count line sets negativeCount too.
std::vector<QString> DataFileTally::messages(const char* kind, long long read) const
{
    const QString what = QString::fromLatin1(kind);
    std::vector<QString> out;
    if (negativeCount)
        out.push_back(
            QStringLiteral("The count of measurements in this file, %1, is not a positive whole number").arg(count));
    if (tooShort == 1)
        out.push_back(QStringLiteral("A %1 measurement line was too short and was ignored").arg(what));
    else if (tooShort > 1)
        out.push_back(QStringLiteral("%1 %2 measurement lines were too short and were ignored").arg(tooShort).arg(what));
    if (notNumbers == 1)
        out.push_back(
            QStringLiteral("A %1 measurement line held a value that is not a number and was ignored").arg(what));
    else if (notNumbers > 1)
        out.push_back(QStringLiteral("%1 %2 measurement lines held a value that is not a number and were ignored")
                          .arg(notNumbers)
                          .arg(what));
    // A read stopped at the limit would usually differ from the count as well, so only the limit
    // is told. Skipped lines are not in read: a count of 5 with 2 lines too short and 3 read gives
    // both the too-short message and the one about the count.
    if (full)
        out.push_back(stationLimitMessage());
    // A file without a count line has a count of 0, which differs whenever a station was read.
    else if (static_cast<long long>(count) != read)
        out.push_back(QStringLiteral("Number of points in file differed from count value.  Was file edited?"));
    return out;
}

// Meant for at least one line, as an empty list would be worded as 0 lines. The placeholders are
// numbered differently in the two texts: the plural puts the number of lines first, which moves
// the kind from %1 to %2.
QString DataFileTally::notComputedMessage(const char* kind, const std::vector<int64_t>& lines, const QString& body)
{
    const QString what = QString::fromLatin1(kind);
    const QString where = lineNumbersText(lines);
    // The body the stations failed at, where one is to blame.
    const QString of = body.isEmpty() ? QString() : QStringLiteral(" of ") + body;
    if (lines.size() == 1)
        return QStringLiteral("A %1 measurement line held a position where the %1 anomaly%2 cannot be computed and "
                              "was ignored (%3)")
            .arg(what, of, where);
    return QStringLiteral("%1 %2 measurement lines held a position where the %2 anomaly%3 cannot be computed and were "
                          "ignored (%4)")
        .arg(QString::number(lines.size()), what, of, where);
}

// With no station read there is a message even when problems is empty; otherwise an empty list
// gives an empty text, and the caller has nothing to show.
QString stationFileMessage(const QString& path, bool noneRead, const QStringList& problems)
{
    if (!noneRead)
        return problems.isEmpty() ? QString() : readProblemsMessage(path, problems);
    QString text = fileMessage(QStringLiteral("No stations were read from this file"), path, {});
    for (const QString& problem : problems)
        text += QLatin1Char('\n') + problem;
    return text;
}

QString stationLimitMessage()
{
    // The single arg fills both places marked %1, so the two numbers cannot disagree.
    return QStringLiteral("This file holds more than %1 stations, the most a window takes: only the first %1 were read.")
        .arg(mostStationsRead);
}

} // namespace veltrano
