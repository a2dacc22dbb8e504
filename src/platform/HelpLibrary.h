// The pages of a help folder: contents by folder, an index of keywords and a full-text search.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace veltrano {

struct HelpPage {
    QString path;     // absolute path of the page
    QString title;    // its <title>, else its first heading, else its file name
    QStringList keywords;
    QString text;     // the page as plain text, for searching
};

// A folder of pages; the pages directly in the help folder have an empty title.
struct HelpCategory {
    QString title;
    std::vector<int> pages;
};

class HelpLibrary {
public:
    // Reads every .htm and .html page of the folder and of its sub-folders,
    // one level deep, in the order of their names.
    explicit HelpLibrary(const QString& folder);

    const QString& folder() const { return folder_; }
    const std::vector<HelpPage>& pages() const { return pages_; }
    const std::vector<HelpCategory>& categories() const { return categories_; }
    // The page at a path, or -1.
    int pageAt(const QString& path) const;

    // Index entries: each keyword (and each page title) with the pages that
    // carry it, ordered without regard to letter case.
    std::vector<std::pair<QString, std::vector<int>>> index() const;

    // The words of a search: letters and digits, lower case, duplicates dropped.
    static QStringList words(const QString& query);
    // The pages that hold every word of the query (in their text, or in their
    // title and keywords only when fullText is false), most occurrences first.
    std::vector<int> search(const QString& query, bool fullText = true) const;

    // A name without its ordering number and dashes: "002-Veltrano" -> "Veltrano".
    static QString displayName(const QString& fileOrFolderName);

private:
    void addFolder(const QString& path, const QString& title);
    QString folder_;
    std::vector<HelpPage> pages_;
    std::vector<HelpCategory> categories_;
};

} // namespace veltrano
