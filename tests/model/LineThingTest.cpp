// A section line: handles at its ends, slope and intercept, moves and its message.
#include "model/LineThing.h"

#include <gtest/gtest.h>

#include <limits>

namespace veltrano {
namespace {

// Checks a section line through one sample that keeps model ends (2, 1) and (6, 9) apart from
// screen ends (10, 50) and (30, 10). Slope, intercept and message are read from the model ends;
// handles and moves work on the screen ends.
LineThing sampleLine()
{
    LineThing line;
    line.x_raw_left = 2;
    line.y_raw_left = 1;
    line.x_raw_right = 6;
    line.y_raw_right = 9; // slope 2
    line.x_left = 10;
    line.y_left = 50;
    line.x_right = 30;
    line.y_right = 10;
    line.x = 20;
    line.y = 30;
    return line;
}

TEST(LineThing, HandlesSitOnTheScreenEnds)
{
    const LineThing line = sampleLine();
    const auto left = line.leftHandle();
    const auto right = line.rightHandle();
    EXPECT_EQ(left->x, 10);
    EXPECT_EQ(left->y, 50);
    EXPECT_EQ(right->x, 30);
    EXPECT_EQ(right->y, 10);
    EXPECT_EQ(left->width, 5);
    EXPECT_EQ(right->height, 5);
}

TEST(LineThing, SlopeInterceptAndMessage)
{
    LineThing line = sampleLine();
    EXPECT_EQ(line.trueSlope(), 2);
    // The argument is the x where the line is read: 1 + 2 * (0 - 2) = -3, and 1 + 2 * (4 - 2) = 5.
    EXPECT_EQ(line.TrueIntercept(0), -3);
    EXPECT_EQ(line.TrueIntercept(4), 5);

    auto message = line.makeMessage(4);
    ASSERT_EQ(message.size(), 2u);
    EXPECT_EQ(message[0].first, "App Vel");
    EXPECT_EQ(message[0].second, -0.5);
    EXPECT_EQ(message[1].first, "Intercept");
    EXPECT_EQ(message[1].second, 5);

    // With F as the last character App Vel turns positive and the intercept is the one at x 0, not
    // 4.
    line.label = "Refractor F";
    message = line.makeMessage(4);
    EXPECT_EQ(message[0].second, 0.5);
    EXPECT_EQ(message[1].second, -3);

    line.label = "F ";
    EXPECT_EQ(line.makeMessage(4)[0].second, -0.5);
}

TEST(LineThing, MoveShiftsBothEnds)
{
    LineThing line = sampleLine();
    line.moveTo(25, 20);
    EXPECT_EQ(line.x, 25);
    EXPECT_EQ(line.y, 20);
    EXPECT_EQ(line.x_left, 15);
    EXPECT_EQ(line.y_left, 40);
    EXPECT_EQ(line.x_right, 35);
    EXPECT_EQ(line.y_right, 0);
    EXPECT_EQ(line.x_raw_left, 2); // model ends are the canvas's to update

    // The shift is max - 25: the right end, 35, would pass max by 10 and is held there, while the
    // left end, 15, still fits.
    line.moveTo(std::numeric_limits<int32_t>::max(), 20);
    EXPECT_EQ(line.x_right, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(line.x_left, std::numeric_limits<int32_t>::max() - 10);
}

} // namespace
} // namespace veltrano
