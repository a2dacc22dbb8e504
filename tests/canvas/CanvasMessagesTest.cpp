#include "CanvasTestSupport.h"

#include <QCoreApplication>

namespace veltrano {
namespace {

using namespace test;

using CanvasMessages = CanvasFixture;

TEST_F(CanvasMessages, ScaleDropShownOnceAfterThePaintNotInIt)
{
    setLimits(0, 100, 0, 100);
    canvas->resize(400, 30); // shorter than its margins: the vertical scale turns negative
    render(*canvas); // the paint lays the plot out for the new size
    ASSERT_LE(canvas->plot().scale_y, 0);
    EXPECT_EQ(canvas->plot().Power, 0);
    render(*canvas);
    EXPECT_TRUE(dialogs.messages().isEmpty()); // not from inside the paint
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages(),
        QStringList{"The plot \"Depth\" is shown without its axes: its pane is too short for them. Make the window "
                    "or the pane taller."});
    render(*canvas);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The paint went on to the buffer and the screen.
    EXPECT_TRUE(canvas->offscreenPicture);
    EXPECT_FALSE(canvas->mBuffer.isNull());

    // Mended, then broken again: a new episode.
    canvas->resize(400, 200);
    render(*canvas);
    ASSERT_GT(canvas->plot().scale_y, 0);
    canvas->resize(400, 30);
    render(*canvas);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages().size(), 2);
}

// Values further apart than a double holds (a body at 1e308 below a surface at -1e308) leave no
// scale: the message says so in the plot's own title and with its range.
TEST_F(CanvasMessages, ARangeTooLargeToDrawIsSaidInTheUsersWords)
{
    canvas->Y_Label = QStringLiteral("Depth (m)");
    setLimits(0, 100, -1e308, 1e308);
    canvas->resize(400, 200);
    render(*canvas);
    ASSERT_FALSE(canvas->plot().scale_y > 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages(),
        QStringList{"The plot \"Depth (m)\" is shown without its axes: its vertical range, from -1e+308 to 1e+308, "
                    "is too large to draw."});
}

class NoMemoryCanvas : public SectionCanvas {
protected:
    QImage allocatePicture(int, int) override { return QImage(); }
};

TEST_F(CanvasMessages, OffScreenPictureThatCannotBeHadSkipsThePaint)
{
    auto starved = makeCanvas<NoMemoryCanvas>(400, 200);
    starved->plot().x_Max = 10;
    starved->plot().y_Max = 10;
    starved->Resize_Canvas();
    render(*starved);
    render(*starved);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages(), QStringList{"Out of memory; Error opening a section panel."});
    EXPECT_FALSE(starved->offscreenPicture);
    EXPECT_TRUE(starved->mBuffer.isNull());
    EXPECT_TRUE(starved->MakePicture().isNull());
    EXPECT_TRUE(starved->isVisible());
}

} // namespace
} // namespace veltrano
