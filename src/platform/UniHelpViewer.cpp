/*
 * Shows help pages in a browser beside three tabs: contents, keyword index and search. Run reuses
 * the open window or makes one, and the tabs are filled from the HelpLibrary, their items carrying
 * indexes into its pages(). Opening an item goes through showPage to the browser's source, and the
 * browser's sourceChanged signal then leads to pageChanged, which selects the page in the contents
 * and marks the searched words. Those words wait in pendingHighlight_ between the click on a
 * result and that signal.
 */
#include "platform/UniHelpViewer.h"

#include "platform/Dialogs.h"
#include "platform/FormLayout.h"
#include "platform/WindowList.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace veltrano {

namespace {

// The QPointer turns null by itself when the viewer is deleted, so a closed window is never handed
// out again.
QPointer<UniHelpViewer>& openViewer()
{
    static QPointer<UniHelpViewer> viewer;
    return viewer;
}

// Item data under this role is an index into library_->pages(). Category rows in the contents have
// none, so test isValid() before toInt(), which would read a missing index as page 0.
constexpr int PageRole = Qt::UserRole;

bool fontInstalled(const QString& family)
{
    for (const QString& f : QFontDatabase::families())
        if (f.compare(family, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Takes the first installed family of FontName and AltFont; an empty or unknown name falls through
// to the next choice.
QString listFont(const HelpViewerSettings& s)
{
    if (!s.FontName.isEmpty() && fontInstalled(s.FontName))
        return s.FontName;
    if (!s.AltFont.isEmpty() && fontInstalled(s.AltFont))
        return s.AltFont;
    return QStringLiteral("System");
}

// Stacks the widgets in a new box that becomes their parent; a null third is skipped. The box
// itself has no parent until the caller places it, here in a tab.
QWidget* column(QWidget* first, QWidget* second, QWidget* third = nullptr)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QWidget* w : {first, second, third})
        if (w)
            layout->addWidget(w);
    return box;
}

} // namespace

UniHelpViewer* UniHelpViewer::existing()
{
    return openViewer().data();
}

// Returns null, opening no window, when the page is not a file. The settings matter only when a
// viewer is made: one already open keeps its own settings and position and just changes page.
UniHelpViewer* UniHelpViewer::Run(const HelpViewerSettings& settings, const QString& page)
{
    if (!QFileInfo(page).isFile())
        return nullptr;
    UniHelpViewer* viewer = existing();
    if (!viewer) {
        viewer = new UniHelpViewer(settings);
        if (settings.frame.isValid())
            viewer->setGeometry(settings.frame);
    }
    viewer->showPage(page);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

// The order of these calls matters: addNavigation makes the browser that addPanels puts in the
// splitter, addPanels makes the lists that the build steps fill, and connectPanels needs all of
// them. Closing the window deletes it, which also clears openViewer().
UniHelpViewer::UniHelpViewer(const HelpViewerSettings& settings)
    : settings_(settings), library_(std::make_unique<HelpLibrary>(settings.HelpFolder))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("UniHelpViewer"));
    setWindowTitle(settings_.HelpTitle);
    openViewer() = this;
    addNavigation();
    QPushButton* searchButton = addPanels();
    buildContents();
    buildIndex();
    connectPanels(searchButton);
    WindowList::instance().add(this, DocumentFrame);
}

void UniHelpViewer::addNavigation()
{
    QStyle* st = style();
    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    browser_ = new QTextBrowser;
    // The browser must not follow links itself: openLink decides which are shown here and which
    // are handed to dialogs().openUrl.
    browser_->setOpenLinks(false);
    QAction* back = bar->addAction(st->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"), browser_,
        &QTextBrowser::backward);
    QAction* forward = bar->addAction(st->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"), browser_,
        &QTextBrowser::forward);
    bar->addAction(st->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Home"), this, &UniHelpViewer::goHome);
    // Both start disabled because there is no history yet; from then on the browser's availability
    // signals switch them.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    if (settings_.ShowPrintButton)
        printAction_ = bar->addAction(QStringLiteral("Print..."), this, &UniHelpViewer::print);
}

// Returns the search button because it is not kept in a member and connectPanels still has to
// connect it. The browser must exist before this call.
QPushButton* UniHelpViewer::addPanels()
{
    QFont font = pixelFont(listFont(settings_), settings_.FontSize);
    tabs_ = new QTabWidget;
    tabs_->setFont(font);
    tabs_->setUsesScrollButtons(false);
    contents_ = new QTreeWidget;
    contents_->setHeaderHidden(true);
    contents_->setFont(font);
    index_ = new QListWidget;
    index_->setFont(font);
    indexField_ = new QLineEdit;
    indexField_->setPlaceholderText(QStringLiteral("Type a keyword"));
    searchField_ = new QLineEdit;
    searchField_->setPlaceholderText(QStringLiteral("Words to find"));
    auto* searchButton = new QPushButton(QStringLiteral("Search"));
    results_ = new QListWidget;
    results_->setFont(font);
    tabs_->addTab(contents_, QStringLiteral("Contents"));
    tabs_->addTab(column(indexField_, index_), QStringLiteral("Index"));
    tabs_->addTab(column(searchField_, searchButton, results_), QStringLiteral("Search"));

    auto* split = new QSplitter;
    split->addWidget(tabs_);
    split->addWidget(browser_);
    // Extra width goes to the browser, at index 1, when the window grows.
    split->setStretchFactor(1, 1);
    split->setSizes({210, 390});
    setCentralWidget(split);
    return searchButton;
}

void UniHelpViewer::connectPanels(QPushButton* searchButton)
{
    auto openItem = [this](QListWidgetItem* item) {
        if (item)
            showPage(library_->pages()[static_cast<std::size_t>(item->data(PageRole).toInt())].path);
    };
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        QVariant page = item->data(0, PageRole);
        if (page.isValid())
            showPage(library_->pages()[static_cast<std::size_t>(page.toInt())].path);
    });
    // A click is passed on as an activation, so the handler above serves both.
    connect(contents_, &QTreeWidget::itemClicked, contents_, &QTreeWidget::itemActivated);
    connect(index_, &QListWidget::itemActivated, this, openItem);
    connect(index_, &QListWidget::itemClicked, this, openItem);
    connect(indexField_, &QLineEdit::textChanged, this, &UniHelpViewer::filterIndex);
    // Return opens the first entry the filter has left visible, and does nothing when all are
    // hidden.
    connect(indexField_, &QLineEdit::returnPressed, this, [this, openItem] {
        for (int i = 0; i < index_->count(); ++i)
            if (!index_->item(i)->isHidden())
                return openItem(index_->item(i));
    });
    connect(searchField_, &QLineEdit::returnPressed, this, [this] { search(searchField_->text()); });
    connect(searchButton, &QPushButton::clicked, this, [this] { search(searchField_->text()); });
    connect(results_, &QListWidget::itemActivated, this, [this, openItem](QListWidgetItem* item) {
        // Set before the page is opened, since pageChanged takes the words and clears them while
        // the browser changes its source.
        pendingHighlight_ = HelpLibrary::words(searchField_->text());
        openItem(item);
    });
    connect(results_, &QListWidget::itemClicked, results_, &QListWidget::itemActivated);
    connect(browser_, &QTextBrowser::anchorClicked, this, &UniHelpViewer::openLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, &UniHelpViewer::pageChanged);
}

// Undoes the add made at the end of the constructor, so the window list keeps no pointer to a
// deleted viewer.
UniHelpViewer::~UniHelpViewer()
{
    WindowList::instance().remove(this);
}

// Pages of a category without a title become top-level items instead of children.
void UniHelpViewer::buildContents()
{
    QStyle* st = style();
    for (const HelpCategory& category : library_->categories()) {
        QTreeWidgetItem* parent = nullptr;
        if (!category.title.isEmpty()) {
            parent = new QTreeWidgetItem(contents_, {category.title});
            parent->setIcon(0, st->standardIcon(QStyle::SP_DirClosedIcon));
            parent->setExpanded(true);
            // The open-folder icon is set by hand, as the handler that follows expansion is
            // connected only after the tree is filled.
            parent->setIcon(0, st->standardIcon(QStyle::SP_DirOpenIcon));
        }
        for (int page : category.pages) {
            const HelpPage& p = library_->pages()[static_cast<std::size_t>(page)];
            auto* item = parent ? new QTreeWidgetItem(parent, {p.title}) : new QTreeWidgetItem(contents_, {p.title});
            item->setIcon(0, st->standardIcon(QStyle::SP_FileIcon));
            item->setData(0, PageRole, page);
        }
    }
    connect(contents_, &QTreeWidget::itemExpanded, this,
        [st](QTreeWidgetItem* item) { item->setIcon(0, st->standardIcon(QStyle::SP_DirOpenIcon)); });
    connect(contents_, &QTreeWidget::itemCollapsed, this,
        [st](QTreeWidgetItem* item) { item->setIcon(0, st->standardIcon(QStyle::SP_DirClosedIcon)); });
}

// Adds one row per keyword and page: a keyword on pages titled "Maps" and "Export" gives two rows,
// each ending in its title and opening its own page.
void UniHelpViewer::buildIndex()
{
    for (const auto& [keyword, pages] : library_->index()) {
        // An entry opens its first page; entries found on several pages show each page's title.
        for (int page : pages) {
            QString text = keyword;
            if (pages.size() > 1)
                text += QStringLiteral(" - ") + library_->pages()[static_cast<std::size_t>(page)].title;
            auto* item = new QListWidgetItem(text, index_);
            item->setData(PageRole, page);
        }
    }
}

// Rows are hidden, not removed, so a shorter text brings them back and an empty one shows them
// all. Matching is from the start of the row: " gr" keeps "Grid" but not "Telegram".
void UniHelpViewer::filterIndex(const QString& text)
{
    for (int i = 0; i < index_->count(); ++i) {
        QListWidgetItem* item = index_->item(i);
        item->setHidden(!item->text().startsWith(text.trimmed(), Qt::CaseInsensitive));
    }
}

// Fills the results and opens the first one. With no match, the current tab and page stay as they
// are.
void UniHelpViewer::search(const QString& query)
{
    results_->clear();
    // The result handler takes the words to highlight from this field, so it must hold the query
    // even when the search was not typed there.
    if (searchField_->text() != query)
        searchField_->setText(query);
    std::vector<int> found = library_->search(query, settings_.UseFullTextSearch);
    for (int page : found) {
        auto* item = new QListWidgetItem(library_->pages()[static_cast<std::size_t>(page)].title, results_);
        item->setData(PageRole, page);
    }
    if (found.empty()) {
        auto* none = new QListWidgetItem(QStringLiteral("No page holds these words."), results_);
        none->setFlags(Qt::NoItemFlags);
        return;
    }
    // Index 2 is the Search tab, the third one added in addPanels.
    tabs_->setCurrentIndex(2);
    results_->setCurrentRow(0);
    // Emitting the signal runs the same handler as a user's choice, so the first page opens with
    // its words marked.
    emit results_->itemActivated(results_->item(0));
}

// Returns false and leaves the current page in place when the path is not a file. On success the
// window follows through pageChanged.
bool UniHelpViewer::showPage(const QString& path)
{
    QFileInfo info(path);
    if (!info.isFile())
        return false;
    browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}

QString UniHelpViewer::currentPage() const
{
    return browser_->source().toLocalFile();
}

// Falls back to the library's first page when the home page is not a file; with an empty library
// nothing changes.
void UniHelpViewer::goHome()
{
    QString home = QDir(settings_.HelpFolder).filePath(settings_.HomePage);
    if (!showPage(home) && !library_->pages().empty())
        showPage(library_->pages().front().path);
}

void UniHelpViewer::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (dialogs().printDialog(this, printer))
        browser_->print(&printer);
}

void UniHelpViewer::openLink(const QUrl& url)
{
    // Relative links are resolved against the current page: "b.html" on /help/a.html becomes
    // /help/b.html. A local target that is not a file is ignored, and so is one still without a
    // scheme, which has no local path.
    QUrl target = browser_->source().resolved(url);
    if (target.isLocalFile() || target.scheme().isEmpty()) {
        if (QFileInfo(target.toLocalFile()).isFile())
            browser_->setSource(target);
        return;
    }
    dialogs().openUrl(target);
}

void UniHelpViewer::pageChanged(const QUrl& url)
{
    setWindowTitle(settings_.HelpTitle);
    // The browser reports the new page before its source() follows.
    int page = library_->pageAt(url.toLocalFile());
    QTreeWidgetItemIterator it(contents_);
    // Stops at the first item for this page; if none matches, the selection stays. Making an item
    // current does not activate it, so the page is not opened a second time.
    for (; *it; ++it)
        if ((*it)->data(0, PageRole).isValid() && (*it)->data(0, PageRole).toInt() == page) {
            contents_->setCurrentItem(*it);
            break;
        }
    highlight(settings_.ShowSearchHighlights ? pendingHighlight_ : QStringList());
    // The words serve one page change only: going on by a link, Back or the contents then clears
    // the marks.
    pendingHighlight_.clear();
}

void UniHelpViewer::highlight(const QStringList& words)
{
    highlighted_ = words;
    QList<QTextEdit::ExtraSelection> marks;
    for (const QString& word : words) {
        // The word is escaped, so its characters are taken literally, and it matches at the start
        // of words: "grid" marks part of "gridding" but nothing in "subgrid".
        QRegularExpression re(QStringLiteral("\\b") + QRegularExpression::escape(word),
            QRegularExpression::CaseInsensitiveOption);
        QTextCursor cursor(browser_->document());
        // Each search goes on from the end of the last match; a null cursor means no more matches
        // and ends the loop.
        while (!(cursor = browser_->document()->find(re, cursor)).isNull()) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = cursor;
            mark.format.setBackground(QColor(255, 236, 120));
            marks << mark;
        }
    }
    // This replaces all earlier marks, so an empty word list removes them.
    browser_->setExtraSelections(marks);
    if (!marks.isEmpty()) {
        // Marks are grouped by word, so the view scrolls to the first match of the first word
        // found, which need not be the topmost mark. The selection is cleared so that it does not
        // cover the mark's colour.
        QTextCursor first = marks.front().cursor;
        first.clearSelection();
        browser_->setTextCursor(first);
        browser_->ensureCursorVisible();
    }
}

} // namespace veltrano
