/*
 * Looks up the help folder at construction, and on each Run copies the engine's current fields and
 * the four frame globals into the settings handed to the viewer.
 */
#include "app/HelpEngine.h"

#include "platform/UniHelpViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QRect>

namespace veltrano {

QString existingHelpFolder(const QString& applicationFolder)
{
    QDir app(applicationFolder);
    // The first candidate that is a directory wins; a plain file named Help is passed over.
    for (const QString& candidate : {app.filePath("Help"), app.filePath("../Help"), app.filePath("../share/veltrano/Help")})
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    return QString();
}

HelpEngine::HelpEngine(const QString& applicationFolder)
{
    HelpFolder = existingHelpFolder(applicationFolder);
    // With no folder found, the path one level up stands in, so HelpFolder is still filled.
    if (HelpFolder.isEmpty())
        HelpFolder = QDir::cleanPath(QDir(applicationFolder).filePath("../Help"));
    // Constructing an engine resets the frame globals, overwriting values set earlier.
    UniHelpGlobals::UHelpWidth = 900;
    UniHelpGlobals::UHelpHeight = 600;
    UniHelpGlobals::UHelpTop = 80;
    UniHelpGlobals::UHelpLeft = 80;
}

bool HelpEngine::Run(const QString& page)
{
    HelpViewerSettings s;
    s.HelpTitle = HelpTitle;
    s.HelpFolder = HelpFolder;
    s.HomePage = HomePage;
    s.FontName = FontName;
    s.AltFont = AltFont;
    s.FontSize = FontSize;
    s.UseFullTextSearch = UseFullTextSearch;
    s.ShowSearchHighlights = ShowSearchHighlights;
    s.ShowPrintButton = ShowPrintButton;
    // QRect takes left before top, then width and height.
    s.frame = QRect(UniHelpGlobals::UHelpLeft, UniHelpGlobals::UHelpTop, UniHelpGlobals::UHelpWidth,
        UniHelpGlobals::UHelpHeight);
    return UniHelpViewer::Run(s, page) != nullptr;
}

UniHelpViewer* HelpEngine::viewer() const
{
    return UniHelpViewer::existing();
}

} // namespace veltrano
