// The delimited-text import of magnetic stations, through the magnetic data window. The
// first bytes of the input choose the delimiter (one or two characters), the lines to skip,
// the five columns and the units of X and Z (metres or kilometres, each on its own); the rest
// is the file. Whatever they hold:
//  - the import never crashes nor hangs; it makes one station of each line after the skipped
//    ones whose chosen columns hold numbers, with the values those numbers are (worked out apart
//    from the reader, ImportReference.h), or, when that is none, leaves the window as it was;
//    no value that is not finite reaches a station, a cell or a file;
//  - the stations imported, saved and read again are the same bit for bit.
#include "MagWindowHost.h"

#include "ImportReference.h"

#include "data/DelimitedText.h"
#include "data/StationLines.h"

#include "platform/TextLines.h"

#include <vector>

using namespace veltrano;
using namespace veltrano::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MagneticsWindow& w = magWindow();
    Bytes bytes(data, size);
    const uint8_t shape = bytes.byte();
    QByteArray entry;
    for (int i = 0; i < 2; ++i) {
        const char c = static_cast<char>(bytes.byte());
        if (c && (i == 0 || (shape & 1)))
            entry += c;
    }
    const QString delimiter = delimiterFromEntry(QString::fromLatin1(entry));
    const int32_t skip = (shape & 2) ? bytes.int32() : bytes.range(-2, 5);
    int32_t column[5];
    for (int32_t& c : column)
        c = bytes.range(-1, 6);
    if (column[0] < 1)
        column[0] = 1;
    const double distanceFactor = (shape & 4) ? 1000 : 1;
    const double elevationFactor = (shape & 8) ? 1000 : 1;
    const std::string_view text = bytes.rest();
    const QString input = writeInput("import.txt", reinterpret_cast<const uint8_t*>(text.data()), text.size());

    hostSettings().useErrorBars = (shape & 16) != 0;
    w.changeErrorsView();
    const std::string before = stations(w, true) + cells(*w.DataListBox());
    w.ImportData(
        delimiter, skip, column[0], column[1], column[2], column[3], column[4], distanceFactor, elevationFactor, input);
    checkShown(w, "after importing");
    std::vector<std::string> lines;
    FUZZ_CHECK(readTextLines(input, lines), "the input is readable");
    const std::vector<ExpectedStation> expected = expectedStations(
        lines, delimiter.toStdString(), skip, column, true, distanceFactor, elevationFactor, mostStationsRead);
    if (expected.empty()) {
        FUZZ_CHECK(stations(w, true) + cells(*w.DataListBox()) == before, "an import of no station changed the window");
        return 0;
    }
    FUZZ_CHECK(static_cast<std::size_t>(w.stations().ubound()) == expected.size(),
        "one station per line that holds one: " + std::to_string(w.stations().ubound()) + " of "
            + std::to_string(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const MagMeasurement& s = w.stations()(static_cast<int32_t>(k) + 1);
        const ExpectedStation& e = expected[k];
        const double got[5] = {s.x, s.z, s.ObsAnomaly->y, s.ObsAnomaly->x, s.ObsAnomaly->z};
        const double want[5] = {e.x, e.z, e.values[0], e.values[1], e.values[2]};
        for (int i = 0; i < 5; ++i)
            FUZZ_CHECK(bits(got[i]) == bits(want[i]), "station " + std::to_string(k + 1) + ", value " + std::to_string(i)
                    + " is not what its line says: " + bitsText(got[i]) + " for " + bitsText(want[i]));
    }
    const std::string imported = stations(w, true);
    const QString saved = hostPath("saved.txt");
    FUZZ_CHECK(w.SaveData(saved), "the imported stations are saved");
    w.OpenData(saved);
    // Imported stations carry no errors, so the file keeps all there is, with or without them.
    FUZZ_CHECK(stations(w, true) == imported,
        "imported, saved and read again, the stations differ\nimported:\n" + imported + "read again:\n"
            + stations(w, true));
    return 0;
}
