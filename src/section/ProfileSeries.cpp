/*
 * Writes a station set's readings into the parallel arrays of a plot series and reports whether
 * anything there changed. Stations are read through ProfileStations, put in ascending x by
 * stationOrder or by the order StationOrder keeps, and passed one at a time by eachInOrder to the
 * point writers. A profile series must first be sized to twice the station count, since its
 * writers check the room and throw instead of growing it. The station marks take the other path:
 * writeStationMarks sizes the arrays itself and goes through the stations in set order.
 */
#include "section/ProfileSeries.h"

#include "platform/Dialogs.h"

#include "model/Sorting.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

namespace veltrano {

namespace {

// The five arrays reach index last; otherwise nothing is written.
void requireRoom(const PlotSeries& series, int32_t last)
{
    // The five arrays are resized separately, so the shortest one decides.
    if (std::min({series.xd_Data.ubound(), series.yd_Data.ubound(), series.yd_err.ubound(), series.shape.ubound(),
            series.pt_vis.ubound()})
        < last)
        throw OutOfBounds("series shorter than " + std::to_string(last));
}

// The order reaches place n; otherwise nothing is written.
void requireOrder(const OneBased<int32_t>& order, int32_t n)
{
    if (order.ubound() < n)
        throw OutOfBounds("order shorter than " + std::to_string(n));
}

// The station number at place k of an order that reaches it, one of 1..n.
int32_t ordered(const OneBased<int32_t>& order, int32_t k, int32_t n)
{
    const int32_t i = order[k];
    // Checked as each place is reached, so a bad number at place k throws after the points before
    // it have been stored.
    if (i < 1 || i > n)
        throw OutOfBounds("station " + std::to_string(i) + " outside 1.." + std::to_string(n));
    return i;
}

// Stores v in slot; true when the bits differ from those it held.
bool store(double& slot, double v)
{
    // Comparing bits lets a NaN that stays the same count as unchanged, which != would report
    // every time; 0.0 replaced by -0.0 counts as a change.
    const bool changed = std::bit_cast<uint64_t>(slot) != std::bit_cast<uint64_t>(v);
    slot = v;
    return changed;
}

bool store(int32_t& slot, int32_t v)
{
    const bool changed = slot != v;
    slot = v;
    return changed;
}

} // namespace

StationReading GravityProfile::station(int32_t k) const
{
    StationReading r = readingOf(set_(k));
    r.computed = !set_.notComputed(k);
    return r;
}

StationReading MagneticProfile::station(int32_t k) const
{
    // The component was fixed when the profile was made, so all stations of one pass are read in
    // the same one.
    StationReading r = readingOf(set_(k), component_);
    r.computed = !set_.notComputed(k);
    return r;
}

OneBased<int32_t> stationOrder(const ProfileStations& p)
{
    const int32_t n = p.count();
    if (n == 0)
        return OneBased<int32_t>();
    OneBased<double> x(n);
    OneBased<int32_t> number(n);
    // Each x travels with its station number: x values 30, 10, 20 give the order 2, 3, 1.
    for (int32_t i = 1; i <= n; ++i) {
        x(i) = p.x(i);
        number(i) = i;
    }
    auto order = Utilities::sortArrayIndex(x, number, 1, n);
    if (!order) {
        dialogs().message(nullptr, QString::fromUtf8(Utilities::kSortFailed));
        throw std::runtime_error("no station order");
    }
    return *order;
}

bool StationOrder::sameX(const ProfileStations& p) const
{
    const int32_t n = p.count();
    if (x_.size() != static_cast<std::size_t>(n))
        return false;
    // A NaN equals nothing, itself included, so an x that is NaN makes the order be taken again.
    for (int32_t i = 1; i <= n; ++i)
        if (!(x_[static_cast<std::size_t>(i - 1)] == p.x(i)))
            return false;
    return true;
}

bool StationOrder::stillAscending(const ProfileStations& p) const
{
    const int32_t n = p.count();
    if (order_.ubound() != n)
        return false;
    // Strictly ascending is required, so a new tie or a NaN fails. With x 30, 10, 20 in the order
    // 2, 3, 1, moving station 3 to 25 keeps the order; moving it to 10 or 35 does not.
    double last = -std::numeric_limits<double>::infinity();
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t i = order_[k];
        if (i < 1 || i > n)
            return false;
        const double x = p.x(i);
        if (!(x > last))
            return false;
        last = x;
    }
    return true;
}

const OneBased<int32_t>& StationOrder::of(const ProfileStations& p)
{
    if (known_ && (tied_ ? sameX(p) : stillAscending(p)))
        return order_;
    // Cleared before the sort, which may throw: the next call then sorts again instead of trusting
    // an order left from before. The reference returned is to the member, so a later call can
    // change what it shows.
    known_ = false;
    x_.clear();
    x_.shrink_to_fit();
    order_ = stationOrder(p);
    // Distinct x values have one ascending order, which the order kept shows while they
    // still ascend in it. Among equal values the sort chooses: that choice is kept only
    // while every x value stays as it was.
    tied_ = false;
    // Neighbours that are not strictly ascending count as tied, NaN included; one such pair is
    // enough to need the x values kept.
    for (int32_t k = 2; k <= order_.ubound() && !tied_; ++k)
        tied_ = !(p.x(order_(k - 1)) < p.x(order_(k)));
    if (tied_) {
        x_.resize(static_cast<std::size_t>(p.count()));
        for (int32_t i = 1; i <= p.count(); ++i)
            x_[static_cast<std::size_t>(i - 1)] = p.x(i);
    }
    known_ = true;
    return order_;
}

bool sizeSeries(PlotSeries& series, int32_t n)
{
    // The bound of xd_Data stands for all five arrays, so they must be resized together.
    if (series.xd_Data.ubound() == n)
        return false;
    series.xd_Data.resize(n);
    series.yd_Data.resize(n);
    series.shape.resize(n);
    series.pt_vis.resize(n);
    series.yd_err.resize(n);
    return true;
}

namespace {

// Calculated point k of station s at x (in the display unit); true when it changed.
bool calculatedPoint(PlotSeries& series, int32_t k, const StationReading& s, double x, double offset)
{
    // The results are joined with |= because every store has to run; || would skip the rest after
    // the first change.
    bool changed = store(series.xd_Data[k], x);
    changed |= store(series.yd_Data[k], s.calculated + offset);
    changed |= store(series.yd_err[k], -1);
    changed |= store(series.shape[k], 3);
    changed |= store(series.pt_vis[k],
        withoutPosition(s) || !s.computed ? PointVisibility::Hidden : PointVisibility::Selected);
    return changed;
}

// Observed point k of station s at x (in the display unit); true when it changed.
bool observedPoint(PlotSeries& series, int32_t k, const StationReading& s, double x, bool errorBars)
{
    bool changed = store(series.xd_Data[k], x);
    changed |= store(series.yd_Data[k], s.observed);
    // -1 means no bar, used when bars are off or the error is missing.
    changed |= store(series.yd_err[k], errorBars && !isMissingValue(s.error) ? s.error : -1);
    changed |= store(series.shape[k], 5);
    changed |= store(series.pt_vis[k],
        withoutPosition(s) || isMissingValue(s.observed) ? PointVisibility::Hidden : PointVisibility::Visible);
    return changed;
}

// Calls point(k, s, x) for places k = 1..n of the order, s the station there and x its
// position in the display unit, once the series reaches place n (2n with the observed
// half: bothHalves) and the order place n; true when any call answered true.
template <class Point>
bool eachInOrder(PlotSeries& series, const ProfileStations& p, const OneBased<int32_t>& order, double distanceUnit,
    bool bothHalves, Point point)
{
    const int32_t n = p.count();
    // Both checks come before the first point is written. Five stations need room for 10 points
    // when the observed half is written, even if it is written alone.
    requireRoom(series, bothHalves ? 2 * n : n);
    requireOrder(order, n);
    bool changed = false;
    for (int32_t k = 1; k <= n; ++k) {
        const StationReading s = p.station(ordered(order, k, n));
        changed |= point(k, s, s.x / distanceUnit);
    }
    return changed;
}

} // namespace

bool writeCalculated(PlotSeries& series, const ProfileStations& p, double distanceUnit)
{
    return writeCalculated(series, p, stationOrder(p), distanceUnit);
}

bool writeCalculated(PlotSeries& series, const ProfileStations& p, const OneBased<int32_t>& order,
    double distanceUnit)
{
    return eachInOrder(series, p, order, distanceUnit, false, [&](int32_t k, const StationReading& s, double x) {
        return calculatedPoint(series, k, s, x, p.offset);
    });
}

bool writeObserved(PlotSeries& series, const ProfileStations& p, double distanceUnit, bool errorBars)
{
    return writeObserved(series, p, stationOrder(p), distanceUnit, errorBars);
}

bool writeObserved(PlotSeries& series, const ProfileStations& p, const OneBased<int32_t>& order,
    double distanceUnit, bool errorBars)
{
    const int32_t n = p.count();
    return eachInOrder(series, p, order, distanceUnit, true, [&](int32_t k, const StationReading& s, double x) {
        // The observed half lies n places on: with five stations, place 2 of the order is
        // calculated point 2 and observed point 7.
        return observedPoint(series, n + k, s, x, errorBars);
    });
}

bool writeProfile(PlotSeries& series, const ProfileStations& p, const OneBased<int32_t>& order,
    double distanceUnit, bool errorBars)
{
    const int32_t n = p.count();
    return eachInOrder(series, p, order, distanceUnit, true, [&](int32_t k, const StationReading& s, double x) {
        // The calculated point is written before the ||, which would otherwise skip it whenever
        // the observed point had changed.
        const bool calculated = calculatedPoint(series, k, s, x, p.offset);
        return observedPoint(series, n + k, s, x, errorBars) || calculated;
    });
}

namespace {

// k is the caller's running index, left one past the last mark so that the next set carries on
// there. A hidden station still uses up its place.
bool writeMarks(PlotSeries& series, const ProfileStations& p, double distanceUnit, int32_t& k, int32_t vis,
    int32_t symbol)
{
    bool changed = false;
    const int32_t n = p.count();
    for (int32_t i = 1; i <= n; ++i, ++k) {
        const StationReading s = p.station(i);
        if (withoutPosition(s) || isMissingValue(s.observed)) {
            changed |= store(series.pt_vis[k], PointVisibility::Hidden);
            continue;
        }
        changed |= store(series.xd_Data[k], s.x / distanceUnit);
        // z changes sign for the plot: 200 m with a distance unit of 1000 is drawn at -0.2.
        changed |= store(series.yd_Data[k], -s.z / distanceUnit);
        changed |= store(series.pt_vis[k], vis);
        changed |= store(series.shape[k], symbol);
    }
    return changed;
}

} // namespace

bool writeStationMarks(PlotSeries& series, const ProfileStations* gravity, const ProfileStations* magnetic,
    double distanceUnit)
{
    const int32_t nG = gravity ? gravity->count() : 0;
    const int32_t nM = magnetic ? magnetic->count() : 0;
    // The sizes are compared before the resizing below makes them equal, so that stations added or
    // removed count as a change.
    bool changed = series.xd_Data.ubound() != nG + nM || series.drawableCount() != nG + nM;
    series.xd_Data.resize(nG + nM);
    series.yd_Data.resize(nG + nM);
    series.pt_vis.resize(nG + nM);
    series.shape.resize(nG + nM);
    series.yd_err.resize(nG + nM);
    // Three gravity and two magnetic stations take points 1 to 3 and 4 to 5.
    int32_t k = 1;
    if (gravity)
        changed |= writeMarks(series, *gravity, distanceUnit, k, PointVisibility::Visible, 8);
    if (magnetic)
        changed |= writeMarks(series, *magnetic, distanceUnit, k, PointVisibility::Selected, 9);
    return changed;
}

const char* magneticAxisTitle(MagComponent component, bool cgs)
{
    switch (component) {
    case MagComponent::Horizontal:
        return cgs ? "Horizontal field (gammas)" : "Horizontal induction (nT)";
    case MagComponent::Vertical:
        return cgs ? "Vertical field (gammas)" : "Vertical induction (nT)";
    case MagComponent::Total:
        // Total shares the return after the switch, which also answers for a value outside the
        // cases.
        break;
    }
    return cgs ? "Total field (gammas)" : "Total induction (nT)";
}

} // namespace veltrano
