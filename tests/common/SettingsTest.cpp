/*
 * Tests the choice of fonts, the two shared cursors and the reporting of station failures. The
 * failure tests route dialogs to a ScriptedDialogs through DialogsScope and then read the
 * collected messages. Nested RecalculationPass objects, alive until their block ends, decide
 * whether a failure is shown or held.
 */
#include "common/Cursors.h"
#include "common/Menus.h"
#include "common/Settings.h"
#include "common/StationFailure.h"

#include "platform/ScriptedDialogs.h"

#include "model/Station.h"

#include <gtest/gtest.h>

using namespace veltrano;

TEST(SetFonts, TakesTheFirstInstalledCandidateAsWrittenInTheList)
{
    Settings settings;
    // Both "courier new" and "Monaco" are installed and Monaco wins, so the candidates' order
    // counts, not the installed list's. Matching ignores case: "palatino" comes back as
    // "Palatino".
    settings.SetFonts(QStringList({"courier new", "Monaco", "Arial", "palatino"}));
    EXPECT_EQ(settings.fontmono, "Monaco");
    EXPECT_EQ(settings.fontserif, "Palatino");
    EXPECT_EQ(settings.fontsans, "Arial");

    // A second call starts afresh: the earlier Palatino and Arial give way to the fallback
    // "System".
    settings.SetFonts(QStringList({"courier new"}));
    EXPECT_EQ(settings.fontmono, "Courier New");
    EXPECT_EQ(settings.fontserif, "System");
    EXPECT_EQ(settings.fontsans, "System");

    settings.SetFonts(QStringList());
    EXPECT_EQ(settings.fontmono, "System");
    EXPECT_FALSE(Utilities::FontAvailable("", QStringList({"Arial"})));
    EXPECT_TRUE(Utilities::FontAvailable("", QStringList({""})));
}

TEST(SetFonts, FindsTheInstalledMonospacedFont)
{
    Settings settings;
    settings.SetFonts();
    EXPECT_EQ(settings.fontmono, "DejaVu Sans Mono");
}

TEST(Cursors, EachIsMadeOnceAndTheTwoDiffer)
{
    EXPECT_EQ(&plusArrow(), &plusArrow());
    EXPECT_EQ(&SeperatorCursor(), &SeperatorCursor());
    EXPECT_NE(&plusArrow(), &SeperatorCursor());
    EXPECT_EQ(SeperatorCursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(plusArrow().shape(), Qt::BitmapCursor);
    EXPECT_EQ(plusArrow().hotSpot(), QPoint(0, 0));
    QImage picture = plusArrow().pixmap().toImage();
    EXPECT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(picture.pixel(15, 0)), 0) << "transparent beside the arrow";
    EXPECT_EQ(picture.pixelColor(12, 12), QColor(Qt::black)) << "the plus sign's centre";
}

// The windows tell a station's failure once per recalculation pass, every time outside one.
TEST(StationFailure, OneMessagePerPass)
{
    ScriptedDialogs fake;
    DialogsScope scope(fake);
    {
        RecalculationPass pass;
        reportStationFailure();
        // An inner pass does not start a new count, so its report adds no second message while the
        // outer pass lives.
        RecalculationPass inner;
        reportStationFailure();
    }
    reportStationFailure();
    const QString text = QStringLiteral("Error when calculating grav for measurement");
    // One message comes from the two reports inside the pass, the other from the report after it.
    EXPECT_EQ(fake.messages(), QStringList({text, text}));
}

// A pass that holds its failures (an edit that is undone when the stations cannot compute it)
// keeps the first for its owner, whatever passes lie inside or around it, and shows nothing.
TEST(StationFailure, AHoldingPassKeepsTheFirstFailureAndShowsNone)
{
    ScriptedDialogs fake;
    DialogsScope scope(fake);
    using Anomaly = FailedCalculation::Anomaly;
    {
        RecalculationPass outer;
        RecalculationPass edit(RecalculationPass::Failures::Held);
        EXPECT_FALSE(edit.heldFailure());
        {
            RecalculationPass window;
            reportStationFailure({Anomaly::Magnetic, 2});
            reportStationFailure({Anomaly::Gravity, 1});
        }
        reportStationFailure();
        // Has to be an ASSERT, as the next lines dereference the held failure.
        ASSERT_TRUE(edit.heldFailure());
        EXPECT_EQ(edit.heldFailure()->anomaly, Anomaly::Magnetic);
        EXPECT_EQ(edit.heldFailure()->body, 2);
    }
    // Checked after both passes have ended, so ending them must not show the held failure either.
    EXPECT_TRUE(fake.messages().isEmpty());
}
