// The station window over its kind of station: the window bound to its model's station
// set, what its set keeps for Cancel, closing, and what the model and section windows ask
// through the window's link. The gravity window is StationWindowOf<Measurement>, the
// magnetic one StationWindowOf<MagMeasurement>; what follows from the station type alone
// is named here once (what the stations compute: StationTraits, beside them in the document).
#pragma once

#include "common/Settings.h"
#include "common/StationFailure.h"
#include "common/StationWork.h"
#include "data/StationDataFiles.h"
#include "data/StationLines.h"
#include "data/StationWindow.h"
#include "document/KeptDocument.h"
#include "modelwindow/ModelTable.h"
#include "modelwindow/WindowLinks.h"
#include "platform/Dialogs.h"
#include "platform/LongWork.h"
#include "platform/Quit.h"
#include "platform/TextLines.h"

#include "model/MissingValue.h"
#include "model/OneBased.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace veltrano {

// The interface the model, section and application reach a window of that kind of station through.
template <class Station>
using StationLink
    = std::conditional_t<StationTraits<Station>::kind == Stations::Gravity, DataWindowLink, MagWindowLink>;

template <class Station>
class StationWindowOf : public StationWindow, public StationLink<Station> {
    using Kind = StationTraits<Station>;
    using Link = StationLink<Station>;
    static constexpr bool gravity = Kind::kind == Stations::Gravity;

public:
    // The window as the model window keeps its frame.
    static constexpr ModelTable::OtherWindow frame
        = gravity ? ModelTable::OtherWindow::Gravity : ModelTable::OtherWindow::Magnetic;

    using StationWindow::StationWindow;
    ~StationWindowOf() override
    {
        // A window deleted without closing leaves no link behind.
        if (myModelTable) {
            myModelTable->document().dropStationLoop(this);
            myModelTable->unlinkWindow(static_cast<Link*>(this));
        }
    }

    // The stations the window shows, its model's set of its kind (element 0 holds nothing).
    StationSet<Station>& stations() const override { return *set_; }

    // ---- The link: what the model window, the section window and File > Open ask. ----
    using StationWindow::start;
    QWidget* window() const override { return const_cast<StationWindowOf*>(this); }
    bool start(ModelTable& model) override { return start(&model); }
    bool mayReplaceStations() override { return mayOpenOverStations(); }
    DataLimits myDataLimits() const override { return stationLimits(); }
    int32_t stationCount() const override { return stations().ubound(); }
    double stationX(int32_t k) const override { return stations().x(k); }

    // ---- What the window hears of the document, while it is linked. ----
    // Another distance unit: the positions are shown in it; another magnetic unit: the
    // magnetic misfit is shown in its field unit.
    void listening(const ModelDocument& document) override { shownUnits_ = document.units(); }
    void unitsChanged() override
    {
        if (!myModelTable)
            return;
        const DisplayUnits units = myModelTable->document().units();
        const DisplayUnits shown = std::exchange(shownUnits_, units);
        if (shown.distanceUnit != units.distanceUnit)
            guard([this] { rewritePositions(); });
        if (Kind::kind == Stations::Magnetic && shown.susceptibilityUnit != units.susceptibilityUnit)
            guard([this] { updateRMS(); });
    }
    // What the stations of this kind show changed, or whether they are saved: the window
    // shows it.
    void stationsChanged(Stations kind, StationChange what) override
    {
        if (kind == Kind::kind)
            guard([this, what] {
                showStationChange(what == StationChange::Calculated ? StationChange::Everything : what);
            });
    }
    void stationsSavedStateChanged(Stations kind) override
    {
        if (kind == Kind::kind)
            showSavedState();
    }

protected:
    // The model's set of stations of this kind, as a new window finds it (the first start).
    void bindStations(const ModelDocument& document) final
    {
        if (set_ == document.stationsOf<Station>())
            return;
        set_ = document.stationsOf<Station>();
        set_->reset();
    }
    KeptStations* keepingStations() override
    {
        KeptDocument* kept = myModelTable ? keptForCancel(myModelTable->document()) : nullptr;
        return kept ? kept->keepValues<Station>() : nullptr;
    }
    KeptDocument* keepStationsWhole() override
    {
        KeptDocument* kept = myModelTable ? keptForCancel(myModelTable->document()) : nullptr;
        if (kept)
            kept->keepStations<Station>();
        return kept;
    }
    std::shared_ptr<KeptDocument> keepSavedState() override
    {
        if (!myModelTable)
            return nullptr;
        std::shared_ptr<KeptDocument> kept = myModelTable->document().keepApart();
        kept->keepStationsSavedState<Station>();
        return kept;
    }
    bool stationsFit(int64_t n, const QString& what) override
    {
        StationLoad load = myModelTable ? myModelTable->stationLoad() : StationLoad{};
        (Kind::anomaly == FailedCalculation::Anomaly::Magnetic ? load.magneticStations : load.gravityStations) = n;
        return stationLoadFits(this, what, load);
    }
    // The stations a read brought (`storage`, element 0 no station's) made those of the set the
    // window shows, each computed first where it lies, on all cores, as one user's operation,
    // then shown (`show`). A station that cannot be computed where it lies is left out, its line
    // (report.lines) told to the report's message, which is said once the stations are computed
    // and the operation is done. Within a larger operation (a file that holds a model or the
    // other kind of stations too) they take the set's place and show once it is done: a Cancel
    // until then leaves the set and the window as they were. False, the set left as it was, when
    // they would take more memory than allowed (said, `what` being refused), the user
    // cancelled, or no station is left.
    bool takeReadStations(
        std::vector<Station>&& storage, const QString& what, const ReadReport& report, std::function<void()> show)
    {
        const auto n = static_cast<int32_t>(storage.size()) - 1;
        if (!stationsFit(n, what))
            return false;
        std::vector<int32_t> failed;
        const bool computed = runStationWork(this, myModelTable ? &myModelTable->document() : nullptr, [&] {
            std::vector<int32_t> keys(static_cast<std::size_t>(std::max(n, 0)));
            for (int32_t k = 1; k <= n; ++k)
                keys[static_cast<std::size_t>(k - 1)] = k;
            computeStations(
                keys, stations().readStationsComputation(storage), stations().worthThePool(n), nullptr, &failed);
        });
        if (!computed)
            return false;
        const std::vector<int64_t> notComputed = leaveOutFailed(storage, failed, report.lines);
        // A file of no station at all leaves the window none, as it holds.
        const bool noneLeft = n > 0 && storage.size() <= 1;
        const QString message
            = report.message ? report.message(notComputed, failedBodyName(failed), noneLeft) : QString();
        LongWork::whenDone([window = QPointer<StationWindowOf>(this), noneLeft, message,
                               taken = std::make_shared<std::vector<Station>>(std::move(storage)), show = std::move(show)] {
            if (window)
                window->guard([&] {
                    if (!message.isEmpty())
                        dialogs().message(window, message);
                    if (noneLeft)
                        return;
                    window->stations().replace(std::move(*taken));
                    show();
                });
        });
        return !noneLeft;
    }
    // The body every station that failed (failed[k - 1] not -1) failed at, as a message names it;
    // empty where one failed at none (a total beyond the range of a double) or they failed at
    // different bodies.
    QString failedBodyName(const std::vector<int32_t>& failed) const
    {
        int32_t blamed = -1;
        for (const int32_t b : failed) {
            if (b < 0)
                continue;
            if (b == 0 || (blamed > 0 && b != blamed))
                return {};
            blamed = b;
        }
        return blamed > 0 && myModelTable ? bodyNamed(myModelTable->document().bodies(), blamed) : QString();
    }
    // The stations of `storage` (element 0 no station's) whose computation failed (failed[k - 1]
    // not -1) taken out, the others kept in order; their lines (lines[k - 1]), in order.
    static std::vector<int64_t> leaveOutFailed(
        std::vector<Station>& storage, const std::vector<int32_t>& failed, const std::vector<int64_t>& lines)
    {
        std::vector<int64_t> out;
        std::size_t kept = 1;
        for (std::size_t k = 1; k < storage.size(); ++k) {
            if (k - 1 < failed.size() && failed[k - 1] >= 0) {
                out.push_back(k - 1 < lines.size() ? lines[k - 1] : static_cast<int64_t>(k));
                continue;
            }
            if (kept != k)
                storage[kept] = std::move(storage[k]);
            ++kept;
        }
        storage.resize(kept);
        return out;
    }
    // The stations of the data file at `path`, read whole by a Reader (StationFileReader)
    // before anything changes, the lines they came from, and the one message that tells its
    // problems once they are computed (the lines whose stations cannot be computed among them);
    // none when it could not be read (said) or every station line in it was skipped (said).
    template <class Reader>
    std::optional<std::pair<OneBased<Station>, ReadReport>> readDataFile(const QString& path)
    {
        Reader reader;
        if (path.isEmpty() || !forEachTextLineBatch(
                path, [&reader](const std::vector<std::string_view>& lines) { return reader.take(lines); })) {
            dialogs().message(this, unreadableMessage(path));
            return std::nullopt;
        }
        StationFileContents<Station> read = reader.finish();
        const bool noneRead = read.stations.empty() && read.skipped > 0;
        const QStringList problems(read.messages.begin(), read.messages.end());
        if (noneRead) {
            dialogs().message(this, stationFileMessage(path, true, problems));
            return std::nullopt;
        }
        ReadReport report;
        report.lines = std::move(read.lines);
        report.message = [path, problems](const std::vector<int64_t>& notComputed, const QString& body, bool noneLeft) {
            QStringList all = problems;
            if (!notComputed.empty())
                all << DataFileTally::notComputedMessage(Kind::kind == Stations::Gravity ? "gravity" : "magnetic",
                    notComputed, body);
            return stationFileMessage(path, noneLeft, all);
        };
        return std::make_pair(std::move(read.stations), std::move(report));
    }
    std::string dataFileText() const override
    {
        if constexpr (gravity)
            return gravityDataFileText(stations().stations(), settings().useErrorBars);
        else
            return magDataText(stations().stations(), settings().useErrorBars);
    }
    Utilities::SavedContent savedContent() const override
    {
        return gravity ? Utilities::SavedContent::GravityStations : Utilities::SavedContent::MagneticStations;
    }
    // What the questions call the stations, the name a save question proposes, and the name
    // File > Save proposes.
    QString dataName() const override { return gravity ? QStringLiteral("gravity data") : QStringLiteral("magnetics data"); }
    QString proposedFileName() const override
    {
        return gravity ? QStringLiteral("myGravityData") : QStringLiteral("myMagneticData");
    }
    QString saveFileName() const override
    {
        return gravity ? QStringLiteral("myGravityData.txt") : QStringLiteral("myMagneticsData.txt");
    }

    // Closing: the frame is stored, the model window's link cleared, and the section's
    // plots rebuilt without the stations it showed.
    void Event_Close() override
    {
        ModelTable* mt = myModelTable;
        if (!mt)
            return;
        mt->keepFrame(frame, top(), left(), height(), width());
        mt->document().dropStationLoop(this);
        mt->unlinkWindow(static_cast<Link*>(this));
        if (!quitting())
            tellShown(false);
        mt->checkClosedWindows(this);
    }

private:
    // The distance unit the positions are shown in.
    // The units the positions and the misfit are shown in.
    DisplayUnits shownUnits_;
    // Its model's, once started; until then a set of no model. Held here so that what Cancel
    // puts back keeps it; read through stations().
    std::shared_ptr<StationSet<Station>> set_ = std::make_shared<StationSet<Station>>(nullptr);
};

// A new station window opened and shown, as its maker gives it to the model window; opened
// for an operation's read, it shows once the work is done (a Cancel before closes it unseen).
template <class Window>
Window* openShown(Window* window)
{
    window->Event_Open();
    LongWork::whenDone([shown = QPointer<Window>(window)] {
        if (shown)
            shown->show();
    });
    return window;
}

} // namespace veltrano
