// The magnetic data file reader, through the magnetic data window of a model window
// that holds a magnetised body, with and without the error column. Whatever the file holds:
//  - reading never crashes, and no value that is not finite reaches a station, a cell or a file;
//  - the stations read, saved and read again are the same bit for bit (the errors too
//    while they are written), and the file saved is a fixed point;
//  - a file that cannot be read leaves the window as it was.
#include "FuzzSupport.h"
#include "QtHost.h"

#include "common/Settings.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"

#include <QLabel>

#include <string>

using namespace veltrano;

namespace {

void number(std::string& s, double v)
{
    s += fuzz::bitsText(v == 0 ? 0.0 : v);
    s += ' ';
}

void vector(std::string& s, const Vector3dRef& v)
{
    if (!v) {
        s += "(none) ";
        return;
    }
    number(s, v->x);
    number(s, v->y);
    number(s, v->z);
}

// The stations as the file keeps them: positions, observed values and, when written, errors.
std::string stations(const MagneticsWindow& w, bool withErrors)
{
    std::string s = "count " + std::to_string(w.numMeasurements) + "\n";
    for (const MagMeasurement& m : w.myMeasurements) {
        number(s, m.x);
        number(s, m.z);
        vector(s, m.ObsAnomaly);
        if (withErrors)
            vector(s, m.ObsError);
        s += '\n';
    }
    return s;
}

std::string cells(const EditableList& list)
{
    std::string s;
    for (int r = 0; r < list.ListCount(); ++r) {
        for (int c = 0; c < list.ColumnCount(); ++c)
            s += list.Cell(r, c).toStdString() + "|";
        s += '\n';
    }
    return s;
}

bool finite(const Vector3dRef& v)
{
    return v && std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z);
}

bool nonFiniteText(const std::string& text)
{
    for (const char* word : {"inf", "nan", "INF", "NAN"})
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

void checkShown(MagneticsWindow& w, const std::string& when)
{
    FUZZ_CHECK(w.myMeasurements.ubound() == w.numMeasurements && w.DataListBox()->ListCount() == w.numMeasurements,
        "stations, count and rows disagree " + when);
    for (const MagMeasurement& m : w.myMeasurements) {
        FUZZ_CHECK(std::isfinite(m.x) && std::isfinite(m.z) && finite(m.ObsAnomaly) && finite(m.ObsError)
                && finite(m.totalCalcAnomaly),
            "a station value that is not finite " + when + "\n" + stations(w, true));
        FUZZ_CHECK(m.myDataWindow == static_cast<StationOwner*>(&w), "a station without its window " + when);
    }
    const std::string shown = cells(*w.DataListBox()) + w.RMSText()->text().toStdString();
    FUZZ_CHECK(!nonFiniteText(shown), "a number that is not finite is shown " + when + "\n" + shown);
}

void readInWindow(MagneticsWindow& w, const QString& input, bool withErrors)
{
    const char* mode = withErrors ? " (with errors)" : " (without errors)";
    Utilities::useErrorBars = withErrors;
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

ModelTable* model = nullptr;
MagneticsWindow* window = nullptr;

void open()
{
    model = new ModelTable;
    model->Event_Open();
    const QString modelFile = fuzz::hostPath("model.txt");
    const QByteArray text = "LeftEdge,0\nRightEdge,100\nBottom,100\nBody,Block,0.1,0.01,2,0.5,0.5,0\n"
                            "X,20,Z,-10\nX,40,Z,-10\nX,40,Z,-30\nX,20,Z,-30\nColor,200,60,60\n";
    fuzz::writeInput("model.txt", reinterpret_cast<const uint8_t*>(text.constData()), static_cast<size_t>(text.size()));
    FUZZ_CHECK(model->OpenModel(modelFile), "the model is read");
    model->useInduced = true;
    model->useRemanent = true;
    model->setMagView();
    installMagWindowMaker();
    model->OpenMagWindow();
    window = dynamic_cast<MagneticsWindow*>(model->myMagWindow);
    FUZZ_CHECK(window != nullptr, "the magnetic data window opens");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!window)
        open();
    const QString input = fuzz::writeInput("stations.txt", data, size);
    readInWindow(*window, input, false);
    readInWindow(*window, input, true);
    return 0;
}
