#include "platform/FormLayout.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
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

// The least size of a form: at it every control shows whole, one pixel less in either direction
// and one does not. A stretching label needs its text's width; a control that moves with the
// right edge must not come over that text; a stretching list needs its least height.
TEST(FormLayout, TheLeastSizeIsWhereEveryControlStillShowsWhole)
{
    QWidget form;
    FormLayout layout(&form, QSize(300, 100));
    auto* label = layout.place(new QLabel("Distance along the line:"), 4, 2, 150, 20, LockLeft | LockTop | LockRight);
    layout.place(new QLineEdit, 200, 2, 80, 22, LockTop | LockRight);
    auto* list = new QWidget;
    list->setMinimumSize(50, 20);
    layout.place(list, 0, 70, 300, 30, LockLeft | LockTop | LockRight | LockBottom);
    const int text = wholeSize(*label).width();
    ASSERT_GT(text, 0);
    const QSize least = layout.leastSize(wholeSize);
    EXPECT_EQ(least, QSize(150 + text, 90));
    EXPECT_TRUE(layout.wholeAt(least, wholeSize));
    EXPECT_FALSE(layout.wholeAt(least - QSize(1, 0), wholeSize));
    EXPECT_FALSE(layout.wholeAt(least - QSize(0, 1), wholeSize));
    // A control that does not move with the window's edges is whole at any size it fits in.
    QWidget other;
    FormLayout still(&other, QSize(300, 100));
    still.place(new QPushButton("OK"), 10, 10, 80, 20);
    EXPECT_EQ(still.leastSize(wholeSize), QSize(90, 30));
}

// A label that its row moved right keeps its field clear of its text, as a widened one does.
TEST(FormLayout, AFieldMovesRightOfItsLabelsText)
{
    QWidget form;
    FormLayout layout(&form, QSize(400, 100));
    auto* label = layout.place(new QLabel("Number of measurements:"), 60, 2, 300, 20);
    auto* field = layout.place(new QLineEdit, 100, 2, 80, 22);
    fitLabelBesideField(layout, label, field, {label->text()});
    EXPECT_EQ(label->width(), 300) << "wide enough already";
    EXPECT_EQ(field->x(), 60 + wholeSize(*label).width());
    form.resize(500, 100);
    EXPECT_EQ(field->x(), 60 + wholeSize(*label).width()) << "where it was moved";
}
