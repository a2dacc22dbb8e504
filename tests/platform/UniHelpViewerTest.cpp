/*
 * Drives the single help window through its static Run, against a folder of fixture pages, and
 * reads the outcome from the widgets the viewer hands out. settings() and helpFixture() give the
 * tests a common set-up, while print requests and web addresses end in the scripted dialogs
 * instead of on the desktop. The window outlives the call that made it and is found again through
 * existing(), so the fixture deletes it after every test and the next one starts without a window.
 */
#include "platform/UniHelpViewer.h"

#include "platform/ScriptedDialogs.h"
#include "platform/WindowList.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace veltrano;

namespace {

// An empty name gives the folder itself, as settings() needs it for HelpFolder; with a name it
// gives the full path that currentPage() is compared with.
QString helpFixture(const QString& page = QString())
{
    QDir dir(QDir(VELTRANO_TEST_DATA).filePath("HelpFolder"));
    return page.isEmpty() ? dir.path() : dir.filePath(page);
}

HelpViewerSettings settings()
{
    HelpViewerSettings s;
    s.HelpTitle = "Test Help";
    s.HelpFolder = helpFixture();
    s.HomePage = "introduction.html";
    // Both names are meant to match no installed font, so the pages are drawn in a fallback that
    // may differ between systems; checks here must not rely on exact text widths.
    s.FontName = "No Such Font";
    s.AltFont = "Another Missing Font";
    // The numbers are repeated in the geometry check and in the size of the grabbed picture, so
    // they have to change together.
    s.frame = QRect(50, 80, 600, 350);
    return s;
}

class ViewerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Deleting null does nothing, so a test that has already closed its viewer can pass
        // through here as well.
        delete UniHelpViewer::existing();
        // deleteLater only posts an event, and no event loop runs between tests, so the pending
        // deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Declared before the scope that refers to it, so it is constructed first and destroyed last.
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
};

// Hidden rows still count in count(), so the entries on show are picked out by isHidden().
QStringList visibleIndex(const QListWidget* list)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden())
            shown << list->item(i)->text();
    return shown;
}

} // namespace

TEST_F(ViewerTest, RunOpensOneListedWindowAtTheFrameWithTheFixedTitle)
{
    EXPECT_EQ(UniHelpViewer::Run(settings(), helpFixture("nothing.htm")), nullptr);
    EXPECT_EQ(UniHelpViewer::existing(), nullptr) << "no window for a missing page";

    UniHelpViewer* viewer = UniHelpViewer::Run(settings(), helpFixture("010-Basics/001-First-Steps.htm"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->geometry(), QRect(50, 80, 600, 350));
    EXPECT_EQ(viewer->windowTitle(), "Test Help");
    EXPECT_TRUE(viewer->inherits("veltrano::UniHelpViewer"));
    EXPECT_TRUE(WindowList::instance().contains(viewer));
    EXPECT_EQ(WindowList::instance().window(0), viewer);
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("watch the gravity anomaly"));

    // A second page goes to the same window; the title stays.
    viewer->move(200, 200);
    EXPECT_EQ(UniHelpViewer::Run(settings(), helpFixture("010-Basics/002-Units.htm")), viewer);
    EXPECT_EQ(viewer->currentPage(), helpFixture("010-Basics/002-Units.htm"));
    EXPECT_EQ(viewer->windowTitle(), "Test Help");
    // The viewer was moved before the second Run; applying the settings' frame again would have
    // put it back at (50, 80).
    EXPECT_EQ(viewer->pos(), QPoint(200, 200));
}

TEST_F(ViewerTest, ContentsAndIndexOpenPages)
{
    UniHelpViewer* viewer = UniHelpViewer::Run(settings(), helpFixture("introduction.html"));
    QTreeWidget* contents = viewer->contents();
    ASSERT_EQ(contents->topLevelItemCount(), 3);
    EXPECT_EQ(contents->topLevelItem(0)->text(0), "Welcome");
    EXPECT_EQ(contents->topLevelItem(1)->text(0), "Basics");
    EXPECT_EQ(contents->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(contents->currentItem(), contents->topLevelItem(0)) << "the page shown is marked";

    QTreeWidgetItem* units = contents->topLevelItem(1)->child(1);
    // Emitting the signal stands in for the user's gesture, which may be a single or a double
    // click depending on the platform.
    emit contents->itemActivated(units, 0);
    EXPECT_EQ(viewer->currentPage(), helpFixture("010-Basics/002-Units.htm"));

    // Typing narrows the index to one entry, and Return then opens that entry's page, here a
    // different one from the Units page shown before.
    viewer->indexField()->setText("de");
    EXPECT_EQ(visibleIndex(viewer->indexList()), QStringList({"density"}));
    QTest::keyClick(viewer->indexField(), Qt::Key_Return);
    EXPECT_EQ(viewer->currentPage(), helpFixture("010-Basics/001-First-Steps.htm"));
    viewer->filterIndex("");
    EXPECT_EQ(viewer->indexList()->count(), 7);
}

TEST_F(ViewerTest, LinksBackForwardAndHome)
{
    UniHelpViewer* viewer = UniHelpViewer::Run(settings(), helpFixture("introduction.html"));
    emit viewer->browser()->anchorClicked(QUrl("010-Basics/001-First-Steps.htm"));
    EXPECT_EQ(viewer->currentPage(), helpFixture("010-Basics/001-First-Steps.htm"));
    // The link is relative to the page now shown, so it is found in 010-Basics. The fragment stays
    // in the browser's source and is left out of currentPage().
    emit viewer->browser()->anchorClicked(QUrl("002-Units.htm#lengths"));
    EXPECT_EQ(viewer->currentPage(), helpFixture("010-Basics/002-Units.htm"));
    EXPECT_EQ(viewer->browser()->source().fragment(), "lengths");
    // Called on the browser and not on the viewer, so currentPage() has to follow the browser's
    // own history too.
    viewer->browser()->backward();
    EXPECT_EQ(viewer->currentPage(), helpFixture("010-Basics/001-First-Steps.htm"));
    viewer->goHome();
    EXPECT_EQ(viewer->currentPage(), helpFixture("introduction.html"));
    // Addresses on the web go to the browser.
    emit viewer->browser()->anchorClicked(QUrl("https://example.org/veltrano"));
    EXPECT_EQ(dialogs.openedUrls.size(), 1u);
    EXPECT_EQ(viewer->currentPage(), helpFixture("introduction.html"));
}

TEST_F(ViewerTest, SearchListsThePagesAndHighlightsTheWords)
{
    UniHelpViewer* viewer = UniHelpViewer::Run(settings(), helpFixture("introduction.html"));
    viewer->searchField()->setText("Anomaly");
    QTest::keyClick(viewer->searchField(), Qt::Key_Return);
    ASSERT_EQ(viewer->searchResults()->count(), 2);
    EXPECT_EQ(viewer->searchResults()->item(0)->text(), "First steps");
    EXPECT_EQ(viewer->currentPage(), helpFixture("010-Basics/001-First-Steps.htm"));
    // The query was typed with a capital A; the words are kept in lower case.
    EXPECT_EQ(viewer->highlightedWords(), QStringList({"anomaly"}));
    EXPECT_EQ(viewer->browser()->extraSelections().size(), 2);
    // A page opened otherwise carries no highlights.
    viewer->goHome();
    EXPECT_TRUE(viewer->browser()->extraSelections().isEmpty());

    viewer->search("zebra");
    ASSERT_EQ(viewer->searchResults()->count(), 1);
    // A search without a hit still adds one row, which can be neither selected nor activated, so
    // the count is 1 and not 0.
    EXPECT_EQ(viewer->searchResults()->item(0)->flags(), Qt::NoItemFlags);
}

TEST_F(ViewerTest, HighlightsAndPrintingFollowTheSettings)
{
    HelpViewerSettings s = settings();
    s.ShowSearchHighlights = false;
    s.ShowPrintButton = false;
    UniHelpViewer* viewer = UniHelpViewer::Run(s, helpFixture("introduction.html"));
    viewer->search("anomaly");
    EXPECT_TRUE(viewer->browser()->extraSelections().isEmpty());
    EXPECT_EQ(viewer->printAction(), nullptr);
    // Run returns the window that is already open, so this one has to go before the next call can
    // build a new one.
    delete viewer;

    UniHelpViewer* printing = UniHelpViewer::Run(settings(), helpFixture("introduction.html"));
    ASSERT_NE(printing->printAction(), nullptr);
    // The queued answer turns the print request down, so nothing is printed, yet the dialog is
    // counted as shown.
    dialogs.printAnswers.push_back([](QPrinter&) { return false; });
    printing->printAction()->trigger();
    EXPECT_EQ(dialogs.count("print"), 1);
}

TEST_F(ViewerTest, ThePageIsDrawnInTheWindow)
{
    UniHelpViewer* viewer = UniHelpViewer::Run(settings(), helpFixture("010-Basics/001-First-Steps.htm"));
    QImage shot = viewer->grab().toImage();
    // Equal sizes mean one picture pixel per widget unit, which lets the loops below index the
    // picture with widget coordinates.
    ASSERT_EQ(shot.size(), QSize(600, 350));
    // Dark text pixels inside the page area.
    QRect page = viewer->browser()->geometry().translated(viewer->centralWidget()->pos());
    int dark = 0;
    for (int y = page.top(); y <= page.bottom(); ++y)
        for (int x = page.left(); x <= page.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 50);
}

TEST_F(ViewerTest, ClosingDestroysTheWindowAndUnlistsIt)
{
    // QPointer becomes null when its object is destroyed, so it can still be asked after the
    // window is gone.
    QPointer<UniHelpViewer> viewer = UniHelpViewer::Run(settings(), helpFixture("introduction.html"));
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
    EXPECT_EQ(UniHelpViewer::existing(), nullptr);
}
