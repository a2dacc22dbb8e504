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

TEST(FormLayout, FontsArePixelSizedFromPoints)
{
    QFont font = pixelFont("DejaVu Sans", 11, true);
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(pixelFont("System", 0).pixelSize(), 12);
    EXPECT_EQ(QFontInfo(pixelFont("DejaVu Sans", 13)).pixelSize(), 13);
}
