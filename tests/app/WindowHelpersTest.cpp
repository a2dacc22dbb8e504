/*
 * Checks how a stored window frame is fitted to a screen area, and how windows are found and
 * marked as modified. The fitting tests pass plain numbers through one helper and compare whole
 * frames in the order top, left, height, width. The window tests share the application's window
 * list, so they expect to find no leftover window and must leave none behind.
 */
#include "common/WindowHelpers.h"
#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/BaseWindow.h"

#include "model/NilObject.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <memory>

using namespace veltrano;

namespace {

std::vector<int32_t> limits(int32_t top, int32_t left, int32_t height, int32_t width, QRect area,
    int32_t minHeight = 360, int32_t minWidth = 400)
{
    // The minimums come before the area here, while limits takes them last so that they can
    // default. The result is indexed from 1.
    OneBased<int32_t> r = Utilities::checkWindowLimits(top, left, height, width, minHeight, minWidth, area);
    return {r(1), r(2), r(3), r(4)};
}

class PlainWindow : public BaseWindow {
public:
    PlainWindow() : BaseWindow(nullptr) {}
};

} // namespace

TEST(CheckWindowLimits, FitsAStoredFrameToTheScreen)
{
    QRect screen(0, 22, 1280, 800); // left 0, top 22, width 1280, height 800
    using V = std::vector<int32_t>;
    EXPECT_EQ(limits(0, 0, 500, 600, screen), V({44, 0, 500, 600}));
    // Below top 300 there remain 800 - 300 = 500 for the height. Right of 900 only 380 remain,
    // less than the minimum 400, so the width becomes 400 and left moves to 1280 - 400 = 880.
    EXPECT_EQ(limits(300, 900, 600, 600, screen), V({300, 880, 500, 400}));
    EXPECT_EQ(limits(600, 0, 500, 600, screen), V({440, 0, 360, 600}));
    EXPECT_EQ(limits(100, -50, 200, 300, screen), V({100, 0, 200, 300})) << "sizes are never enlarged";
    // The minimum height wins over the top limit of 44: 300 - 360 puts the top at -60.
    EXPECT_EQ(limits(50, 0, 400, 300, QRect(0, 22, 1280, 300)), V({-60, 0, 360, 300}));
    EXPECT_EQ(limits(0, 0, 0, 0, screen), V({44, 0, 0, 0}));
}

TEST(CheckWindowLimits, ExtremeStoredValuesDoNotOverflow)
{
    QRect screen(0, 22, 1280, 800);
    // Top plus height would not fit in 32 bits.
    auto r = limits(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, screen);
    EXPECT_EQ(r[2], 360);
    EXPECT_EQ(r[3], 400);
    EXPECT_EQ(r[0], 800 - 360);
    EXPECT_EQ(r[1], 1280 - 400);
}

TEST(CheckWindowLimits, ANegativeSizeTakesTheMinimum)
{
    QRect screen(0, 22, 1280, 800);
    using V = std::vector<int32_t>;
    EXPECT_EQ(limits(100, 0, 500, INT32_MIN, screen), V({100, 0, 500, 400}));
    // Only a negative size is replaced; the 0 and 200 above stay as given.
    EXPECT_EQ(limits(100, 0, -2, 600, screen), V({100, 0, 360, 600}));
    EXPECT_EQ(limits(100, 0, INT32_MIN, INT32_MIN, screen), V({100, 0, 360, 400}));
}

// The minimum a negative size takes must fit the screen too: a frame low on the screen moves up,
// and checking the frame again gives it back unchanged, as reading saved preferences does.
TEST(CheckWindowLimits, ANegativeSizeIsFittedAsItsMinimumAndTheResultIsKept)
{
    QRect screen(0, 22, 1280, 800);
    using V = std::vector<int32_t>;
    const V first = limits(1000, 1100, -1000, -5, screen);
    EXPECT_EQ(first, V({440, 880, 360, 400}));
    EXPECT_EQ(limits(first[0], first[1], first[2], first[3], screen), first);
}

TEST(WindowHelpers, FrontWindowSkipsHiddenWindowsAndOtherKinds)
{
    EXPECT_EQ(Utilities::FrontWindow(), nullptr);
    auto back = std::make_unique<PlainWindow>();
    auto front = std::make_unique<PlainWindow>();
    back->show();
    front->show();
    QDialog alert;
    // A plain dialog is registered by hand, and shown last, so that the search has something to
    // skip.
    WindowList::instance().add(&alert, MovableModalFrame);
    alert.show();
    EXPECT_EQ(Utilities::FrontWindow(), front.get());
    front->hide();
    EXPECT_EQ(Utilities::FrontWindow(), back.get());
    back->hide();
    EXPECT_EQ(Utilities::FrontWindow(), nullptr);
    // The list was given a local's address, so the entry goes while the dialog still exists.
    WindowList::instance().remove(&alert);
}

TEST(WindowHelpers, FindModelWindowFindsAHiddenModelWindow)
{
    EXPECT_EQ(Utilities::findModelWindow(), nullptr);
    Settings settings;
    // Declared before the model, the settings outlive it; the previous ones are put back at the
    // end.
    Settings* previous = ModelTable::installSettings(&settings);
    auto model = std::make_unique<ModelTable>();
    auto other = std::make_unique<PlainWindow>();
    other->show();
    EXPECT_EQ(Utilities::findModelWindow(), model.get());
    ModelTable::installSettings(previous);
}

TEST(WindowHelpers, TheModifiedMarkSetsAndClears)
{
    PlainWindow w;
    // Qt shows the modified mark at the [*] placeholder.
    w.setWindowTitle("Model[*]");
    Utilities::SetWindowModified(&w, true);
    EXPECT_TRUE(w.isWindowModified());
    Utilities::SetWindowModified(&w, false);
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_THROW(Utilities::SetWindowModified(nullptr, true), NilObject);
    EXPECT_GT(Utilities::GetDoubleClickTime(), 0);
}
