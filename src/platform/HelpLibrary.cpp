/*
 * Loads a folder of HTML help pages into memory and answers lookups from there. The constructor
 * reads the pages through addFolder and readPage; a page is known from then on by its position in
 * pages_, which categories, index and search hand out. Nothing is read again later, so changes on
 * disk show only in a new HelpLibrary.
 */
#include "platform/HelpLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <map>

namespace veltrano {

namespace {

// Passes the first captured group through a QTextDocument, which drops inner tags and decodes
// entities; line breaks and runs of spaces become single spaces. No match gives an empty string,
// which lets readPage try its next source.
QString firstMatch(const QString& html, const QString& pattern)
{
    QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch m = re.match(html);
    if (!m.hasMatch())
        return QString();
    QTextDocument plain;
    plain.setHtml(m.captured(1));
    return plain.toPlainText().simplified();
}

// A file that cannot be opened still becomes a page, titled from its file name and with empty
// text.
HelpPage readPage(const QString& path)
{
    HelpPage page;
    page.path = QFileInfo(path).absoluteFilePath();
    QFile file(path);
    QString html;
    if (file.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(file.readAll());
    page.title = firstMatch(html, QStringLiteral("<title[^>]*>(.*?)</title>"));
    if (page.title.isEmpty())
        page.title = firstMatch(html, QStringLiteral("<h1[^>]*>(.*?)</h1>"));
    if (page.title.isEmpty())
        page.title = HelpLibrary::displayName(QFileInfo(path).completeBaseName());
    // Matches only a tag with name before content, both in double quotes; the keywords are split
    // at commas and empty ones dropped.
    QRegularExpression meta(QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = meta.match(html);
    if (m.hasMatch())
        for (const QString& keyword : m.captured(1).split(','))
            if (!keyword.trimmed().isEmpty())
                page.keywords << keyword.trimmed();
    QTextDocument document;
    document.setHtml(html);
    page.text = document.toPlainText();
    return page;
}

QStringList pageFiles(const QDir& dir)
{
    return dir.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

HelpLibrary::HelpLibrary(const QString& folder) : folder_(QDir::cleanPath(folder))
{
    addFolder(folder_, QString());
    QDir dir(folder_);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        addFolder(dir.filePath(sub), displayName(sub));
}

void HelpLibrary::addFolder(const QString& path, const QString& title)
{
    HelpCategory category{title, {}};
    QDir dir(path);
    for (const QString& name : pageFiles(dir)) {
        // Taken before the push, so it equals the position the page is about to get.
        category.pages.push_back(static_cast<int>(pages_.size()));
        pages_.push_back(readPage(dir.filePath(name)));
    }
    // A folder without pages makes no category.
    if (!category.pages.empty())
        categories_.push_back(std::move(category));
}

int HelpLibrary::pageAt(const QString& path) const
{
    // Made absolute as readPage does, since the comparison is by exact string.
    QString wanted = QFileInfo(path).absoluteFilePath();
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].path == wanted)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::pair<QString, std::vector<int>>> HelpLibrary::index() const
{
    // The lower-case key merges spellings and gives the order, while the first spelling met is
    // shown. A page titled "Printing" with the keyword "printing" yields one entry, "Printing",
    // listing that page once.
    std::map<QString, std::pair<QString, std::vector<int>>> byKey;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        QStringList entries = pages_[i].keywords;
        entries.prepend(pages_[i].title);
        for (const QString& entry : entries) {
            auto& slot = byKey[entry.toLower()];
            if (slot.first.isEmpty())
                slot.first = entry;
            if (std::find(slot.second.begin(), slot.second.end(), static_cast<int>(i)) == slot.second.end())
                slot.second.push_back(static_cast<int>(i));
        }
    }
    std::vector<std::pair<QString, std::vector<int>>> result;
    for (auto& [key, entry] : byKey)
        result.push_back(std::move(entry));
    return result;
}

QStringList HelpLibrary::words(const QString& query)
{
    // Dropping repeats keeps search from counting the same word twice.
    QStringList result;
    for (const QString& word : query.toLower().split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
        if (!result.contains(word))
            result << word;
    return result;
}

std::vector<int> HelpLibrary::search(const QString& query, bool fullText) const
{
    QStringList wanted = words(query);
    std::vector<std::pair<int, int>> hits; // (occurrences, page)
    if (wanted.isEmpty())
        return {};
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const HelpPage& page = pages_[i];
        QString haystack = fullText ? page.title + '\n' + page.text : page.title + '\n' + page.keywords.join('\n');
        haystack = haystack.toLower();
        int total = 0;
        bool all = true;
        for (const QString& word : wanted) {
            // Bound to the start of a word only: "print" finds "printing" but not "blueprint".
            QRegularExpression re(QStringLiteral("\\b") + QRegularExpression::escape(word));
            int n = static_cast<int>(haystack.count(re));
            if (n == 0) {
                // One missing word rules the page out, however often the others occur.
                all = false;
                break;
            }
            total += n;
        }
        if (all)
            hits.emplace_back(total, static_cast<int>(i));
    }
    // Stable, so pages with equal counts stay in page order: counts 3, 5, 3 for pages 0, 1, 2 give
    // 1, 0, 2.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<int> result;
    for (auto& hit : hits)
        result.push_back(hit.second);
    return result;
}

QString HelpLibrary::displayName(const QString& name)
{
    QString shown = name;
    shown.remove(QRegularExpression(QStringLiteral("^\\d+[-_ ]*")));
    shown.replace('-', ' ').replace('_', ' ');
    // A name made only of digits, such as "2024", would end up empty and is shown as it is.
    return shown.isEmpty() ? name : shown;
}

} // namespace veltrano
