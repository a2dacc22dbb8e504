/*
 * Writes a page layout as one line of semicolon-separated fields and reads such a line back
 * strictly. Reading splits the fields into a map and takes each known one out, so whatever is left
 * at the end is an unknown key. The tag and the unit table serve both directions and must stay in
 * step with texts already stored. The caller's layout is assigned only after the last check, so a
 * refused text leaves it unchanged.
 */
#include "platform/PageLayoutText.h"

#include "model/NumberText.h"

#include <QMap>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <cmath>

namespace veltrano {

namespace {

const QString Tag = QStringLiteral("veltrano-page/1");

struct UnitName {
    QPageLayout::Unit unit;
    const char* name;
};

constexpr UnitName Units[] = {
    {QPageLayout::Millimeter, "mm"}, {QPageLayout::Point, "pt"}, {QPageLayout::Inch, "in"},
    {QPageLayout::Pica, "pica"},     {QPageLayout::Didot, "didot"}, {QPageLayout::Cicero, "cicero"},
};

QString number(double value)
{
    return QString::fromStdString(Str(value));
}

// A finite number in plain decimal or exponent form, nothing else around it.
bool readNumber(const QString& text, double* value)
{
    if (text.isEmpty() || text.size() > 40)
        return false;
    for (QChar c : text)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')
              || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    // A text like 1e999 passes the character test but overflows, and is refused here.
    return ok && std::isfinite(*value);
}

bool findPageSize(const QString& key, QPageSize::PageSizeId* id)
{
    for (int i = 0; i <= static_cast<int>(QPageSize::LastPageSize); ++i) {
        const auto candidate = static_cast<QPageSize::PageSizeId>(i);
        // Custom has a key of its own, but is skipped because it says nothing about width and
        // height; such paper must come as size=custom.
        if (candidate != QPageSize::Custom && QPageSize::key(candidate) == key) {
            *id = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

QString pageLayoutToString(const QPageLayout& layout)
{
    QStringList fields{Tag};
    const QPageSize size = layout.pageSize();
    if (size.id() == QPageSize::Custom || !size.isValid()) {
        // An invalid size is written with the -1 by -1 of a default QSizeF, which
        // pageLayoutFromString refuses.
        const QSizeF inPoints = size.isValid() ? size.size(QPageSize::Point) : QSizeF();
        fields << QStringLiteral("size=custom") << QStringLiteral("width=") + number(inPoints.width())
               << QStringLiteral("height=") + number(inPoints.height());
    } else {
        fields << QStringLiteral("size=") + QPageSize::key(size.id());
    }
    fields << QStringLiteral("orientation=")
            + (layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    QString unit = QStringLiteral("mm");
    for (const UnitName& u : Units)
        if (u.unit == layout.units())
            unit = QString::fromLatin1(u.name);
    fields << QStringLiteral("units=") + unit;
    const QMarginsF m = layout.margins();
    fields << QStringLiteral("margins=%1,%2,%3,%4")
                  .arg(number(m.left()), number(m.top()), number(m.right()), number(m.bottom()));
    return fields.join(QLatin1Char(';'));
}

bool pageLayoutFromString(const QString& text, QPageLayout* layout)
{
    if (!layout || text.size() > 1000)
        return false;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.isEmpty() || fields.first() != Tag)
        return false;
    QMap<QString, QString> values;
    for (int i = 1; i < fields.size(); ++i) {
        const int eq = fields.at(i).indexOf(QLatin1Char('='));
        // Refuses a field without an equals sign (-1) or with an empty key (0). A trailing
        // semicolon fails too, since it makes an empty last field.
        if (eq <= 0)
            return false;
        const QString key = fields.at(i).left(eq);
        if (values.contains(key))
            return false;
        values.insert(key, fields.at(i).mid(eq + 1));
    }

    QPageSize size;
    // take gives an empty string for a missing field, and the check that follows each take refuses
    // it.
    const QString sizeText = values.take(QStringLiteral("size"));
    if (sizeText == QLatin1String("custom")) {
        double w = 0, h = 0;
        if (!readNumber(values.take(QStringLiteral("width")), &w) || !readNumber(values.take(QStringLiteral("height")), &h))
            return false;
        if (w <= 0 || h <= 0 || w > 1.0e6 || h > 1.0e6)
            return false;
        // ExactMatch keeps a paper that is merely close to a standard size from being turned into
        // it.
        size = QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch);
    } else {
        QPageSize::PageSizeId id;
        if (!findPageSize(sizeText, &id))
            return false;
        size = QPageSize(id);
    }

    const QString orientationText = values.take(QStringLiteral("orientation"));
    QPageLayout::Orientation orientation;
    if (orientationText == QLatin1String("portrait"))
        orientation = QPageLayout::Portrait;
    else if (orientationText == QLatin1String("landscape"))
        orientation = QPageLayout::Landscape;
    else
        return false;

    const QString unitText = values.take(QStringLiteral("units"));
    bool unitFound = false;
    QPageLayout::Unit unit = QPageLayout::Millimeter;
    for (const UnitName& u : Units)
        if (unitText == QLatin1String(u.name)) {
            unit = u.unit;
            unitFound = true;
        }
    if (!unitFound)
        return false;

    const QStringList marginText = values.take(QStringLiteral("margins")).split(QLatin1Char(','));
    // Every known field has been taken by now. A width or height beside a standard size is still
    // in the map, so it is refused as well.
    if (marginText.size() != 4 || !values.isEmpty())
        return false;
    double m[4];
    for (int i = 0; i < 4; ++i)
        if (!readNumber(marginText.at(i), &m[i]) || m[i] < 0)
            return false;
    const QMarginsF margins(m[0], m[1], m[2], m[3]);

    // The last argument sets the minimum margins to zero, so no margin is too small for the
    // layout.
    QPageLayout result(size, orientation, margins, unit, QMarginsF());
    // The full rectangle follows the orientation. On A4 in mm, left 150 and right 140 make 290,
    // which fits the landscape width of 297 but not the portrait width of 210.
    const QRectF full = result.fullRect(unit);
    if (!size.isValid() || !result.isValid() || m[0] + m[2] >= full.width() || m[1] + m[3] >= full.height())
        return false;
    if (result.margins() != margins)
        return false; // Qt refused the margins
    *layout = result;
    return true;
}

} // namespace veltrano
