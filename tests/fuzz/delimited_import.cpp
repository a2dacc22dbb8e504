// The delimited-text import, through the gravity data window. The first bytes of the input
// choose the delimiter (one or two characters), the lines to skip, the three columns and
// the units; the rest is the file. Whatever they hold:
//  - the import never crashes nor hangs, and makes one station of each line after the skipped
//    ones whose chosen columns hold numbers, with the values those numbers are (worked out apart
//    from the reader, ImportReference.h); no value that is not finite reaches a station, a cell or
//    a file; an import of no station changes nothing;
//  - the stations imported, saved and read again are the same bit for bit, and the file
//    saved is a fixed point;
//  - a file that cannot be read leaves the window as it was.
#include "DataWindowHost.h"

#include "ImportReference.h"

#include "data/DelimitedText.h"
#include "data/StationLines.h"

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

    fuzz::hostSettings().useErrorBars = (shape & 16) != 0;
    w.changeErrorsView();
    const std::string before = fuzz::windowState(w);
    w.ImportData(delimiter, skip, x, z, value, distanceFactor, elevationFactor, input);
    fuzz::checkShown(w, "after importing");
    std::vector<std::string> lines;
    FUZZ_CHECK(readTextLines(input, lines), "the input is readable");
    const int32_t columns[5] = {x, z, value, 0, 0};
    const std::vector<fuzz::ExpectedStation> expected = fuzz::expectedStations(
        lines, delimiter.toStdString(), skip, columns, false, distanceFactor, elevationFactor, mostStationsRead);
    if (expected.empty()) {
        FUZZ_CHECK(fuzz::windowState(w) == before, "an import of no station changed the window");
        return 0;
    }
    FUZZ_CHECK(static_cast<std::size_t>(w.stations().ubound()) == expected.size(),
        "one station per line that holds one: " + std::to_string(w.stations().ubound()) + " of "
            + std::to_string(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Measurement& s = w.stations()(static_cast<int32_t>(k) + 1);
        const fuzz::ExpectedStation& e = expected[k];
        FUZZ_CHECK(fuzz::bits(s.x) == fuzz::bits(e.x) && fuzz::bits(s.z) == fuzz::bits(e.z)
                && fuzz::bits(s.ObsAnomaly) == fuzz::bits(e.values[0]) && s.ObsError == 0,
            "station " + std::to_string(k + 1) + " is not what its line says: " + fuzz::bitsText(s.x) + " "
                + fuzz::bitsText(s.z) + " " + fuzz::bitsText(s.ObsAnomaly) + " for " + fuzz::bitsText(e.x) + " "
                + fuzz::bitsText(e.z) + " " + fuzz::bitsText(e.values[0]));
    }
    fuzz::checkRoundTrip(w);
    fuzz::checkFailedReadChangesNothing(w);
    return 0;
}
