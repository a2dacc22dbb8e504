// The gravity data file reader, through the gravity data window. Whatever the file holds:
//  - reading never crashes, every row shows its station and no value that is not finite
//    reaches a station, a cell or a file;
//  - the stations read, saved and read again are the same bit for bit, with and without
//    the errors, and the file saved is a fixed point;
//  - a file that cannot be read leaves the window as it was.
#include "DataWindowHost.h"

using namespace veltrano;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataWindow& w = fuzz::dataWindow();
    const QString input = fuzz::writeInput("gravity.txt", data, size);
    fuzz::hostSettings().useErrorBars = size % 2 == 1;
    w.changeErrorsView();
    w.OpenData(input);
    fuzz::checkShown(w, "after reading");
    fuzz::checkRoundTrip(w);
    fuzz::checkFailedReadChangesNothing(w);
    return 0;
}
