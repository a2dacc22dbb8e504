// The help engine's settings and its page showing, with the viewer's window frame.
#pragma once

#include <QString>

#include <memory>

namespace veltrano {

class UniHelpViewer;

class HelpEngine {
public:
    // Applies the settings below and looks for the help folder from the application's folder.
    explicit HelpEngine(const QString& applicationFolder);

    // The viewer takes its frame from the four globals, not a place of its own.
    bool AutoSet = false;
    QString IconCategory = QStringLiteral("bookblue");
    QString IconCategoryOpen = QStringLiteral("bookblueopen");
    QString IconPage = QStringLiteral("docwhite");
    QString FontName = QStringLiteral("Arial");
    QString AltFont = QStringLiteral("Helvetica");
    int FontSize = 11;
    bool UseFullTextSearch = true;
    bool ShowSearchHighlights = true;
    bool ShowPrintButton = true;
    // Pages come from the help folder, never from a packed help file.
    bool UseVirtualVolume = false;
    QString VirtualVolume = QStringLiteral("UniHelpGuide.vv");
    QString HelpFolder;
    QString HomePage = QStringLiteral("introduction.html");
    QString HelpTitle = QStringLiteral("Veltrano (PXLT) Help");

    // Shows a page of the help folder in the help viewer, opening the viewer
    // at the frame of the globals when none is open; false when the page cannot be shown.
    bool Run(const QString& page);
    // The viewer that the last Run showed, while it is open.
    UniHelpViewer* viewer() const;
};

// The existing help folder: "Help" beside the application, else one level up,
// else where an installation puts it (share/veltrano/Help); empty when none exists.
QString existingHelpFolder(const QString& applicationFolder);

namespace UniHelpGlobals {
inline std::unique_ptr<HelpEngine> UniHelp;
inline int UHelpWidth = 900;
inline int UHelpHeight = 600;
inline int UHelpTop = 80;
inline int UHelpLeft = 80;
} // namespace UniHelpGlobals

} // namespace veltrano
