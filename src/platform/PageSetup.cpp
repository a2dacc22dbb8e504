#include "platform/PageSetup.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>

namespace veltrano {

QString pageSetupString(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    QMarginsF m = layout.margins(QPageLayout::Point);
    return QStringLiteral("size=%1;orientation=%2;margins=%3,%4,%5,%6")
        .arg(QPageSize::key(layout.pageSize().id()))
        .arg(layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom());
}

bool loadPageSetupString(QPrinter& printer, const QString& setup)
{
    QString sizeKey;
    QString orientation;
    QStringList margins;
    for (const QString& part : setup.split(';')) {
        QString key = part.section('=', 0, 0);
        QString value = part.section('=', 1);
        if (key == QLatin1String("size"))
            sizeKey = value;
        else if (key == QLatin1String("orientation"))
            orientation = value;
        else if (key == QLatin1String("margins"))
            margins = value.split(',');
    }
    QPageSize::PageSizeId id = QPageSize::Custom;
    for (int i = 0; i <= QPageSize::LastPageSize; ++i)
        if (QPageSize::key(static_cast<QPageSize::PageSizeId>(i)) == sizeKey)
            id = static_cast<QPageSize::PageSizeId>(i);
    if (id == QPageSize::Custom || margins.size() != 4)
        return false;
    bool ok[4];
    QMarginsF m(margins[0].toDouble(&ok[0]), margins[1].toDouble(&ok[1]), margins[2].toDouble(&ok[2]),
        margins[3].toDouble(&ok[3]));
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
        return false;
    QPageLayout layout(QPageSize(id),
        orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait, m,
        QPageLayout::Point);
    printer.setPageLayout(layout);
    return true;
}

} // namespace veltrano
