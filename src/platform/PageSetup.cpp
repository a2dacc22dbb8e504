/*
 * Keeps one page setup as text for the whole process and carries it from printer to printer.
 * runPageSetup fills it from the dialog; preparePrinter applies it, and asks the user only while
 * it is empty.
 */
#include "platform/PageSetup.h"

#include "platform/Dialogs.h"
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

QString& storedPageSettings()
{
    static QString settings;
    return settings;
}

void runPageSetup(QWidget* parent)
{
    // This printer exists just for the dialog; only the text of its layout outlives the call.
    QPrinter printer(QPrinter::HighResolution);
    if (dialogs().pageSetup(parent, printer))
        storedPageSettings() = pageSetupString(printer);
}

bool preparePrinter(QPrinter& printer, QWidget* parent)
{
    QString& stored = storedPageSettings();
    if (!stored.isEmpty()) {
        loadPageSetupString(printer, stored);
        return true;
    }
    if (!dialogs().pageSetup(parent, printer))
        return false;
    stored = pageSetupString(printer);
    return true;
}

} // namespace veltrano
