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
    EXPECT_EQ(dialogs.messages(), QStringList{"scale_y dropped to 0!"});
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
