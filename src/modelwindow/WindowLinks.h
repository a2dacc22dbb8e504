// What the model window needs of the section and data windows.
#pragma once

#include "document/DocumentListener.h"
#include "document/Misfit.h"
#include "model/Body.h"
#include "model/MagMeasurement.h"
#include "model/Measurement.h"
#include "model/MissingValue.h"
#include "model/Vector3d.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace veltrano {

class ModelTable;

// A window the model window links to; window() is its top-level widget.
class WindowLink {
public:
    virtual ~WindowLink() = default;
    virtual QWidget* window() const = 0;
};

// The station extent of a data window, in metres: smallest and largest station
// depth (top, bottom) and x (left, right); all four are the missing-value mark when it has
// no stations.
struct DataLimits {
    double top = kMissingValue;
    double bottom = kMissingValue;
    double left = kMissingValue;
    double right = kMissingValue;
};

// One station as the profile plots read it: x and z (depth, positive down) in
// metres, both the missing-value mark without a position; the observed value and its
// error, the mark when missing; the calculated total without the DC offset, and whether it was
// computed (not: no calculated point is drawn).
struct StationReading {
    double x = kMissingValue;
    double z = kMissingValue;
    double observed = kMissingValue;
    double error = kMissingValue;
    double calculated = 0;
    bool computed = true;
};

// A gravity station as a profile reads it.
inline StationReading readingOf(const Measurement& s)
{
    return StationReading{s.x, s.z, s.ObsAnomaly, s.ObsError, s.totalCalcAnomaly};
}

// A magnetic station as a profile reads it, in component c.
inline StationReading readingOf(const MagMeasurement& s, MagComponent c)
{
    StationReading r;
    r.x = s.x;
    r.z = s.z;
    if (s.ObsAnomaly)
        r.observed = componentOf(*s.ObsAnomaly, c);
    if (s.ObsError)
        r.error = componentOf(*s.ObsError, c);
    if (s.totalCalcAnomaly)
        r.calculated = componentOf(*s.totalCalcAnomaly, c);
    return r;
}

// The gravity data window as the model window, the section window and File > Open use it.
// While the model window links it, it listens to the model's document: what its stations
// show changed and the units reach it from there, never from another window.
class DataWindowLink : public WindowLink, public DocumentListener {
public:
    // Binds the window to its model window and shows it; false when it cannot start.
    virtual bool start(ModelTable& model) = 0;
    // Replaces the stations with those of a data file, reporting problems itself.
    virtual void OpenData(const QString& path) = 0;
    // Asked before OpenData replaces the stations: with unsaved stations, the user is
    // asked to save them first; false when the user cancelled.
    virtual bool mayReplaceStations() { return true; }
    // The extent of its stations (see DataLimits).
    virtual DataLimits myDataLimits() const = 0;

    // Its stations 1..stationCount(), each read as a profile reads one, and the DC offset.
    virtual int32_t stationCount() const = 0;
    virtual double dcOffset() const = 0;
    virtual StationReading station(int32_t k) const = 0;
    // Station k's x alone (of its magnetic stations in a magnetic window).
    virtual double stationX(int32_t k) const = 0;
};

// One magnetic station with all three components: x and z as StationReading;
// the observed components and their errors (the missing-value mark where missing) and the
// calculated total without the DC offset, in nT.
struct MagStationReading {
    double x = kMissingValue;
    double z = kMissingValue;
    myVector3d observed{kMissingValue, kMissingValue, kMissingValue};
    myVector3d error{kMissingValue, kMissingValue, kMissingValue};
    myVector3d calculated;
};

// The magnetic data window: a data window whose misfit label follows the units.
class MagWindowLink : public DataWindowLink {
public:
    // Recomputes the misfit and writes its label in gammas or nT.
    virtual void updateRMS() = 0;
    // The component its list shows (its component popup).
    virtual MagComponent componentShown() const = 0;
    // Station k (1..stationCount()) with all three components.
    virtual MagStationReading magStation(int32_t k) const = 0;
    // Station k with the observed, error and calculated values of component c.
    virtual StationReading stationIn(int32_t k, MagComponent c) const
    {
        const MagStationReading m = magStation(k);
        return StationReading{m.x, m.z, componentOf(m.observed, c), componentOf(m.error, c), componentOf(m.calculated, c)};
    }
};

// The section window as the model window opens and links it. Linked, it listens to the
// model's document: it gathers what it is told while an edit runs and shows it once, when the
// edit is done; no window tells it to redraw.
class SectionWindowLink : public WindowLink, public DocumentListener {
public:
    // Shows the model as it now is (its bounds, polygons and profiles); false when the
    // profiles could not be loaded.
    virtual bool showModel() = 0;
};

// Makers of the neighbouring windows; those windows install themselves here.
// Without a maker a window cannot be opened.
struct ModelTableNeighbours {
    std::function<DataWindowLink*()> newDataWindow;
    std::function<MagWindowLink*()> newMagWindow;
    // The section window knows its model window from the start.
    std::function<SectionWindowLink*(ModelTable&)> newSectionWindow;
};
ModelTableNeighbours& neighbours();

} // namespace veltrano
