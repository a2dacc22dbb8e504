// Windows kept inside the available area of the screen: where a window's content goes, and
// what a first showing does to a window that is too large.
#include "platform/BaseWindow.h"
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

using namespace veltrano;

namespace {

class Plain : public BaseWindow {
public:
    Plain() : BaseWindow(nullptr) {}
};

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(ScreenFit, TheContentGoesWhereTheFramedWindowLiesInsideTheArea)
{
    const QRect area(0, 30, 1000, 700); // a menu bar above it
    const QMargins frame(2, 22, 2, 2);
    const QSize least(400, 300);
    struct Case {
        const char* name;
        QRect content;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside stays", QRect(100, 100, 500, 400), QRect(100, 100, 500, 400)},
        {"below the bottom moves up", QRect(100, 500, 500, 400), QRect(100, 328, 500, 400)},
        {"past the right moves left", QRect(700, 100, 500, 400), QRect(498, 100, 500, 400)},
        {"above the top moves down under its title bar", QRect(-50, 0, 500, 400), QRect(2, 52, 500, 400)},
        {"taller than the area is cut to it", QRect(100, 60, 500, 900), QRect(100, 52, 500, 676)},
        {"larger both ways fills the area", QRect(-10, -10, 3000, 3000), QRect(2, 52, 996, 676)},
        {"never below its least size, the top left kept", QRect(0, 0, 100, 100), QRect(2, 52, 400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fittedContent(c.content, frame, least, area), c.fitted);
    }
    // An area smaller than the least size: the window keeps that size, its title bar in the area.
    EXPECT_EQ(fittedContent(QRect(50, 50, 500, 400), frame, least, QRect(0, 0, 300, 200)), QRect(2, 22, 400, 300));
}

TEST(ScreenFit, AWindowFirstShownLargerThanTheScreenOpensInsideIt)
{
    const QRect area = available();
    auto w = std::make_unique<Plain>();
    w->resize(area.width() + 300, area.height() + 300);
    w->show();
    const QRect g = w->geometry();
    EXPECT_TRUE(area.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    EXPECT_GE(g.top(), area.top() + kTitleBarAllowance) << "room for the title bar";

    // One placed partly off the screen is moved in at its first showing, its size kept.
    auto placed = std::make_unique<Plain>();
    placed->setGeometry(area.right() - 100, area.bottom() - 50, 300, 200);
    placed->show();
    EXPECT_EQ(placed->geometry(), QRect(area.right() + 1 - 300, area.bottom() + 1 - 200, 300, 200));

    // One that fits is left where the window system puts it.
    auto small = std::make_unique<Plain>();
    small->resize(300, 200);
    small->show();
    EXPECT_EQ(small->size(), QSize(300, 200));
    EXPECT_FALSE(small->testAttribute(Qt::WA_Moved)) << "not placed by the program";
}

TEST(ScreenFit, AShownWindowIsMovedBackInsideWhenItGrows)
{
    const QRect area = available();
    auto w = std::make_unique<Plain>();
    w->setGeometry(area.left() + 40, area.bottom() - 250, 300, 200);
    w->show();
    w->resize(300, 400);
    keepOnScreen(w.get());
    EXPECT_EQ(w->geometry(), QRect(area.left() + 40, area.bottom() + 1 - 400, 300, 400));
}
