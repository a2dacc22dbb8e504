#include "platform/FormLayout.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace veltrano;

TEST(FormLayout, LockedEdgesFollowTheWindowAndOthersStay)
{
    QWidget form;
    FormLayout layout(&form, QSize(400, 300));
    auto* fixed = layout.place(new QLabel("x", &form), 10, 20, 100, 22);
    auto* right = layout.place(new QPushButton("OK"), 300, 260, 80, 20, LockRight | LockBottom);
    auto* wide = layout.place(new QLabel("y"), 10, 50, 380, 200, LockLeft | LockTop | LockRight | LockBottom);
    EXPECT_EQ(right->parentWidget(), &form);
    EXPECT_EQ(fixed->geometry(), QRect(10, 20, 100, 22));

    form.show();
    form.resize(500, 350);
    EXPECT_EQ(fixed->geometry(), QRect(10, 20, 100, 22));
    EXPECT_EQ(right->geometry(), QRect(400, 310, 80, 20));
    EXPECT_EQ(wide->geometry(), QRect(10, 50, 480, 250));

    form.resize(300, 200);
    EXPECT_EQ(wide->geometry(), QRect(10, 50, 280, 100));
}

TEST(FormLayout, AMovedControlStaysWhereItWasMovedThroughLaterResizes)
{
    QWidget form;
    FormLayout layout(&form, QSize(400, 300));
    auto* top = layout.place(new QLabel("t"), 0, 50, 400, 60, LockLeft | LockTop | LockRight);
    auto* bottom = layout.place(new QLabel("b"), 0, 200, 380, 80, LockLeft | LockRight | LockBottom);
    auto* corner = layout.place(new QLabel("c"), 300, 270, 80, 20, LockRight | LockBottom);
    form.show();
    form.resize(500, 350);
    std::vector<QString> resized;
    layout.Resized = [&] { resized.push_back(QString("%1 %2").arg(top->y()).arg(bottom->height())); };

    layout.move(top, QRect(0, 10, 500, 90));
    layout.move(bottom, QRect(0, 120, 480, 210));
    layout.move(corner, QRect(20, 300, 80, 20));
    layout.move(new QLabel("never placed", &form), QRect(1, 2, 3, 4));
    EXPECT_EQ(top->geometry(), QRect(0, 10, 500, 90));

    form.resize(600, 450);
    EXPECT_EQ(top->geometry(), QRect(0, 10, 600, 90)) << "top kept, width stretched";
    EXPECT_EQ(bottom->geometry(), QRect(0, 220, 580, 210)) << "bottom edge followed, height kept";
    EXPECT_EQ(corner->geometry(), QRect(120, 400, 80, 20));
    EXPECT_EQ(resized, std::vector<QString>({"10 210"})) << "the hook sees the controls already re-placed";
}

TEST(FormLayout, FontsArePixelSizedFromPoints)
{
    QFont font = pixelFont("DejaVu Sans", 11, true);
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(pixelFont("System", 0).pixelSize(), 12);
    EXPECT_EQ(QFontInfo(pixelFont("DejaVu Sans", 13)).pixelSize(), 13);
}
