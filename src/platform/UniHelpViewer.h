// The help viewer window: a page browser with contents, index and search over the help folder.
#pragma once

#include "platform/HelpLibrary.h"

#include <QMainWindow>
#include <QRect>

#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QUrl;

namespace veltrano {

// What the program hands to the viewer.
struct HelpViewerSettings {
    QString HelpTitle;
    QString HelpFolder;
    QString HomePage;       // relative to the help folder
    QString FontName;       // of the contents, index and search lists
    QString AltFont;        // used when FontName is not installed
    int FontSize = 11;
    bool UseFullTextSearch = true;
    bool ShowSearchHighlights = true;
    bool ShowPrintButton = true;
    QRect frame;            // left, top, width, height of the window's content
};

class UniHelpViewer : public QMainWindow {
    Q_OBJECT
public:
    // Shows a page: in the open viewer, or in a new one placed at the settings'
    // frame. None when the page is not a readable file.
    static UniHelpViewer* Run(const HelpViewerSettings& settings, const QString& page);
    // The open viewer, or none.
    static UniHelpViewer* existing();

    explicit UniHelpViewer(const HelpViewerSettings& settings);
    ~UniHelpViewer() override;

    const HelpViewerSettings& settings() const { return settings_; }
    const HelpLibrary& library() const { return *library_; }

    // Shows a page of the folder (or any local file); false when it is not a file.
    bool showPage(const QString& path);
    QString currentPage() const;
    void goHome();
    // Lists the pages that match; the first one is shown with the words highlighted.
    void search(const QString& query);
    // Narrows the index to the entries that start with the text.
    void filterIndex(const QString& text);
    void print();

    QTextBrowser* browser() const { return browser_; }
    QTabWidget* tabs() const { return tabs_; }
    QTreeWidget* contents() const { return contents_; }
    QListWidget* indexList() const { return index_; }
    QLineEdit* indexField() const { return indexField_; }
    QLineEdit* searchField() const { return searchField_; }
    QListWidget* searchResults() const { return results_; }
    QAction* printAction() const { return printAction_; }
    // The words highlighted on the page shown.
    QStringList highlightedWords() const { return highlighted_; }

private:
    // The tool bar: Back, Forward, Home and, where the settings ask, Print.
    void addNavigation();
    // The Contents, Index and Search tabs beside the page; returns the Search button.
    QPushButton* addPanels();
    // The tabs' items and fields to the pages they open.
    void connectPanels(QPushButton* searchButton);
    void buildContents();
    void buildIndex();
    void openLink(const QUrl& url);
    void pageChanged(const QUrl& url);
    void highlight(const QStringList& words);

    HelpViewerSettings settings_;
    std::unique_ptr<HelpLibrary> library_;
    QTextBrowser* browser_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QListWidget* index_ = nullptr;
    QLineEdit* indexField_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QListWidget* results_ = nullptr;
    QAction* printAction_ = nullptr;
    QStringList highlighted_;
    QStringList pendingHighlight_;
};

} // namespace veltrano
