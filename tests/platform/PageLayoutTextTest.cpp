/*
 * Checks that a page layout survives being written as one line of text and read back, and that
 * damaged text is refused. Layouts go through pageLayoutToString and then pageLayoutFromString and
 * are compared field by field, one fixed line pins the format itself, and a list of faulty lines
 * goes to the reader alone. The reader answers with a bool, and a refusal must leave the caller's
 * layout as it was.
 */
#include "platform/PageLayoutText.h"

#include <QPageSize>
#include <QSizeF>
#include <QStringList>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

// The margins are in unit u. The empty QMarginsF sets minimum margins of zero, so edges as small
// as 0 or 0.1 mm stay within the layout's limits.
QPageLayout layoutOf(const QPageSize& size, QPageLayout::Orientation o, QMarginsF m, QPageLayout::Unit u)
{
    return QPageLayout(size, o, m, u, QMarginsF());
}

TEST(PageLayoutText, RoundTripsSizeOrientationMarginsAndUnits)
{
    // The 400 x 650 point size takes the custom path: ExactMatch keeps it from being taken for a
    // standard size that is merely close.
    const std::vector<QPageLayout> layouts{
        layoutOf(QPageSize(QPageSize::A4), QPageLayout::Portrait, {20, 15, 20, 15}, QPageLayout::Millimeter),
        layoutOf(QPageSize(QPageSize::Letter), QPageLayout::Landscape, {0.5, 0.75, 0.5, 1}, QPageLayout::Inch),
        layoutOf(QPageSize(QPageSize::Legal), QPageLayout::Portrait, {0, 0, 0, 0}, QPageLayout::Point),
        layoutOf(QPageSize(QPageSize::A3), QPageLayout::Landscape, {12.7, 3.1, 0.1, 25.4}, QPageLayout::Millimeter),
        layoutOf(QPageSize(QSizeF(400, 650), QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                 {36, 36, 36, 36}, QPageLayout::Point),
        layoutOf(QPageSize(QPageSize::B5), QPageLayout::Portrait, {1, 1, 1, 1}, QPageLayout::Pica),
    };
    for (const QPageLayout& layout : layouts) {
        const QString text = pageLayoutToString(layout);
        QPageLayout back;
        ASSERT_TRUE(pageLayoutFromString(text, &back)) << text.toStdString();
        EXPECT_TRUE(back.pageSize().isEquivalentTo(layout.pageSize())) << text.toStdString();
        // Equivalent sizes only measure the same; the id also shows that a named size came back as
        // that name and a custom one as custom.
        EXPECT_EQ(back.pageSize().id(), layout.pageSize().id());
        EXPECT_EQ(back.orientation(), layout.orientation());
        EXPECT_EQ(back.units(), layout.units());
        // Compared exactly, with no tolerance: 12.7 and 0.1 have no exact binary form, so the text
        // must carry enough digits to give back the same double.
        EXPECT_EQ(back.margins().left(), layout.margins().left()) << text.toStdString();
        EXPECT_EQ(back.margins().top(), layout.margins().top());
        EXPECT_EQ(back.margins().right(), layout.margins().right());
        EXPECT_EQ(back.margins().bottom(), layout.margins().bottom());
        EXPECT_EQ(pageLayoutToString(back), text);
    }
}

TEST(PageLayoutText, WritesOneReadableLine)
{
    // Only the bottom margin is 15.5, which fixes the order as left, top, right, bottom and shows
    // that whole numbers are written without decimals.
    const QPageLayout a4 = layoutOf(QPageSize(QPageSize::A4), QPageLayout::Portrait, {20, 15, 20, 15.5},
                                    QPageLayout::Millimeter);
    EXPECT_EQ(pageLayoutToString(a4), QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=20,15,20,15.5"));
}

TEST(PageLayoutText, RejectsMalformedTextAndLeavesTheLayoutAlone)
{
    const QString good = QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=20,15,20,15");
    QPageLayout check;
    // Must pass first: it shows that the unchanged line is accepted, and it fills the layout that
    // the refusals below are compared with.
    ASSERT_TRUE(pageLayoutFromString(good, &check));

    // Most entries change one thing in the good line. Margins of 120 and 100 are valid numbers,
    // but together take 220 mm of A4's 210 mm width. 1e999 overflows a double. A width belongs
    // only with size=custom, which needs a height too. Repeated, extra and empty trailing fields
    // are refused as well.
    const QStringList bad{
        QString(),
        QStringLiteral("garbage"),
        QStringLiteral(";;;"),
        QStringLiteral("veltrano-page/2;size=A4;orientation=portrait;units=mm;margins=20,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A9000;orientation=portrait;units=mm;margins=20,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=sideways;units=mm;margins=20,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=furlong;margins=20,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=20,15,20"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=20,15,20,15,1"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=-1,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=nan,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=1e999,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=20 ,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=120,15,100,15"),
        QStringLiteral("veltrano-page/1;size=A4;size=A4;orientation=portrait;units=mm;margins=20,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=20,15,20,15;extra=1"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=20,15,20,15;"),
        QStringLiteral("veltrano-page/1;size=custom;width=0;height=600;orientation=portrait;units=pt;margins=1,1,1,1"),
        QStringLiteral("veltrano-page/1;size=custom;width=400;orientation=portrait;units=pt;margins=1,1,1,1"),
        QStringLiteral("veltrano-page/1;size=custom;width=1e300;height=1e300;orientation=portrait;units=pt;margins=1,1,1,1"),
        QStringLiteral("veltrano-page/1;size=A4;width=400;orientation=portrait;units=mm;margins=20,15,20,15"),
        QStringLiteral("veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=0x10,15,20,15"),
        QStringLiteral("veltrano-page/1\nsize=A4;orientation=portrait;units=mm;margins=20,15,20,15"),
    };
    for (const QString& text : bad) {
        // Each try starts from a fresh copy of the good layout, so a value stored before the
        // refusal shows up as a difference.
        QPageLayout layout = check;
        EXPECT_FALSE(pageLayoutFromString(text, &layout)) << text.toStdString();
        EXPECT_TRUE(layout == check) << text.toStdString();
    }
    EXPECT_FALSE(pageLayoutFromString(good, nullptr));
    // 200 copies run together make 14600 characters. The text starts like a good line, so a reader
    // that stopped after the first margins would wrongly accept it.
    EXPECT_FALSE(pageLayoutFromString(good.repeated(200), &check));
}

} // namespace
} // namespace veltrano
