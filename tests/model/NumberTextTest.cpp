#include "model/FormatSignificant.h"
#include "model/MissingValue.h"
#include "model/NumberText.h"
#include "model/OneBased.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <optional>
#include <system_error>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace veltrano;

TEST(NumberText, StrWritesShortestRoundTrip)
{
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {1.0, "1"}, {-250.0, "-250"}, {0.1, "0.1"},
        {2.6712, "2.6712"}, {1.0 / 3.0, "0.3333333333333333"}, {1e21, "1e+21"},
        {54000, "54000"}, {0.0003, "0.0003"}, {1e-7, "0.0000001"}, {1.5e-8, "1.5e-08"},
        {123456789012.5, "123456789012.5"}, {-2e300, "-2e+300"}, {0.01745329252222222, "0.01745329252222222"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(c.value), c.text) << c.value;
    for (double v : {1.0 / 3.0, 1e-300, 6.02214076e23, -123.456789012345678})
        EXPECT_EQ(Val(Str(v)), v);
}

TEST(NumberText, StrWritesASinglePrecisionValueInItsOwnShortestDigits)
{
    EXPECT_EQ(Str(1.0f), "1");
    EXPECT_EQ(Str(0.5f), "0.5");
    EXPECT_EQ(Str(-0.0f), "0");
    // 1.41421354 as a float; as a double the same value would need 1.4142135381698608.
    EXPECT_EQ(Str(static_cast<float>(std::sqrt(2.0))), "1.4142135");
    EXPECT_EQ(Str(1e-9f), "1e-09");
    EXPECT_EQ(Str(2.5e22f), "2.5e+22");
}

// A value shown in another unit is written as the shortest text that, converted back, gives the
// stored value: StrScaled finds the very text StrConverted's digit-by-digit search finds, for
// lengths in metres shown in kilometres, depths shown as elevations and other factors, over
// values of every size, each with its neighbours (where two numbers convert back alike).
TEST(NumberText, StrScaledWritesWhatTheSearchFinds)
{
    std::vector<double> values = {0.0, -0.0, 1.0, 10.0, 7.77777, 2.5e-5, 1e-9, 123456789, -1475, 12.3456,
        1e21, 1e-300, 5e-324, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 2000; ++i)
        values.push_back(-15000 + 0.3 * i);
    std::mt19937_64 random(40);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 4000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    const std::size_t given = values.size();
    for (std::size_t i = 0; i < given; ++i) {
        values.push_back(std::nextafter(values[i], -1e308));
        values.push_back(std::nextafter(values[i], 1e308));
    }
    for (double factor : {1.0, -1.0, 1000.0, -1000.0, 0.3048, 1e-3, 3.0}) {
        for (double stored : values) {
            const std::string searched
                = StrConverted(stored, saturated(stored / factor), [factor](double typed) { return factor * typed; });
            ASSERT_EQ(StrScaled(stored, factor), searched) << Str(stored) << " / " << factor;
        }
    }
}

// A value times a power of ten is its shortest text with the decimal point moved, read once:
// -0.35 g/cc is -350 kg/m^3 where -0.35 / 0.001 is -349.99999999999994; a value in exponent
// form moves its exponent; beyond the range of a double the plain product; zero, infinity and
// NaN as they are.
TEST(NumberText, DecimalShiftedMovesTheShortestTextsPoint)
{
    constexpr double big = std::numeric_limits<double>::max();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int places;
        double shifted;
    } cases[] = {
        {-0.35, 3, -350},
        {-350, -3, -0.35},
        {2300, -3, 2.3},
        {1150, -3, 1.15},
        {1.234565, 3, 1234.565},
        {0.1, 3, 100},
        {0.0001, 3, 0.1},
        {2.5e-9, 3, 2.5e-6},
        {1.5e25, -3, 1.5e22},
        {123456789012345680000.0, 3, 1.2345678901234568e23},
        {2.67, 0, 2.67},
        {0.0, 3, 0.0},
        {big, 3, infinity},
        {-big, 3, -infinity},
        {5e-324, -3, 0.0},
        {infinity, -3, infinity},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalShifted(c.value, c.places), c.shifted) << Str(c.value) << " by " << c.places;
    EXPECT_TRUE(std::isnan(decimalShifted(std::numeric_limits<double>::quiet_NaN(), 3)));
    // Moved there and back, a value comes back bit for bit.
    for (double v : {-0.35, 1.234565, 2.67, 0.3, 7.77777e-5, 12345.678, 1e-300})
        EXPECT_EQ(decimalShifted(decimalShifted(v, 3), -3), v) << Str(v);
}

// formatSignificant writes nothing only with a number of digits outside 1 to 6.
TEST(NumberText, FormatsNothingTellsAnEmptyFormattedText)
{
    for (int digits = -1; digits <= 8; ++digits)
        for (double v : {0.0, 0.5, -0.004, 1e-9, 12.5, 999999.0, 1e21, -7e-300,
                 std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
            EXPECT_EQ(formatsNothing(v, digits), formatSignificant(v, digits).empty()) << v << " " << digits;
}

// A number's text reads as the double nearest to it, as from_chars reads it, bit for bit:
// short and long mantissas, leading and trailing zeros, exponents near and beyond the powers of
// ten a double holds exactly, the range's ends.
TEST(NumberText, LeadingNumberReadsTheNearestDouble)
{
    auto reference = [](const std::string& text) {
        const std::size_t from = !text.empty() && text[0] == '+' ? 1 : 0;
        double v = 0;
        const auto result = std::from_chars(text.data() + from, text.data() + text.size(), v);
        return result.ec == std::errc() ? std::optional<double>(v) : std::nullopt;
    };
    std::vector<std::string> texts = {"0", "-0", "+0", "0.0", "-0.000", "0e999", "0.0000000000000000000000001", "5.",
        ".5", "-.5e-3", "9007199254740992", "9007199254740993", "18014398509481985", "1e22", "1e23", "-1e-22", "1e-23",
        "123e20", "4.35679e-10", "0.1", "0.2", "0.3", "1.7976931348623157e308", "2.2250738585072014e-308",
        "4.9e-324", "1e-400", "1e400", "99999999999999999999", "0.00000000000000000001234567890123456789",
        "1234567890123456789", "12345678901234567890", "1234567890.123456789", "-14999.7", "48000.123",
        "-15000.300000000001", "3.0000000000000004", "00000000000000000000000012.5", "7e-0", "7E+05"};
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> length(1, 22);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> place(0, 24);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int i = 0; i < 20000; ++i) {
        std::string t = coin(random) == 0 ? "-" : "";
        const int n = length(random);
        const int point = place(random);
        for (int d = 0; d < n; ++d) {
            if (d == point)
                t += '.';
            t += static_cast<char>('0' + digit(random));
        }
        if (coin(random) != 0)
            t += "e" + std::to_string(exponent(random));
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const std::optional<double> read = leadingNumber(t);
        const std::optional<double> expected = reference(t);
        ASSERT_EQ(read.has_value(), expected.has_value()) << t;
        if (read) {
            EXPECT_EQ(std::signbit(*read), std::signbit(*expected)) << t;
            EXPECT_EQ(*read, *expected) << t;
        }
    }
}

TEST(NumberText, ValReadsTheLongestNumberPrefix)
{
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"12", 12}, {"  -3.5", -3.5}, {"\t+7", 7}, {"1e3", 1000}, {"1.5E-2", 0.015},
        {"12abc", 12}, {"3.", 3}, {".5", 0.5}, {"1e", 1}, {"1e+", 1}, {"2.5e-x", 2.5},
        {"", 0}, {"abc", 0}, {"-", 0}, {".", 0}, {"nan", 0}, {"inf", 0}, {"-Infinity", 0},
        {"0x1A", 0}, {"1,5", 1}, {"1e999", 0}, {" 40,", 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, LeadingNumberTellsNoNumberFromZero)
{
    for (const char* none : {"", "-", ".", "-.", "abc", "1e999", "-1e999", "nan"})
        EXPECT_FALSE(leadingNumber(none)) << '"' << none << '"';
    EXPECT_EQ(leadingNumber("0"), 0.0);
    EXPECT_EQ(leadingNumber("-0.0"), 0.0);
    EXPECT_EQ(leadingNumber(" 2.5km"), 2.5);
}

// What a user types into a cell or field: the whole text is one finite number, or it is none.
TEST(NumberText, TypedNumberTakesOnlyAWholeFiniteNumber)
{
    struct Case { const char* text; double value; };
    const Case numbers[] = {
        {"12", 12}, {" -3.5 ", -3.5}, {"\t+7", 7}, {"1e3", 1000}, {"1.5E-2", 0.015}, {"3.", 3}, {".5", 0.5},
        {"-0", 0}, {"1e-5", 1e-5}, {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const Case& c : numbers)
        EXPECT_EQ(typedNumber(c.text), c.value) << '"' << c.text << '"';
    for (const char* none : {"0,25", "0,5", "1,000", "abc", "12abc", "", "  ", "-", ".", "-.", "1e", "1e+", "1e5.5",
             "1.2.3", "--1", "+-1", "1-", "1 2", "nan", "inf", "-inf", "0x1p3", "1e309", "-1e999", "1d3"})
        EXPECT_FALSE(typedNumber(none)) << '"' << none << '"';
}

TEST(NumberText, TypedIntegerTakesOnlyAWholeNumberInRange)
{
    EXPECT_EQ(typedInteger("3"), 3);
    EXPECT_EQ(typedInteger(" 1e2 "), 100);
    EXPECT_EQ(typedInteger("-2147483648"), std::numeric_limits<int32_t>::min());
    for (const char* none : {"3.7", "0.5", "2147483648", "1e10", "3,", "x", ""})
        EXPECT_FALSE(typedInteger(none)) << '"' << none << '"';
}

TEST(NumberText, FiniteValueRefusesAnOverflowedConversion)
{
    EXPECT_EQ(finiteValue(1e306 * 10), 1e307);
    EXPECT_FALSE(finiteValue(1e306 * 1000 * 1000));
    EXPECT_FALSE(finiteValue(-1e308 * 10));
    EXPECT_FALSE(finiteValue(std::numeric_limits<double>::quiet_NaN()));
}

TEST(NumberText, ValIgnoresTheProcessLocale)
{
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(Val("2.5"), 2.5);
    EXPECT_EQ(Str(2.5), "2.5");
    if (german)
        std::setlocale(LC_NUMERIC, "C");
}

TEST(NumberText, ToInt32TruncatesAndSaturates)
{
    EXPECT_EQ(toInt32(2.9), 2);
    EXPECT_EQ(toInt32(-2.9), -2);
    EXPECT_EQ(toInt32(std::nan("")), 0);
    EXPECT_EQ(toInt32(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(toInt32(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(toInt32(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(toInt32(2147483646.9), 2147483646);
}

TEST(OneBased, ElementZeroHoldsNothingAndBoundsAreChecked)
{
    OneBased<int32_t> a{5, 6, 7};
    EXPECT_EQ(a.ubound(), 3);
    EXPECT_EQ(a(0), 0);
    EXPECT_EQ(a(1), 5);
    a.insert(2, 9);
    a.remove(1);
    EXPECT_EQ(a, (OneBased<int32_t>{9, 6, 7}));
    EXPECT_THROW(a(4), OutOfBounds);
    EXPECT_THROW(a(-1), OutOfBounds);
    EXPECT_THROW(a.remove(0), OutOfBounds);
    a.resize(1);
    EXPECT_EQ(a.ubound(), 1);
    a.clear();
    EXPECT_TRUE(a.empty());
}

// The mark of a missing value is recognised only by equality, so it must survive the
// program's own number text (every file writes it through Str and reads it through Val).
TEST(MissingValue, IsRecognisedExactlyAndSurvivesTheNumberText)
{
    EXPECT_TRUE(isMissingValue(-9999));
    EXPECT_TRUE(isMissingValue(Val(Str(kMissingValue))));
    EXPECT_TRUE(isMissingValue(Val("-9999.0")));
    EXPECT_TRUE(isMissingValue(static_cast<double>(static_cast<float>(kMissingValue))));
    for (double near : {std::nextafter(-9999.0, 0.0), std::nextafter(-9999.0, -1e9), 9999.0, 0.0})
        EXPECT_FALSE(isMissingValue(near)) << near;
}
