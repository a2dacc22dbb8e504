// The station window over its kind of station: the stations themselves, the per-station
// operations the station window asks for, closing, and what the model and section windows
// ask through the window's link. The gravity window is StationWindowOf<Measurement>, the
// magnetic one StationWindowOf<MagMeasurement>; what follows from the station type alone
// is in StationKind (StationKinds.h).
#pragma once

#include "common/Settings.h"
#include "common/StationWork.h"
#include "data/StationKinds.h"
#include "data/StationLines.h"
#include "data/StationWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/LongWork.h"
#include "platform/Quit.h"
#include "platform/TextLines.h"

#include "model/MissingValue.h"
#include "model/OneBased.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
        if (myModelTable)
            myModelTable->unlinkWindow(static_cast<Link*>(this));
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
    void markOverheads() override
    {
        guard([this] { markEveryOverhead(); });
    }
    DataLimits myDataLimits() const override { return stationLimits(); }
    int32_t stationCount() const override { return myMeasurements.ubound(); }
    // Whether a body's recomputation keeps the edge terms for the next (on unless a
    // benchmark compares it with computing every edge).
    void keepEdgeTerms(bool keep)
    {
        keepingEdges_ = keep;
        if (!keep)
            keptEdges_.clear();
    }
    // The edge terms kept at the stations (for tests).
    const KeptEdges& keptEdges() const { return keptEdges_; }

protected:
    // ---- The stations, as the station window asks for them. ----
    FailedCalculation::Anomaly calculatedAnomaly() const override { return Kind::anomaly; }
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
        if (!Kind::recompute(myMeasurements(k), magneticSettings()))
            reportStationFailure({Kind::anomaly});
    }
    std::function<void(int32_t k)> stationRecomputation() override
    {
        return throwing([this](int32_t k) -> Station& { return myMeasurements(k); },
            Kind::recomputation(magneticSettings(), settledBodies()));
    }
    std::function<void(int32_t k)> bodyRecalculation(int32_t b) override
    {
        if (keepingEdges_ && keepEdgesOf(b))
            return [this, one = Kind::keptRecalculation(b, keptEdges_, magneticSettings())](
                       int32_t k) { one(myMeasurements(k), k); };
        return [this, one = Kind::bodyRecalculation(b, magneticSettings())](int32_t k) { one(myMeasurements(k)); };
    }
    std::function<void(int32_t k)> bodyRemoval(int32_t b) override
    {
        return throwing([this](int32_t k) -> Station& { return myMeasurements(k); },
            Kind::bodyRemoval(b, magneticSettings(), settledBodies()));
    }
    std::function<void(int32_t k)> keepingStations() override
    {
        const uint64_t operation = LongWork::current();
        if (operation == 0)
            return {};
        std::shared_ptr<Kept> kept = kept_.lock();
        if (!kept || kept->operation != operation) {
            kept = std::make_shared<Kept>();
            kept->operation = operation;
            kept->stations.resize(myMeasurements.storage().size());
            kept_ = kept;
            LongWork::onCancel([window = QPointer<StationWindowOf>(this), kept] {
                if (window)
                    window->putBack(*kept);
            });
        }
        if (kept->whole)
            return {};
        // Each station is kept by the thread that recomputes it.
        return [this, stations = &kept->stations](int32_t k) {
            const auto i = static_cast<std::size_t>(k);
            if (i < stations->size() && !(*stations)[i])
                (*stations)[i] = myMeasurements(k);
        };
    }
    std::function<void()> stationsAsTheyAre() override
    {
        auto kept = std::make_shared<Kept>();
        kept->operation = LongWork::current();
        kept->whole = true;
        kept_ = kept;
        return [this, kept, stations = std::make_shared<OneBased<Station>>(myMeasurements)] {
            myMeasurements = std::move(*stations);
        };
    }
    bool stationsFit(int64_t n, const QString& what) override
    {
        StationLoad load = myModelTable ? myModelTable->stationLoad() : StationLoad{};
        (Kind::anomaly == FailedCalculation::Anomaly::Magnetic ? load.magneticStations : load.gravityStations) = n;
        return stationLoadFits(this, what, load);
    }
    // The stations a read brought (`storage`, element 0 no station's) made the window's,
    // each computed first where it lies, on all cores, as one user's operation. False, the
    // window's own stations kept, when they would take more memory than allowed (said,
    // `what` being refused) or the user cancelled.
    bool takeReadStations(std::vector<Station>&& storage, const QString& what)
    {
        const auto n = static_cast<int32_t>(storage.size()) - 1;
        if (!stationsFit(n, what))
            return false;
        for (std::size_t k = 1; k < storage.size(); ++k)
            storage[k].myDataWindow = this;
        const bool computed = runStationWork(this, [&] {
            std::vector<int32_t> keys(static_cast<std::size_t>(std::max(n, 0)));
            for (int32_t k = 1; k <= n; ++k)
                keys[static_cast<std::size_t>(k - 1)] = k;
            computeStations(keys,
                throwing([&storage](int32_t k) -> Station& { return storage.at(static_cast<std::size_t>(k)); },
                    Kind::recomputation(magneticSettings(), settledBodies())),
                worthThePool(n), {});
        });
        if (computed)
            myMeasurements.storage() = std::move(storage);
        return computed;
    }
    // The stations of the data file at `path`, read whole by a Reader (StationFileReader)
    // before anything changes, its problems said in one message; none when it could not be
    // read (said) or every station line in it was skipped.
    template <class Reader>
    std::optional<OneBased<Station>> readDataFile(const QString& path)
    {
        Reader reader;
        if (path.isEmpty() || !forEachTextLineBatch(
                path, [&reader](const std::vector<std::string_view>& lines) { return reader.take(lines); })) {
            dialogs().message(this, unreadableMessage(path));
            return std::nullopt;
        }
        StationFileContents<Station> read = reader.finish();
        const bool noneRead = read.stations.empty() && read.skipped > 0;
        const QString message = stationFileMessage(path, noneRead, QStringList(read.messages.begin(), read.messages.end()));
        if (!message.isEmpty())
            dialogs().message(this, message);
        if (noneRead)
            return std::nullopt;
        return std::move(read.stations);
    }
    bool pasteCalculatedAsObserved(int32_t k) override
    {
        return k >= 1 && k <= myMeasurements.ubound() && Kind::pasteCalculated(myMeasurements(k), this->dcOffset());
    }
    std::string dataFileText() const override { return Kind::fileText(myMeasurements, this->settings().useErrorBars); }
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
        mt->keepFrame(Kind::frame, top(), left(), height(), width());
        mt->unlinkWindow(static_cast<Link*>(this));
        if (mt->sectionWindow() && !quitting())
            mt->sectionWindow()->loadModelData();
        mt->checkClosedWindows(this);
    }

private:
    // The edge terms of the body last recalculated, at these stations.
    KeptEdges keptEdges_;
    bool keepingEdges_ = true;

    // The stations as a running operation found them (see keepingStations); the
    // operation's undo step holds them, so they go when it ends.
    struct Kept {
        uint64_t operation = 0;
        // Kept whole (stationsAsTheyAre): the passes keep nothing.
        bool whole = false;
        std::vector<std::optional<Station>> stations;
    };
    std::weak_ptr<Kept> kept_;
    void putBack(Kept& kept)
    {
        for (std::size_t k = 1; k < kept.stations.size() && k < myMeasurements.storage().size(); ++k)
            if (kept.stations[k])
                myMeasurements.storage()[k] = std::move(*kept.stations[k]);
        rewriteCalculated();
        updateRMS();
    }
    // A station's computation that gives false on a failure (one(station)), made to throw
    // it, for a loop to report once: station k is at(k).
    template <class At, class One>
    static std::function<void(int32_t k)> throwing(At at, One one)
    {
        return [at, one](int32_t k) {
            if (!one(at(k)))
                throw CalculationFailure("station " + std::to_string(k), 0);
        };
    }

    // Body b's walk made ready in the kept edges (on this thread, before the stations'
    // loop, the body settled); false where the body cannot be walked or the kept terms
    // serve nothing in this pass (a body moved), for the plain way.
    bool keepEdgesOf(int32_t b)
    {
        try {
            const body& moved = stationBody(myModelTable->document().bodies(), b);
            const body::Walk w = Kind::walk(moved);
            return keptEdges_.prepare(
                requireShape(moved.myShape), w.start, w.direction, myMeasurements.ubound(), Kind::keptSums);
        } catch (...) {
            keptEdges_.clear();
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
