// The station window over its kind of station: the stations themselves, the per-station
// operations the station window asks for, closing, and what the model and section windows
// ask through the window's link. The gravity window is StationWindowOf<Measurement>, the
// magnetic one StationWindowOf<MagMeasurement>; what follows from the station type alone
// is in StationKind (StationKinds.h).
#pragma once

#include "common/Settings.h"
#include "data/StationKinds.h"
#include "data/StationWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/Quit.h"

#include "model/MissingValue.h"
#include "model/OneBased.h"

#include <string>

namespace veltrano {

template <class Station>
class StationWindowOf : public StationWindow, public StationKind<Station>::Link {
    using Kind = StationKind<Station>;
    using Link = typename Kind::Link;

public:
    using StationWindow::StationWindow;
    ~StationWindowOf() override
    {
        // A window deleted without closing leaves no link behind.
        if (myModelTable && Kind::link(*myModelTable) == static_cast<Link*>(this))
            Kind::link(*myModelTable) = nullptr;
    }

    // The stations; element 0 holds nothing.
    OneBased<Station> myMeasurements;

    // ---- The link: what the model window, the section window and File > Open ask. ----
    using StationWindow::start;
    QWidget* window() const override { return const_cast<StationWindowOf*>(this); }
    bool start(ModelTable& model) override { return start(&model); }
    bool mayReplaceStations() override { return mayOpenOverStations(); }
    void updateBody(int32_t i) override
    {
        guard([this, i] { recalculateBodyAtStations(i, true); });
    }
    void updateBodyNotPlot(int32_t i) override
    {
        guard([this, i] { recalculateBodyAtStations(i, false); });
    }
    void removeBody(int32_t i) override
    {
        guard([this, i] { removeBodyFromStations(i); });
    }
    void distanceUnitsChange() override
    {
        guard([this] { rewritePositions(); });
    }
    DataLimits myDataLimits() const override { return stationLimits(); }
    int32_t stationCount() const override { return myMeasurements.ubound(); }

protected:
    // ---- The stations, as the station window asks for them. ----
    int32_t stationUbound() const override { return myMeasurements.ubound(); }
    void appendStation() override { myMeasurements.append(Kind::newStation(this)); }
    void reserveStations(int32_t n) override { myMeasurements.storage().reserve(static_cast<std::size_t>(n) + 1); }
    void keepStations(int32_t n) override
    {
        if (n < myMeasurements.ubound())
            myMeasurements.resize(n);
    }
    double stationX(int32_t k) const override { return myMeasurements(k).x; }
    double stationZ(int32_t k) const override { return myMeasurements(k).z; }
    bool anyStationUnder(const body::OverheadTest& test) const override
    {
        for (int32_t k = 1; k <= myMeasurements.ubound(); ++k) {
            const Station& s = myMeasurements(k);
            if (test.over(s.x, s.z))
                return true;
        }
        return false;
    }
    void moveStation(int32_t k, double x, double z) override
    {
        Station& s = myMeasurements(k);
        s.x = x;
        s.z = z;
    }
    void unplaceStation(int32_t k) override
    {
        Station& s = myMeasurements(k);
        s.x = kMissingValue;
        s.z = kMissingValue;
        Kind::takeObservedAsCalculated(s);
    }
    void recomputeStation(int32_t k) override
    {
        if (!Kind::recompute(myMeasurements(k)))
            reportStationFailure();
    }
    std::function<void(int32_t k)> stationRecomputation() override
    {
        return [this, one = Kind::recomputation(settledBodies())](int32_t k) {
            if (!one(myMeasurements(k)))
                throw CalculationFailure("station " + std::to_string(k));
        };
    }
    std::function<void(int32_t k)> bodyRecalculation(int32_t b) override
    {
        if (keepEdgesOf(b))
            return [this, one = Kind::keptRecalculation(b, myModelTable->keptEdges)](
                       int32_t k) { one(myMeasurements(k), k); };
        return [this, one = Kind::bodyRecalculation(b)](int32_t k) { one(myMeasurements(k)); };
    }
    std::function<void(int32_t k)> bodyRemoval(int32_t b) override
    {
        return [this, one = Kind::bodyRemoval(b, settledBodies())](int32_t k) {
            if (!one(myMeasurements(k)))
                throw CalculationFailure("station " + std::to_string(k));
        };
    }
    bool pasteCalculatedAsObserved(int32_t k) override
    {
        return k >= 1 && k <= myMeasurements.ubound() && Kind::pasteCalculated(myMeasurements(k), this->dcOffset());
    }
    std::string dataFileText() const override { return Kind::fileText(myMeasurements, Utilities::useErrorBars); }
    QString dataName() const override { return Kind::dataName(); }
    QString proposedFileName() const override { return Kind::proposedFileName(); }
    QString saveFileName() const override { return Kind::saveFileName(); }
    void reloadObservations() override
    {
        if (SectionWindowLink* s = section())
            s->loadObservations(static_cast<Link&>(*this));
    }

    // Closing: the frame is stored, the model window's link cleared, and the section's
    // plots rebuilt without this window's stations.
    void Event_Close() override
    {
        ModelTable* mt = myModelTable;
        if (!mt)
            return;
        OneBased<int32_t>& frame = Kind::frame(*mt);
        if (frame.ubound() < 4)
            frame.resize(4);
        frame(1) = top();
        frame(2) = left();
        frame(3) = height();
        frame(4) = width();
        if (Kind::link(*mt) == static_cast<Link*>(this))
            Kind::link(*mt) = nullptr;
        if (mt->mySectionWindow && !quitting())
            mt->mySectionWindow->loadModelData();
        mt->checkClosedWindows(this);
    }

private:
    // Body b's walk made ready in the model window's kept edges (on this thread, before
    // the stations' loop, the body settled); false where the body cannot be walked, for
    // the plain way.
    bool keepEdgesOf(int32_t b)
    {
        KeptEdges& kept = myModelTable->keptEdges;
        try {
            const body& moved = stationBody(myModelTable->bodies, b);
            const body::Walk w = Kind::walk(moved);
            kept.prepare(requireShape(moved.myShape), w.start, w.direction, myMeasurements.ubound());
            return true;
        } catch (...) {
            kept.clear();
            return false;
        }
    }
};

// A new station window opened and shown, as its maker gives it to the model window.
template <class Window>
Window* openShown(Window* window)
{
    window->Event_Open();
    window->show();
    return window;
}

} // namespace veltrano
