// The magnetic data file reader, through the magnetic data window of a model window
// that holds a magnetised body, with and without the error column. Whatever the file holds:
//  - reading never crashes, and no value that is not finite reaches a station, a cell or a file;
//  - the stations read, saved and read again are the same bit for bit (the errors too
//    while they are written), and the file saved is a fixed point;
//  - a file that cannot be read leaves the window as it was.
#include "MagWindowHost.h"

using namespace veltrano;
using namespace veltrano::fuzz;

namespace {

void readInWindow(MagneticsWindow& w, const QString& input, bool withErrors)
{
    const char* mode = withErrors ? " (with errors)" : " (without errors)";
    hostSettings().useErrorBars = withErrors;
    w.changeErrorsView();
    w.OpenData(input);
    checkShown(w, std::string("after reading") + mode);
    const std::string read = stations(w, withErrors);
    const std::string readCells = cells(*w.DataListBox());

    const QString saved = fuzz::hostPath("saved.txt");
    FUZZ_CHECK(w.SaveData(saved), std::string("the stations are saved") + mode);
    const QByteArray first = fuzz::readFile(saved);
    FUZZ_CHECK(!nonFiniteText(first.toStdString()), "the file saved holds a number that is not finite\n" + first.toStdString());

    w.OpenData(saved);
    checkShown(w, std::string("after reading the saved file") + mode);
    const std::string again = stations(w, withErrors);
    FUZZ_CHECK(again == read, std::string("saved and read again, the stations differ") + mode + "\nread:\n" + read
            + "read again:\n" + again + "file saved:\n" + first.toStdString());
    FUZZ_CHECK(cells(*w.DataListBox()) == readCells, std::string("saved and read again, the list differs") + mode);
    FUZZ_CHECK(w.SaveData(saved), std::string("the stations are saved again") + mode);
    FUZZ_CHECK(fuzz::readFile(saved) == first, std::string("the saved file is not a fixed point") + mode);

    // A file that cannot be read changes nothing.
    const std::string before = stations(w, true) + cells(*w.DataListBox()) + w.windowTitle().toStdString();
    w.OpenData(fuzz::hostPath("no such file.txt"));
    FUZZ_CHECK(stations(w, true) + cells(*w.DataListBox()) + w.windowTitle().toStdString() == before,
        std::string("a failed read changed the window") + mode);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MagneticsWindow& w = magWindow();
    const QString input = fuzz::writeInput("stations.txt", data, size);
    readInWindow(w, input, false);
    readInWindow(w, input, true);
    return 0;
}
