// What the data-file targets share: one model window with its gravity data window, the
// stations and cells as text (numbers by their bits), and the checks every reader meets.
#pragma once

#include "FuzzSupport.h"
#include "QtHost.h"

#include "common/Settings.h"
#include "data/DataWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"

#include <string>

namespace veltrano::fuzz {

// The gravity data window of one model window, made once per process.
inline DataWindow& dataWindow()
{
    static DataWindow* window = nullptr;
    if (!window) {
        installDataWindowMaker();
        ModelTable* model = ModelTable::makeInstance();
        model->OpenDataWindow();
        window = dynamic_cast<DataWindow*>(model->gravityWindow());
        FUZZ_CHECK(window != nullptr, "the gravity data window opens");
    }
    return *window;
}

// The stations by their bits; a zero is a zero (the file writes -0 as "0").
inline std::string stationsState(const DataWindow& w, bool withErrors)
{
    std::string s;
    auto number = [&s](double v) {
        s += bitsText(v == 0 ? 0.0 : v);
        s += ' ';
    };
    for (const Measurement& m : w.stations()) {
        number(m.x);
        number(m.z);
        number(m.ObsAnomaly);
        if (withErrors)
            number(m.ObsError);
        s += '\n';
    }
    return s;
}

// Everything the window shows: the stations, the cells, the count, the title, the model's edges.
inline std::string windowState(DataWindow& w)
{
    std::string s = stationsState(w, true);
    const EditableList& list = *w.DataListBox();
    for (int r = 0; r < list.ListCount(); ++r) {
        for (int c = 0; c < list.ColumnCount(); ++c)
            s += list.Cell(r, c).toStdString() + "|";
        s += '\n';
    }
    s += w.titleText().toStdString() + " " + std::to_string(w.numMeasurements) + " "
        + (w.hasUnsavedStations() ? "changed" : "saved") + "\n";
    if (w.myModelTable)
        s += bitsText(w.myModelTable->document().edges().leftEdge) + " " + bitsText(w.myModelTable->document().edges().rightEdge) + "\n";
    return s;
}

inline bool nonFiniteText(const std::string& text)
{
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

// Every value and cell is finite, and the rows agree with the stations.
inline void checkShown(DataWindow& w, const std::string& when)
{
    const EditableList& list = *w.DataListBox();
    FUZZ_CHECK(list.ListCount() == w.stations().ubound(), "one row per station " + when);
    FUZZ_CHECK(w.numMeasurements == w.stations().ubound(), "the count is the number of stations " + when);
    for (const Measurement& m : w.stations())
        FUZZ_CHECK(std::isfinite(m.x) && std::isfinite(m.z) && std::isfinite(m.ObsAnomaly) && std::isfinite(m.ObsError)
                && std::isfinite(m.totalCalcAnomaly),
            "a value that is not finite " + when + "\n" + stationsState(w, true));
    for (int r = 0; r < list.ListCount(); ++r) {
        FUZZ_CHECK(w.stationOfRow(r) == r + 1, "the rows are numbered in order " + when);
        for (int c = 1; c < list.ColumnCount(); ++c)
            FUZZ_CHECK(!nonFiniteText(list.Cell(r, c).toStdString()),
                "a cell that is not a finite number " + when + ": " + list.Cell(r, c).toStdString());
    }
}

// Saved with and without errors, read back: the same stations bit for bit, and saving
// again writes the same bytes.
inline void checkRoundTrip(DataWindow& w)
{
    for (bool withErrors : {true, false}) {
        hostSettings().useErrorBars = withErrors;
        w.changeErrorsView();
        const std::string read = stationsState(w, withErrors);
        const QString saved = hostPath("saved.txt");
        FUZZ_CHECK(w.SaveData(saved), "the stations are saved");
        const QByteArray first = readFile(saved);
        FUZZ_CHECK(!nonFiniteText(first.toStdString()), "the file saved holds a number that is not finite");
        w.OpenData(saved);
        checkShown(w, "after reading the saved file");
        const std::string again = stationsState(w, withErrors);
        FUZZ_CHECK(again == read, "saved and read again, the stations differ\nread:\n" + read + "read again:\n" + again
                + "file:\n" + first.toStdString());
        FUZZ_CHECK(w.SaveData(saved), "the stations are saved again");
        const QByteArray second = readFile(saved);
        FUZZ_CHECK(second == first, "the saved file is not a fixed point\nfirst:\n" + first.toStdString()
                + "second:\n" + second.toStdString());
    }
}

// A file that cannot be read leaves the window as it was.
inline void checkFailedReadChangesNothing(DataWindow& w)
{
    const std::string before = windowState(w);
    w.OpenData(hostPath("no such file.txt"));
    FUZZ_CHECK(windowState(w) == before, "a failed read changed the window");
}

} // namespace veltrano::fuzz
