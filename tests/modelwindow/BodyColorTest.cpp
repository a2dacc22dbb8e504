// The fill colours of new bodies: those made with Add Body and those drawn on the section.
#include "modelwindow/BodyColor.h"

#include <gtest/gtest.h>

using namespace veltrano;

TEST(DrawnBodyColor, HuesStayWithinATenthOfTheCircle)
{
    const std::pair<int32_t, double> hues[] = {
        {1, 0.0309598}, {2, 0.0619195}, {3, 0.0928793}, {4, 0.0238390}, {10, 0.0095975}};
    for (const auto& [n, hue] : hues)
        EXPECT_NEAR(drawnBodyHue(n), hue, 5e-8) << n;
}

TEST(DrawnBodyColor, TheFirstDrawnBodyIsRedOrange)
{
    const Color c = drawnBodyColor(1);
    EXPECT_NEAR(c.red, 230, 1);
    EXPECT_NEAR(c.green, 61, 1);
    EXPECT_NEAR(c.blue, 23, 1);
    const QColor q = toQColor(drawnBodyColor(4));
    EXPECT_NEAR(q.saturationF(), 0.9, 0.01);
    EXPECT_NEAR(q.valueF(), 0.9, 0.01);
}
