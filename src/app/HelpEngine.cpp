#include "app/HelpEngine.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace veltrano {

QString existingHelpFolder(const QString& applicationFolder)
{
    QDir app(applicationFolder);
    for (const QString& candidate : {app.filePath("Help"), app.filePath("../Help"), app.filePath("../share/veltrano/Help")})
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    return QString();
}

HelpEngine::HelpEngine(const QString& applicationFolder)
{
    HelpFolder = existingHelpFolder(applicationFolder);
    if (HelpFolder.isEmpty())
        HelpFolder = QDir::cleanPath(QDir(applicationFolder).filePath("../Help"));
    UniHelpGlobals::UHelpWidth = 900;
    UniHelpGlobals::UHelpHeight = 600;
    UniHelpGlobals::UHelpTop = 80;
    UniHelpGlobals::UHelpLeft = 80;
}

bool HelpEngine::Run(const QString& page)
{
    if (!QFileInfo(page).isFile())
        return false;
    return dialogs().openUrl(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
}

} // namespace veltrano
