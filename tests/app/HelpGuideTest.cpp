/*
 * Tests the help command from the menu to the viewer window, and the shipped help pages
 * themselves. The fixture runs the program with its application folder inside a fresh temporary
 * folder, so what a test puts there decides whether help can be found. The tests that expect a
 * viewer fill that folder first, call start(), and then ask for help through the menu router, as a
 * user would. They check the viewer's state and the messages recorded by the scripted dialogs. The
 * last test starts no program: it reads the pages of the source tree and follows their links on
 * disk.
 */
#include "app/App.h"

#include "app/DialogTestSupport.h"
#include "app/HelpEngine.h"
#include "app/Startup.h"

#include "common/Menus.h"
#include "modelwindow/ModelTable.h"
#include "platform/HelpLibrary.h"
#include "platform/MenuRouter.h"
#include "platform/UniHelpViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// The program's own help pages, as the source tree holds them.
QString sourceHelp()
{
    return QDir::cleanPath(QDir(VELTRANO_TEST_DATA).filePath("../../help"));
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString file = it.next();
        QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        // QFile::copy makes no folders, so the parent of a nested page such as
        // 002-Veltrano/001-Introduction.htm has to exist first.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

class HelpGuideTest : public DialogTest {
protected:
    void TearDown() override
    {
        DialogTest::TearDown();
        _Shutdown();
        // The quitting state outlasts the fixture, so a test that closed the model window would
        // otherwise hand it to the next one.
        resetQuitting();
    }
    // Starts the program as its entry point does, with the application in appFolder/sub.
    void start(const QString& sub = QString())
    {
        QString folder = QDir(appFolder.path()).filePath(sub);
        QDir().mkpath(folder);
        // Set before _Startup, so that the start already sees this folder. With sub "bin" it is
        // appFolder/bin, and a Help folder in appFolder then lies one level above it.
        App::instance().applicationFolder = QDir::cleanPath(folder);
        _Startup({});
    }
    // Updates the menus first, since the command's enabled state follows the help folder found at
    // that moment. A disabled command gives false without being dispatched.
    bool guide()
    {
        MenuRouter::instance().updateMenus();
        if (!HelpGuide()->enabled())
            return false;
        return MenuRouter::instance().dispatch(*HelpGuide());
    }
    QTemporaryDir appFolder;
};

} // namespace

TEST_F(HelpGuideTest, GuideOpensTheStartPageInTheViewer)
{
    copyFolder(sourceHelp(), appFolder.filePath("Help"));
    start();
    ASSERT_TRUE(guide());
    UniHelpViewer* viewer = UniHelpViewer::existing();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(viewer->windowTitle(), "Veltrano (PXLT) Help");
    EXPECT_EQ(viewer->geometry(), QRect(50, 80, 600, 350));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(viewer->currentPage()).canonicalFilePath(),
        QFileInfo(appFolder.filePath("Help/002-Veltrano/001-Introduction.htm")).canonicalFilePath());
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("gravity"));
    EXPECT_TRUE(isHelpViewer(viewer));
    EXPECT_EQ(UniHelpGlobals::UniHelp->viewer(), viewer);
    // The viewer's lists use the engine's settings.
    EXPECT_EQ(viewer->settings().FontSize, 11);
    // The home page is a setting of its own, not the page the guide has just opened.
    EXPECT_EQ(viewer->settings().HomePage, "introduction.html");
    EXPECT_TRUE(viewer->settings().UseFullTextSearch);

    // Asking again shows the same window.
    ASSERT_TRUE(guide());
    EXPECT_EQ(UniHelpViewer::existing(), viewer);
}

TEST_F(HelpGuideTest, AHelpFolderOneLevelUpServesToo)
{
    copyFolder(sourceHelp(), appFolder.filePath("Help"));
    start("bin");
    ASSERT_TRUE(guide());
    ASSERT_NE(UniHelpViewer::existing(), nullptr);
    EXPECT_TRUE(UniHelpViewer::existing()->currentPage().endsWith("002-Veltrano/001-Introduction.htm"));
}

TEST_F(HelpGuideTest, WithoutPagesTheGuideSaysSo)
{
    start();
    MenuRouter::instance().updateMenus();
    EXPECT_FALSE(HelpGuide()->enabled());
    // A help folder without the start page: the command is offered but finds nothing.
    QDir().mkpath(appFolder.filePath("Help"));
    MenuRouter::instance().updateMenus();
    ASSERT_TRUE(HelpGuide()->enabled());
    // The Help folder appeared after start(), so the engine is built anew before the action is
    // called directly.
    UniHelpGlobals::UniHelp = std::make_unique<HelpEngine>(App::instance().applicationFolder);
    App::instance()._HelpGuide_Action();
    EXPECT_EQ(dialogs.messages(), QStringList({"Help files not found in help folder with Veltrano"}));
    EXPECT_EQ(UniHelpViewer::existing(), nullptr);
}

// The viewer alone does not keep the model window open: closing the model
// window then ends the program, help viewer included.
TEST_F(HelpGuideTest, TheViewerDoesNotKeepTheProgramOpen)
{
    copyFolder(sourceHelp(), appFolder.filePath("Help"));
    start();
    ASSERT_TRUE(guide());
    // A QPointer turns null when the viewer is deleted, so the last check can tell a deleted
    // window from a hidden one.
    QPointer<UniHelpViewer> viewer = UniHelpViewer::existing();
    ModelTable::instance().close();
    // No event loop runs here, so objects given to deleteLater() are deleted by asking for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(quitting());
    EXPECT_TRUE(viewer.isNull() || !viewer->isVisible());
}

// The pages shipped with the program: each has a title, the start page and
// the home page exist, and every link to another page leads to one.
TEST(HelpPages, EveryPageHasATitleAndEveryLinkResolves)
{
    QDir help(sourceHelp());
    ASSERT_TRUE(help.exists("002-Veltrano/001-Introduction.htm"));
    ASSERT_TRUE(help.exists("introduction.html"));
    HelpLibrary library(help.path());
    // Keeps the loop below from passing on an empty library.
    ASSERT_GE(library.pages().size(), 10u);
    QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const HelpPage& page : library.pages()) {
        SCOPED_TRACE(page.path.toStdString());
        QFile file(page.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains("<title>")) << "a title of its own";
        EXPECT_FALSE(page.title.isEmpty());
        auto links = href.globalMatch(html);
        while (links.hasNext()) {
            QString link = links.next().captured(1);
            if (link.contains("://") || link.startsWith("mailto:"))
                continue;
            // Drops the anchor: "page.htm#top" gives "page.htm", while "#top" gives an empty
            // target within the same page and is skipped.
            QString target = link.section('#', 0, 0);
            if (target.isEmpty())
                continue;
            EXPECT_TRUE(QFileInfo(QFileInfo(page.path).dir().filePath(target)).isFile()) << link.toStdString();
        }
    }
}
