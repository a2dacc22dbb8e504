// Values held in one unit and shown in another: every decimal typed in the unit shown is shown
// again as typed, and what is shown, typed again, holds the same value.
#include "document/ModelState.h"

#include "model/Angles.h"
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace veltrano;

namespace {

constexpr double kSiSusceptibility = 0.07957747154594767;

struct Conversion {
    const char* name;
    std::function<double(double)> stored; // as a typed value is held
    std::function<double(double)> shown;  // as a held value is shown
};

} // namespace

TEST(ShownUnits, EveryDecimalTypedInAConvertedUnitShowsAsTyped)
{
    const DisplayUnits si{1, 0.001, kSiSusceptibility};
    const Conversion conversions[] = {
        {"degrees", [](double v) { return v * degToRad; }, [](double r) { return degreesShown(r); }},
        {"SI susceptibility", [si](double v) { return si.susceptibilityStored(v); },
            [si](double c) { return si.susceptibilityShown(c); }},
        {"A/m", [si](double v) { return si.remanenceStored(v); }, [si](double e) { return si.remanenceShown(e); }},
        {"kg/m^3", [si](double v) { return si.densityStored(v); }, [si](double g) { return si.densityShown(g); }},
    };
    // Decimals of up to four significant digits over six decades, either sign.
    for (const Conversion& c : conversions) {
        int wrong = 0;
        for (int digits = 1; digits <= 9999; digits += 7)
            for (int exponent = -4; exponent <= 1; ++exponent)
                for (const char* sign : {"", "-"}) {
                    const std::string typed = sign + std::to_string(digits) + "e" + std::to_string(exponent);
                    const double held = c.stored(Val(typed));
                    const double shown = c.shown(held);
                    if (Val(Str(shown)) != Val(typed) && ++wrong <= 3)
                        ADD_FAILURE() << c.name << ": " << typed << " shows as " << Str(shown);
                    if (c.stored(shown) != held && ++wrong <= 3)
                        ADD_FAILURE() << c.name << ": " << Str(shown) << " typed again holds another value";
                }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// In cgs nothing is converted; an angle too large for degrees shows as the largest double.
TEST(ShownUnits, UnconvertedUnreachableAndOverflowingValues)
{
    const DisplayUnits cgs{1, 1, 1};
    for (double v : {0.1, -3e-5, 1e300, 0.0})
        for (double shown : {cgs.susceptibilityShown(v), cgs.remanenceShown(v), cgs.densityShown(v)})
            EXPECT_EQ(shown, v);
    EXPECT_EQ(degreesShown(1e308), std::numeric_limits<double>::max());
    EXPECT_EQ(degreesShown(0), 0);
    // A remanence's 1 radian, as a model file holds it, shows as degrees that give it back.
    EXPECT_EQ(degreesShown(1) * degToRad, 1);
}
