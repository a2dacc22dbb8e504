// Number text: Val reads any text to a finite number, Str writes every finite
// double so that Val reads it back exactly, toInt32 stores any double without
// undefined behaviour, and a cell's text of a finite number reads as a finite
// number close to it.
#include "FuzzSupport.h"

#include "common/SigDigits.h"
#include "model/FormatSignificant.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace veltrano;
using veltrano::fuzz::bitsText;

namespace {

// Str's text: only what Val reads, and all of it.
bool numberCharacters(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("+-.0123456789e") == std::string::npos;
}

void checkStrVal(double x)
{
    if (!std::isfinite(x))
        return;
    const std::string text = Str(x);
    FUZZ_CHECK(numberCharacters(text), "Str(" + bitsText(x) + ") = \"" + text + "\"");
    const double back = Val(text);
    // "-0" is written "0": the one case where the bits may differ.
    FUZZ_CHECK(x == 0 ? back == 0 : fuzz::bits(back) == fuzz::bits(x),
        "Val(Str(x)) != x: x = " + bitsText(x) + ", Str = \"" + text + "\", back = " + bitsText(back));
    FUZZ_CHECK(fuzz::bits(Val(" \t" + text + ",1")) == fuzz::bits(back), "blanks before or a field after change \"" + text + "\"");
}

void checkToInt32(double x)
{
    const int32_t stored = toInt32(x);
    int32_t expected = 0;
    if (std::isnan(x))
        expected = 0;
    else if (x >= 2147483648.0)
        expected = std::numeric_limits<int32_t>::max();
    else if (x <= -2147483649.0)
        expected = std::numeric_limits<int32_t>::min();
    else
        expected = static_cast<int32_t>(static_cast<int64_t>(std::trunc(x)));
    FUZZ_CHECK(stored == expected, "toInt32(" + bitsText(x) + ") = " + std::to_string(stored));
}

// A cell shows a finite number as finite text that reads back within its rounding.
void checkCell(double x, int32_t digits)
{
    if (!std::isfinite(x))
        return;
    const std::string text = formatSignificant(x, digits);
    FUZZ_CHECK(!text.empty(), "formatSignificant(" + bitsText(x) + ", " + std::to_string(digits) + ") is empty");
    FUZZ_CHECK(text.find_first_not_of("+-.0123456789eE") == std::string::npos,
        "formatSignificant(" + bitsText(x) + ", " + std::to_string(digits) + ") = \"" + text + "\"");
    const double shown = Val(text);
    FUZZ_CHECK(std::isfinite(shown), "cell \"" + text + "\" reads " + bitsText(shown));
    // Rounded to `digits` significant digits: off by at most one unit in the
    // last digit shown, and never by more than the value's size.
    const double tolerance = std::fabs(x) * std::pow(10.0, 1 - digits) + 1e-300;
    FUZZ_CHECK(std::fabs(shown - x) <= tolerance || (x != 0 && std::fabs(shown) <= std::numeric_limits<double>::min()),
        "formatSignificant(" + bitsText(x) + ", " + std::to_string(digits) + ") = \"" + text + "\" reads "
            + bitsText(shown));
}

// A cell's text cut to any room keeps the number's sign and size: it fits the room and reads
// within the rounding of the digits it shows, or it is a row of "#" that reads as no number.
void checkCut(double x, int32_t digits, std::size_t room)
{
    if (!std::isfinite(x) || x == 0)
        return;
    const std::string text = formatSignificant(x, digits);
    const std::string cut = fitNumberText(text, [room](const std::string& t) { return t.size() <= room; }, digits);
    const std::string what = "fitNumberText(\"" + text + "\", " + std::to_string(room) + ") = \"" + cut + "\"";
    if (cut.find_first_not_of('#') == std::string::npos) {
        FUZZ_CHECK(!cut.empty() && (cut.size() <= room || room == 0), what);
        return;
    }
    FUZZ_CHECK(cut == text || cut.size() <= room, what);
    const std::string mantissa = cut.substr(0, cut.find('E'));
    int shown = 0;
    bool started = false;
    for (char c : mantissa) {
        started = started || (c >= '1' && c <= '9');
        shown += started && c >= '0' && c <= '9' ? 1 : 0;
    }
    const double read = Val(cut);
    FUZZ_CHECK(read == 0 || (read < 0) == (Val(text) < 0), what);
    // The shown number is the text's, rounded at its last digit shown (a huge number rounded
    // up may read beyond the largest double, as 0).
    const double shownValue = Val(text);
    const double unit = std::fabs(shownValue) * std::pow(10.0, 1 - std::max(shown, 1)) * 1.000001;
    FUZZ_CHECK(read == 0 || std::fabs(read - shownValue) <= unit, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Any text, read as a number and written again.
    const double read = Val(text);
    FUZZ_CHECK(std::isfinite(read), "Val(\"" + std::string(text) + "\") = " + bitsText(read));
    checkStrVal(read);
    checkToInt32(read);
    for (int32_t d = Utilities::minSignificantDigits; d <= Utilities::maxSignificantDigits; ++d)
        checkCell(read, d);

    // The same bytes as binary numbers.
    fuzz::Bytes bytes(data, size);
    while (bytes.size() >= sizeof(double)) {
        const double x = bytes.anyDouble();
        checkStrVal(x);
        checkToInt32(x);
        checkCell(x, 1 + static_cast<int32_t>(fuzz::bits(x) % Utilities::maxSignificantDigits));
        checkCut(x, 1 + static_cast<int32_t>(fuzz::bits(x) % Utilities::maxSignificantDigits),
            static_cast<std::size_t>((fuzz::bits(x) >> 8) % 16));
        const int32_t i = static_cast<int32_t>(fuzz::bits(x) >> 32);
        FUZZ_CHECK(Val(Str(i)) == i, "Val(Str(" + std::to_string(i) + "))");
        // Digits out of range: nothing breaks.
        (void)formatSignificant(x, static_cast<int32_t>(fuzz::bits(x)));
    }
    return 0;
}
