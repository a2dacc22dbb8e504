// The numbers of the profile plots: the stations of a set in ascending x,
// the calculated and observed halves of a pane's series, the station marks.
#pragma once

#include "canvas/PlotSeries.h"
#include "document/StationSet.h"
#include "modelwindow/WindowLinks.h"
#include "model/MissingValue.h"
#include "model/OneBased.h"

#include <cstdint>
#include <vector>

namespace veltrano {

// The stations of one of the model's sets as a profile reads them: x and z in metres,
// observed value, error and calculated total (without the offset) of the value the set's
// window shows; gravity as it is, magnetic in the component shown. They are read from the
// set at each use: a profile keeps no copy of them.
class ProfileStations {
public:
    explicit ProfileStations(double dcOffset = 0) : offset(dcOffset) {}
    virtual ~ProfileStations() = default;
    virtual int32_t count() const = 0;
    // Station k of 1..count(), and its x alone.
    virtual StationReading station(int32_t k) const = 0;
    virtual double x(int32_t k) const { return station(k).x; }

    double offset = 0;
};

// The gravity stations of a set.
class GravityProfile final : public ProfileStations {
public:
    explicit GravityProfile(const StationSet<Measurement>& set) : ProfileStations(set.DCOffset()), set_(set) {}
    int32_t count() const override { return set_.ubound(); }
    StationReading station(int32_t k) const override;
    double x(int32_t k) const override { return set_.x(k); }

private:
    const StationSet<Measurement>& set_;
};

// The magnetic stations of a set in the component shown when this was made.
class MagneticProfile final : public ProfileStations {
public:
    explicit MagneticProfile(const StationSet<MagMeasurement>& set)
        : ProfileStations(set.DCOffset()), set_(set), component_(set.shown().component)
    {
    }
    int32_t count() const override { return set_.ubound(); }
    StationReading station(int32_t k) const override;
    double x(int32_t k) const override { return set_.x(k); }

private:
    const StationSet<MagMeasurement>& set_;
    MagComponent component_;
};

// Stations listed here rather than read from a set.
class ListedProfile final : public ProfileStations {
public:
    using ProfileStations::ProfileStations;
    int32_t count() const override { return stations.ubound(); }
    StationReading station(int32_t k) const override { return stations(k); }

    OneBased<StationReading> stations;
};

// The stations of both sets as one reload reads them; none for a set that no
// window shows.
struct OpenProfiles {
    const ProfileStations* gravity = nullptr;
    const ProfileStations* magnetic = nullptr;
};

// A station without a position: x and z both the missing-value mark.
inline bool withoutPosition(const StationReading& s)
{
    return isMissingValue(s.x) && isMissingValue(s.z);
}

// The station numbers 1..n in ascending x (the index quicksort of the program,
// so equal x values come out alike on every call). Throws when the sort fails;
// the sort has reported it.
OneBased<int32_t> stationOrder(const ProfileStations& p);

// A set's station order, taken again only when the stations' x values may give
// another: distinct values while they still ascend in it, equal ones while every x
// value stays as it was (the sort gives the same order for the same values).
class StationOrder {
public:
    // As stationOrder(p); throws as it does.
    const OneBased<int32_t>& of(const ProfileStations& p);

private:
    bool sameX(const ProfileStations& p) const;
    bool stillAscending(const ProfileStations& p) const;

    std::vector<double> x_; // the x values the order was taken from, kept only when some were equal
    OneBased<int32_t> order_;
    bool known_ = false;
    bool tied_ = false;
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
// Both halves, each station read once.
bool writeProfile(PlotSeries& series, const ProfileStations& p, const OneBased<int32_t>& order,
    double distanceUnit, bool errorBars);

// The section canvas's station marks: the gravity stations first (symbol 8,
// visible), then the magnetic ones (symbol 9, selected colour), at (x, -z) in
// the display unit; a station without a position or an observed value is
// hidden and keeps its other entries. A null set adds no marks.
bool writeStationMarks(PlotSeries& series, const ProfileStations* gravity, const ProfileStations* magnetic,
    double distanceUnit);

// The magnetic pane's y-axis title for the component and the magnetic unit.
const char* magneticAxisTitle(MagComponent component, bool cgs);

} // namespace veltrano
