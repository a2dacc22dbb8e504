#include "modelwindow/ModelTable.h"

#include "common/Settings.h"

#include "model/FormatSignificant.h"
#include "model/NumberText.h"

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
        {-9999, "-10000"}, {99.96, "100"}, {1000, "1000"}, {0.0000123, "1.23E-5"},
        {0.000123, "1.23E-4"}, {-0.000123, "-1.23E-4"}, {1e-300, "1.00E-300"}, {123, "123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSignificant(c.x, 3), c.text) << c.x;
}

TEST(FormattedString, OtherDigitSettings)
{
    struct Case { double x; int digits; const char* text; };
    const Case cases[] = {
        {0.5, 1, ".5"}, {0.96, 1, "1"}, {12.345, 1, "10"}, {0.0012345, 1, ".001"},
        {0.00034, 1, "0.0003"}, {0.00034, 2, "0.00034"}, {0.00034, 4, "3.400E-4"},
        {12.345, 6, "12.3450"}, {1000, 6, "1000.00"}, {1000000, 6, "1000000"},
        {-9999, 1, "-10000"}, {-9999, 2, "-10000"}, {-9999, 4, "-9999"}, {-9999, 5, "-9999.0"},
        {-9999, 6, "-9999.00"}, {0.0000123, 1, "1E-5"}, {0.0000123, 2, "1.2E-5"},
        {1234567, 7, "1234567"}, {12.5, 7, ""}, {0, 1, "."}, {0, 6, ".000000"},
        {2.6712, 4, "2.671"}, {-1.5, 2, "-1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSignificant(c.x, c.digits), c.text) << c.x << " at " << c.digits;
}

// The digits a text shows: from its first that is not 0 to the end of its mantissa (trailing zeros
// of a whole number written without a point are places, not digits shown).
int digitsShown(const std::string& text)
{
    const std::string mantissa = text.substr(0, text.find('E'));
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9')
            digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    digits.erase(0, first);
    if (mantissa.find('.') == std::string::npos && text.find('E') == std::string::npos)
        return -1;
    return static_cast<int>(digits.size());
}

// A power of ten, and a value just below one that rounds up to it, show the digits asked for,
// like every other value of their decade, at every setting and either sign.
TEST(FormattedString, APowerOfTenShowsTheDigitsAskedFor)
{
    struct Case { double x; int digits; const char* text; };
    const Case cases[] = {
        {1000, 5, "1000.0"}, {1200, 5, "1200.0"}, {100, 5, "100.00"}, {10000, 5, "10000"},
        {-1000, 5, "-1000.0"}, {1000000, 6, "1000000"}, {1e9, 4, "1000000000"}, {99.96, 3, "100"},
        {-99.96, 4, "-99.96"}, {-99.996, 4, "-100.0"}, {0.96, 1, "1"}, {9.9996e-6, 3, "1.00E-5"},
        {0.001, 2, ".0010"}, {-0.00999, 2, "-.010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSignificant(c.x, c.digits), c.text) << c.x << " at " << c.digits;
    for (int d = 1; d <= 6; ++d) {
        for (int k = -8; k <= 9; ++k) {
            const double power = std::pow(10.0, k);
            // Half a unit of the last digit shown below the power, and a little more.
            const double below = power * (1 - 0.4 * std::pow(10.0, -d));
            for (double sign : {1.0, -1.0}) {
                const std::string text = formatSignificant(sign * power, d);
                EXPECT_EQ(formatSignificant(sign * below, d), text) << sign * below << " at " << d;
                const int shown = digitsShown(text);
                if (shown >= 0)
                    EXPECT_EQ(shown, d) << sign * power << " at " << d << ": " << text;
                else
                    EXPECT_EQ(static_cast<int>(text.size()) - (sign < 0 ? 1 : 0), k + 1) << text;
                EXPECT_EQ(veltrano::Val(text), sign * power) << text;
            }
        }
    }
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
        {"12.3", 1, "#"}, {"12.3", 0, "#"}, {"abc", 2, "abc"}, {".000", 3, ".00"}, {".000", 1, "0"},
        {"-1475.00", 9, "-1475.00"}, {"1e+300", 5, "#####"}, {"0.00123", 6, "0.0012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(veltrano::fitNumberText(c.text, [&](const std::string& t) { return t.size() <= c.room; }), c.shown)
            << c.text << " in " << c.room;
}

// "1000000000000" for 1e12, a row of "#" for 1e306 where "1.0000E+306" would fit: a number whose
// fixed form does not fit shows in exponent form, with the significant digits it was written
// with (given, or for a whole number those up to its last digit that is not 0), fewer only where
// these do not fit, and in its fixed form again where that keeps as many.
TEST(FormattedString, ANumberTooLongForItsFixedFormShowsInExponentForm)
{
    struct Case { std::string text; int digits; std::size_t room; const char* shown; };
    const Case cases[] = {
        {formatSignificant(1e12, 3), 3, 12, "1.00E+12"}, {formatSignificant(1e12, 3), 3, 7, "1.0E+12"},
        {formatSignificant(1e12, 3), 0, 12, "1E+12"}, {formatSignificant(1e306, 5), 5, 11, "1.0000E+306"},
        {formatSignificant(-1e306, 5), 5, 11, "-1.000E+306"}, {formatSignificant(-1.5e306, 2), 2, 12, "-1.5E+306"},
        {"123000000", 0, 8, "1.23E+8"}, {"123456789", 3, 8, "1.23E+8"}, {"123456789", 0, 8, "1.235E+8"},
        {"996000", 2, 5, "1E+6"}, {"-.00000123", 3, 8, "-1.23E-6"}, {"-1234.567", 6, 7, "-1234.6"},
        {"-1234.567", 6, 5, "-1235"}, {"-12345.6", 6, 5, "-1E+4"}, {".000123", 3, 7, ".000123"},
        {".0001234", 4, 7, ".000123"}, {".0001234", 4, 6, ".00012"}, {".0001234", 4, 4, "1E-4"}, {"43.239577156750215", 0, 11, "43.23957716"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(veltrano::fitNumberText(c.text, [&](const std::string& t) { return t.size() <= c.room; }, c.digits),
            c.shown) << c.text << " at " << c.digits << " in " << c.room;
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
