// The help engine's settings and its page showing, with the viewer's window frame.
#pragma once

#include <QString>

#include <memory>

namespace veltrano {

class HelpEngine {
public:
    // Looks for the help folder from the application's folder.
    explicit HelpEngine(const QString& applicationFolder);

    QString HelpFolder;
    QString HomePage = QStringLiteral("introduction.html");
    QString HelpTitle = QStringLiteral("Veltrano (PXLT) Help");

    // Shows a page of the help folder; false when it cannot be shown. Until the
    // program has a help viewer of its own, the page opens in the user's browser.
    bool Run(const QString& page);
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
