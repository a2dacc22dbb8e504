#include "modelwindow/ModelTable.h"

#include "common/Settings.h"

#include "model/FormatSignificant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using veltrano::formatSignificant;

TEST(FormattedString, ThreeDigits)
{
    struct Case { double x; const char* text; };
    const Case cases[] = {
        {0.0012345, ".00123"}, {-0.012345, "-.0123"}, {12.345, "12.3"}, {2, "2.00"},
        {12345, "12300"}, {123456789, "123000000"}, {-0.5, "-.500"}, {0, ".000"},
        {-9999, "-10000"}, {99.96, "100.0"}, {1000, "1000"}, {0.0000123, "1.23E-5"},
        {0.000123, "1.23E-4"}, {-0.000123, "-1.23E-4"}, {1e-300, "1.00E-300"}, {123, "123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSignificant(c.x, 3), c.text) << c.x;
}

TEST(FormattedString, OtherDigitSettings)
{
    struct Case { double x; int digits; const char* text; };
    const Case cases[] = {
        {0.5, 1, ".5"}, {0.96, 1, "1."}, {12.345, 1, "10"}, {0.0012345, 1, ".001"},
        {0.00034, 1, "0.0003"}, {0.00034, 2, "0.00034"}, {0.00034, 4, "3.400E-4"},
        {12.345, 6, "12.3450"}, {1000, 6, "1000.000"}, {1000000, 6, "1000000"},
        {-9999, 1, "-10000"}, {-9999, 2, "-10000"}, {-9999, 4, "-9999"}, {-9999, 5, "-9999.0"},
        {-9999, 6, "-9999.00"}, {0.0000123, 1, "1E-5"}, {0.0000123, 2, "1.2E-5"},
        {1234567, 7, "1234567"}, {12.5, 7, ""}, {0, 1, "."}, {0, 6, ".000000"},
        {2.6712, 4, "2.671"}, {-1.5, 2, "-1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSignificant(c.x, c.digits), c.text) << c.x << " at " << c.digits;
}

TEST(FormattedString, NeverOverflows)
{
    EXPECT_EQ(formatSignificant(std::numeric_limits<double>::infinity(), 3), "inf");
    EXPECT_EQ(formatSignificant(1e300, 3), "1000" + std::string(297, '0'));
    EXPECT_FALSE(formatSignificant(4.9e-324, 6).empty());
    EXPECT_FALSE(formatSignificant(std::numeric_limits<double>::max(), 6).empty());
    EXPECT_FALSE(formatSignificant(std::nan(""), 3).empty());
    EXPECT_EQ(formatSignificant(-std::nan(""), 3), "#") << "never \"nan\" or \"-nan\"";
}

// A number too wide for its room, cut to fit: its sign and exponent stay, mantissa digits go
// (the last one kept rounded) while a significant digit is left, else a mark that is no number.
// The room is counted in characters here.
TEST(FormattedString, ANumberCutToFitKeepsItsMagnitude)
{
    struct Case { const char* text; std::size_t room; const char* shown; };
    const Case cases[] = {
        {"1.02987E-5", 10, "1.02987E-5"}, {"1.02987E-5", 9, "1.0299E-5"}, {"1.02987E-5", 7, "1.03E-5"},
        {"1.02987E-5", 6, "1.0E-5"}, {"1.02987E-5", 5, "1E-5"}, {"1.02987E-5", 3, "###"},
        {"-9.996E+12", 9, "-1.00E+13"}, {"-9.996E+12", 8, "-1.0E+13"}, {"-9.996E+12", 7, "-1E+13"},
        {"-1475.00", 7, "-1475.0"}, {"-1475.00", 5, "-1475"}, {"-1475.00", 4, "####"},
        {".00123", 5, ".0012"}, {".00123", 4, ".001"}, {".00123", 3, "###"}, {"-.500", 3, "-.5"},
        {"123000000", 8, "########"}, {"12.3", 1, "#"}, {"12.3", 0, "#"}, {"abc", 2, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(veltrano::fitNumberText(c.text, [&](const std::string& t) { return t.size() <= c.room; }), c.shown)
            << c.text << " in " << c.room;
}

TEST(FormattedString, TheWindowsFormatterTakesTheDigitsOfThePreferences)
{
    veltrano::Settings settings;
    settings.significantDigits = 3;
    EXPECT_EQ(veltrano::ModelTable::formattedString(2.6712, settings.significantDigits), "2.67");
    settings.significantDigits = 5;
    EXPECT_EQ(veltrano::ModelTable::formattedString(2.6712, settings.significantDigits), "2.6712");
    EXPECT_EQ(veltrano::ModelTable::formattedString(99.96, settings.significantDigits), "99.960");
    EXPECT_EQ(veltrano::ModelTable::formattedNumber(99.96, settings.significantDigits), 99.96);
    settings.significantDigits = 7;
    EXPECT_EQ(veltrano::ModelTable::formattedString(12.5, settings.significantDigits), "")
        << "outside 1 to 6 only the integer form remains";
    EXPECT_EQ(veltrano::ModelTable::formattedString(1234567, settings.significantDigits), "1234567");
}
