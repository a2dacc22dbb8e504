// The delimited-text import, through the gravity data window. The first bytes of the input
// choose the delimiter (one or two characters), the lines to skip, the three columns and
// the units; the rest is the file. Whatever they hold:
//  - the import never crashes nor hangs, makes one station per line after the skipped ones,
//    and no value that is not finite reaches a station, a cell or a file;
//  - the stations imported, saved and read again are the same bit for bit, and the file
//    saved is a fixed point;
//  - a file that cannot be read leaves the window as it was.
#include "DataWindowHost.h"

#include "data/DelimitedText.h"

#include "platform/TextLines.h"

#include <vector>

using namespace veltrano;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataWindow& w = fuzz::dataWindow();
    fuzz::Bytes bytes(data, size);
    const uint8_t shape = bytes.byte();
    // The entry as typed: none, one or two characters.
    QByteArray entry;
    for (int i = 0; i < 2; ++i) {
        const char c = static_cast<char>(bytes.byte());
        if (c && (i == 0 || (shape & 1)))
            entry += c;
    }
    const QString delimiter = delimiterFromEntry(QString::fromLatin1(entry));
    // Mostly few lines skipped, at times any number.
    const int32_t skip = (shape & 2) ? bytes.int32() : bytes.range(-2, 5);
    const int32_t x = bytes.range(-1, 6);
    const int32_t z = bytes.range(-1, 6);
    const int32_t value = bytes.range(-1, 6);
    const double distanceFactor = (shape & 4) ? 1000 : 1;
    const double elevationFactor = (shape & 8) ? 1000 : 1;
    const std::string_view text = bytes.rest();
    const QString input = fuzz::writeInput("import.txt", reinterpret_cast<const uint8_t*>(text.data()), text.size());

    Utilities::useErrorBars = (shape & 16) != 0;
    w.changeErrorsView();
    w.ImportData(delimiter, skip, x, z, value, distanceFactor, elevationFactor, input);
    fuzz::checkShown(w, "after importing");
    std::vector<std::string> lines;
    FUZZ_CHECK(readTextLines(input, lines), "the input is readable");
    const std::size_t expected = lines.size() - firstLineAfterSkip(lines.size(), skip);
    FUZZ_CHECK(static_cast<std::size_t>(w.myMeasurements.ubound()) == expected,
        "one station per line after the skipped ones: " + std::to_string(w.myMeasurements.ubound()) + " of "
            + std::to_string(expected));
    fuzz::checkRoundTrip(w);
    fuzz::checkFailedReadChangesNothing(w);
    return 0;
}
