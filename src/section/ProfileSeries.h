// The numbers of the profile plots: the stations of a data window in ascending x,
// the calculated and observed halves of a pane's series, the station marks.
#pragma once

#include "canvas/PlotSeries.h"
#include "modelwindow/WindowLinks.h"
#include "model/MissingValue.h"
#include "model/OneBased.h"

#include <cstdint>
#include <vector>

namespace veltrano {

// The stations of one data window as a profile reads them: x and z in metres,
// observed value, error and calculated total (without the offset) of the value
// the window shows; gravity as it is, magnetic in the window's component.
struct ProfileStations {
    OneBased<StationReading> stations;
    double offset = 0;

    int32_t count() const { return stations.ubound(); }
};
// The stations of both data windows as one reload reads them, once; none for a
// window that is not open.
struct OpenProfiles {
    const ProfileStations* gravity = nullptr;
    const ProfileStations* magnetic = nullptr;
};

// A window's stations read into p, whose memory serves again when it is large
// enough: a reload at every nudge then touches no new pages.
void readGravityProfile(const DataWindowLink& w, ProfileStations& p);
void readMagneticProfile(const MagWindowLink& w, ProfileStations& p);

// A station without a position: x and z both the missing-value mark.
inline bool withoutPosition(const StationReading& s)
{
    return isMissingValue(s.x) && isMissingValue(s.z);
}

// The station numbers 1..n in ascending x (the index quicksort of the program,
// so equal x values come out alike on every call). Throws when the sort fails;
// the sort has reported it.
OneBased<int32_t> stationOrder(const ProfileStations& p);

// A window's station order, taken again only when the stations' x values have
// changed since the last time (the sort gives the same order for the same values).
class StationOrder {
public:
    // As stationOrder(p); throws as it does.
    const OneBased<int32_t>& of(const ProfileStations& p);

private:
    bool sameX(const ProfileStations& p) const;

    std::vector<double> x_;
    OneBased<int32_t> order_;
    bool known_ = false;
};

// The writers below store a value only where it differs in its bits from the one
// held, and answer whether any did: the canvas is told of a change and keeps no
// copy of the series to find one (SectionCanvas::reportSeriesChanges).

// Gives the five arrays the upper bound n unless xd_Data already has it; true
// when it did not.
bool sizeSeries(PlotSeries& series, int32_t n);

// Points 1..n: the calculated values plus the offset, stations in ascending x,
// symbol 3, selected, no error bar. A station without a position keeps its
// place and value but is hidden, so no line runs in from the mark's x.
bool writeCalculated(PlotSeries& series, const ProfileStations& p, double distanceUnit);
// The same with the stations' order already taken (stationOrder(p)).
bool writeCalculated(PlotSeries& series, const ProfileStations& p, const OneBased<int32_t>& order,
    double distanceUnit);
// Points n+1..2n: the observed values in the same order, symbol 5; hidden
// without a position or without a value; the error as the bar while error bars
// are on and the error is known, else -1.
bool writeObserved(PlotSeries& series, const ProfileStations& p, double distanceUnit, bool errorBars);
bool writeObserved(PlotSeries& series, const ProfileStations& p, const OneBased<int32_t>& order,
    double distanceUnit, bool errorBars);

// The section canvas's station marks: the gravity stations first (symbol 8,
// visible), then the magnetic ones (symbol 9, selected colour), at (x, -z) in
// the display unit; a station without a position or an observed value is
// hidden and keeps its other entries. A null window adds no marks.
bool writeStationMarks(PlotSeries& series, const ProfileStations* gravity, const ProfileStations* magnetic,
    double distanceUnit);

// The magnetic pane's y-axis title for the component and the magnetic unit.
const char* magneticAxisTitle(MagComponent component, bool cgs);

} // namespace veltrano
