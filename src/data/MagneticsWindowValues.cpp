// The magnetic data window's values: the component shown, DC offset and misfit, redisplay,
// and what the model and section windows ask of it.
#include "data/MagneticsWindow.h"

#include "common/Settings.h"
#include "data/MagStations.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"

#include "model/NumberText.h"

#include <QComboBox>
#include <QLabel>

namespace veltrano {

// The popup's items must stand in the order total, horizontal, vertical, because only the index is
// read. No popup yet counts as index 0, and the -1 Qt gives when nothing is selected also falls to
// Total.
MagComponent MagneticsWindow::componentShown() const
{
    switch (componentPopup_ ? componentPopup_->currentIndex() : 0) {
    case 1:
        return MagComponent::Horizontal;
    case 2:
        return MagComponent::Vertical;
    default:
        return MagComponent::Total;
    }
}

double MagneticsWindow::observedValue(int32_t k) const
{
    return componentValue(stations()(k).ObsAnomaly, componentShown());
}

// The component is read once, when the lambda is made, so the value goes to the component shown at
// the moment of the call.
void MagneticsWindow::setObservedValue(int32_t k, double value)
{
    stations().enter(k, [c = componentShown(), value](MagMeasurement& s) { setComponentValue(*s.ObsAnomaly, c, value); });
}

double MagneticsWindow::errorValue(int32_t k) const
{
    return componentValue(stations()(k).ObsError, componentShown());
}

void MagneticsWindow::setErrorValue(int32_t k, double value)
{
    stations().enter(k, [c = componentShown(), value](MagMeasurement& s) { setComponentValue(*s.ObsError, c, value); });
}

// The DC offset is added only to the value returned, and the station's own is left alone: a
// component of 40 with an offset of 5 shows as 45.
double MagneticsWindow::shownCalculated(int32_t k) const
{
    return componentOf(stations().shownTotal(k), componentShown()) + dcOffset();
}

// Turns the missing-value marker into no value, so that the marker is never shown as if it were an
// error.
std::optional<double> MagneticsWindow::errorShown(int32_t k) const
{
    const double e = errorValue(k);
    if (isMissingValue(e))
        return std::nullopt;
    return e;
}

void MagneticsWindow::componentPopup_Change()
{
    tellShown();
}

// cellsShow_ remembers which component the cells were last bound for, so the columns are rewritten
// only when the choice differs from it. The base class's handling runs in either case, after the
// columns are right.
void MagneticsWindow::showStationChange(StationChange what)
{
    // Another component: the Observed and error cells show the stations' values of it.
    if (what == StationChange::Everything && cellsShow_ != componentShown()) {
        cellsShow_ = componentShown();
        DataListBox()->showColumnFrom(3, rowStations(), cellSource(3));
        // Column 4 is rewritten as the error column only when revTimeColumn is 5.
        if (revTimeColumn == 5)
            rewriteErrors();
    }
    StationWindow::showStationChange(what);
}

void MagneticsWindow::rewriteErrors()
{
    DataListBox()->showColumnFrom(4, rowStations(), cellSource(4));
}

double MagneticsWindow::observedMeanOffset() const
{
    return stations().observedMeanOffset(componentShown());
}

void MagneticsWindow::refreshCalc()
{
    // The cells show their stations' values of the component now chosen: the cells in sight
    // are painted again.
    DataListBox()->showColumnFrom(3, rowStations(), cellSource(3));
    rewriteCalculated();
    updateRMS();
}

// The misfit is asked for only when at least one observed value counts for the component;
// otherwise nothing is passed in its place. One gamma equals one nT, so the unit system changes
// the word and not the number.
void MagneticsWindow::updateRMS()
{
    const bool cgs = !myModelTable || myModelTable->document().units().susceptibilityUnit > 0.5;
    const MagComponent shown = componentShown();
    showMisfit(stations().observedCount(shown) > 0 ? std::optional(stations().misfit(shown)) : std::nullopt,
        cgs ? " gammas" : " nT", stations().observedCountAll(shown) > 0);
}

// Gives all the components at once, whichever the popup shows. A part the station does not have
// leaves the reading's default in place.
MagStationReading MagneticsWindow::magStation(int32_t k) const
{
    const MagMeasurement& s = stations()(k);
    MagStationReading r;
    r.x = s.x;
    r.z = s.z;
    if (s.ObsAnomaly)
        r.observed = *s.ObsAnomaly;
    if (s.ObsError)
        r.error = *s.ObsError;
    if (s.totalCalcAnomaly)
        r.calculated = *s.totalCalcAnomaly;
    return r;
}

StationReading MagneticsWindow::station(int32_t k) const
{
    return stationIn(k, componentShown());
}

// The computed flag is set here because readingOf sees a single station, while the record of
// stations not computed is asked of the whole collection.
StationReading MagneticsWindow::stationIn(int32_t k, MagComponent c) const
{
    StationReading r = readingOf(stations()(k), c);
    r.computed = !stations().notComputed(k);
    return r;
}

} // namespace veltrano
