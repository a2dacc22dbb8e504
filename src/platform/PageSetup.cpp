#include "platform/PageSetup.h"

#include "platform/PageLayoutText.h"

#include <QPageLayout>
#include <QPrinter>

namespace veltrano {

QString pageSetupString(const QPrinter& printer)
{
    return pageLayoutToString(printer.pageLayout());
}

bool loadPageSetupString(QPrinter& printer, const QString& setup)
{
    QPageLayout layout = printer.pageLayout();
    if (!pageLayoutFromString(setup, &layout))
        return false;
    return printer.setPageLayout(layout);
}

} // namespace veltrano
