#include "platform/TextWrap.h"

#include <gtest/gtest.h>

#include <ostream>

namespace veltrano {
namespace {

struct WrapCase {
    const char* text;
    int wrap;
    QStringList lines;
};

// The case as test output shows it (CTest's names carry no parameter values).
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" wrapped at " << c.wrap;
}

class TextWrapTable : public ::testing::TestWithParam<WrapCase> {};

// Every character is 10 units wide.
int tenPerChar(const QString& s)
{
    return static_cast<int>(s.size()) * 10;
}

TEST_P(TextWrapTable, BreaksLikeAPrintedColumn)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrapText(QString::fromUtf8(c.text), c.wrap, tenPerChar), c.lines) << c.text << " @" << c.wrap;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTable,
    ::testing::Values(
        WrapCase{"", 100, {""}},
        WrapCase{"", 0, {""}},
        WrapCase{"Density (g/cc)", 0, {"Density (g/cc)"}},
        WrapCase{"Density (g/cc)", 140, {"Density (g/cc)"}},
        WrapCase{"Density (g/cc)", 139, {"Density", "(g/cc)"}},
        WrapCase{"a b c", 30, {"a b", "c"}},
        WrapCase{"ab   cd", 30, {"ab", "cd"}},
        WrapCase{"abcdefgh", 30, {"abc", "def", "gh"}},
        WrapCase{"x abcdefgh", 30, {"x", "abc", "def", "gh"}},
        // Narrower than one character: one character per line, never stuck.
        WrapCase{"abc", 5, {"a", "b", "c"}},
        WrapCase{"a\r\nb\rc\nd", 0, {"a", "b", "c", "d"}},
        WrapCase{"one two\nthree", 50, {"one", "two", "three"}},
        WrapCase{"trailing   ", 80, {"trailing"}}));

} // namespace
} // namespace veltrano
