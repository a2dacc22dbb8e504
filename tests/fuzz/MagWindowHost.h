// What the magnetic targets share: one model window holding a magnetised body, with its
// magnetic data window, the stations and cells as text (numbers by their bits), and the
// checks every magnetic reader meets.
#pragma once

#include "FuzzSupport.h"
#include "QtHost.h"

#include "common/Settings.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"

#include <QLabel>

#include <string>

namespace veltrano::fuzz {


inline void number(std::string& s, double v)
{
    s += bitsText(v == 0 ? 0.0 : v);
    s += ' ';
}

inline void vector(std::string& s, const Vector3dRef& v)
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
inline std::string stations(const MagneticsWindow& w, bool withErrors)
{
    std::string s = "count " + std::to_string(w.numMeasurements) + "\n";
    for (const MagMeasurement& m : w.stations()) {
        number(s, m.x);
        number(s, m.z);
        vector(s, m.ObsAnomaly);
        if (withErrors)
            vector(s, m.ObsError);
        s += '\n';
    }
    return s;
}

inline std::string cells(const EditableList& list)
{
    std::string s;
    for (int r = 0; r < list.ListCount(); ++r) {
        for (int c = 0; c < list.ColumnCount(); ++c)
            s += list.Cell(r, c).toStdString() + "|";
        s += '\n';
    }
    return s;
}

inline bool finite(const Vector3dRef& v)
{
    return v && std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z);
}

inline bool nonFiniteText(const std::string& text)
{
    for (const char* word : {"inf", "nan", "INF", "NAN"})
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

inline void checkShown(MagneticsWindow& w, const std::string& when)
{
    FUZZ_CHECK(w.stations().ubound() == w.numMeasurements && w.DataListBox()->ListCount() == w.numMeasurements,
        "stations, count and rows disagree " + when);
    for (const MagMeasurement& m : w.stations()) {
        FUZZ_CHECK(std::isfinite(m.x) && std::isfinite(m.z) && finite(m.ObsAnomaly) && finite(m.ObsError)
                && finite(m.totalCalcAnomaly),
            "a station value that is not finite " + when + "\n" + stations(w, true));
        FUZZ_CHECK(m.owner == static_cast<StationOwner*>(&w.stations()), "a station without its set " + when);
    }
    const std::string shown = cells(*w.DataListBox()) + w.RMSText()->text().toStdString();
    FUZZ_CHECK(!nonFiniteText(shown), "a number that is not finite is shown " + when + "\n" + shown);
}

// The magnetic data window, made once per process, over a model of one magnetised body
// with induced and remanent magnetics in view.
inline MagneticsWindow& magWindow()
{
    static MagneticsWindow* window = nullptr;
    if (window)
        return *window;
    auto* model = new ModelTable;
    model->Event_Open();
    const QString modelFile = hostPath("model.txt");
    const QByteArray text = "LeftEdge,0\nRightEdge,100\nBottom,100\nBody,Block,0.1,0.01,2,0.5,0.5,0\n"
                            "X,20,Z,-10\nX,40,Z,-10\nX,40,Z,-30\nX,20,Z,-30\nColor,200,60,60\n";
    writeInput("model.txt", reinterpret_cast<const uint8_t*>(text.constData()), static_cast<size_t>(text.size()));
    FUZZ_CHECK(model->OpenModel(modelFile), "the model is read");
    ViewMarks view = model->document().view();
    view.useInduced = true;
    view.useRemanent = true;
    model->document().setView(view);
    model->setMagView();
    installMagWindowMaker();
    model->OpenMagWindow();
    window = dynamic_cast<MagneticsWindow*>(model->magneticWindow());
    FUZZ_CHECK(window != nullptr, "the magnetic data window opens");
    return *window;
}

} // namespace veltrano::fuzz
