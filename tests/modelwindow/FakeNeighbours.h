// Recording stand-ins for the section and data windows.
#pragma once

#include "document/StationSet.h"
#include "modelwindow/ModelTable.h"
#include "modelwindow/WindowLinks.h"
#include "platform/Dialogs.h"

#include "QStringPrinting.h"

#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Readable logs in test failure messages.
inline void PrintTo(const QStringList& lines, std::ostream* os)
{
    *os << '{' << lines.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace veltrano::testing {

// Every fake writes what it was asked into one shared log, in order.
inline QStringList& callLog()
{
    static QStringList log;
    return log;
}

class FakeDataWindow : public MagWindowLink, public StationLoop {
public:
    explicit FakeDataWindow(const QString& name, bool starts = true)
        : name_(name)
        , starts_(starts)
        , kind_(name == QStringLiteral("magnetic") ? Stations::Magnetic : Stations::Gravity)
    {
        widget_ = std::make_unique<QWidget>();
        widget_->setWindowTitle(name);
    }
    QWidget* window() const override { return widget_.get(); }
    bool start(ModelTable& model) override
    {
        model_ = &model;
        callLog() << name_ + ".start";
        if (starts_)
            widget_->show();
        return starts_;
    }
    void OpenData(const QString& path) override { callLog() << name_ + ".OpenData " + QFileInfo(path).fileName(); }
    ~FakeDataWindow() override
    {
        for (ModelDocument* document : heardDocuments())
            document->dropStationLoop(this);
    }
    // What the fake hears of the document while it is linked, for the stations of its kind (by
    // its name: "magnetic", else gravity), each written down: a recomputation run through the
    // loop it gives when linked ("gravity.recompute"), what its stations show changed once the
    // edit is done ("gravity.calculated", "gravity.everything"), another distance unit.
    void listening(const ModelDocument& document) override
    {
        distanceUnit_ = document.units().distanceUnit;
        susceptibilityUnit_ = document.units().susceptibilityUnit;
        for (ModelDocument* heard : heardDocuments())
            heard->setStationLoop(kind_, this);
    }
    void stationsChanged(Stations kind, StationChange what) override
    {
        if (kind == kind_ && what != StationChange::Observed)
            callLog() << name_ + (what == StationChange::Calculated ? ".calculated" : ".everything");
    }
    void unitsChanged() override
    {
        if (heardDocuments().empty())
            return;
        const DisplayUnits& units = heardDocuments().front()->units();
        if (std::exchange(distanceUnit_, units.distanceUnit) != units.distanceUnit)
            callLog() << name_ + ".distanceUnitsChange";
        // The magnetic window shows its misfit in the field unit of the magnetic unit.
        if (kind_ == Stations::Magnetic && std::exchange(susceptibilityUnit_, units.susceptibilityUnit) != units.susceptibilityUnit)
            updateRMS();
    }
    // One recomputation of its stations, as the document runs it through the fake's loop: a
    // test makes it fail by throwing here.
    virtual void recompute() { callLog() << name_ + ".recompute"; }
    // The loop the fake gives the document: it has no stations to run over.
    void runOverStations(const std::function<void(int32_t k)>&, bool) override {}
    void runRecomputation(const std::function<void()>& recomputation) override
    {
        recomputation();
        recompute();
    }
    DataLimits myDataLimits() const override
    {
        callLog() << name_ + ".myDataLimits";
        return limits;
    }
    void updateRMS() override { callLog() << name_ + ".updateRMS"; }
    // What the profiles read, from the model's set of the fake's kind (none before it starts).
    int32_t stationCount() const override { return model_ ? store().ubound() : 0; }
    double dcOffset() const override { return model_ ? store().DCOffset() : 0; }
    StationReading station(int32_t k) const override
    {
        if (kind_ == Stations::Gravity) {
            const Measurement& s = (*model_->document().gravityStations())(k);
            return StationReading{s.x, s.z, s.ObsAnomaly, s.ObsError, s.totalCalcAnomaly};
        }
        return stationIn(k, componentShown());
    }
    double stationX(int32_t k) const override { return store().x(k); }
    MagComponent componentShown() const override { return model_ ? store().shown().component : MagComponent::Total; }
    MagStationReading magStation(int32_t k) const override
    {
        const MagMeasurement& s = (*model_->document().magneticStations())(k);
        MagStationReading r;
        r.x = s.x;
        r.z = s.z;
        r.observed = s.ObsAnomaly ? *s.ObsAnomaly : r.observed;
        r.error = s.ObsError ? *s.ObsError : r.error;
        r.calculated = s.totalCalcAnomaly ? *s.totalCalcAnomaly : r.calculated;
        return r;
    }

    // ---- The stations the fake holds: its model's set of its kind, once it started. ----
    // The stations 1..n as given: a count that changes is told, as a window's is (in one
    // edit); the values are written as a window computing them writes them, untold.
    void setStations(const std::vector<StationReading>& given)
    {
        fill(*model_->document().gravityStations(), given, [](Measurement& s, const StationReading& r) {
            s.ObsAnomaly = r.observed;
            s.ObsError = r.error;
            s.totalCalcAnomaly = r.calculated;
        });
    }
    void setMagStations(const std::vector<MagStationReading>& given)
    {
        fill(*model_->document().magneticStations(), given, [](MagMeasurement& s, const MagStationReading& r) {
            s.ObsAnomaly = std::make_shared<myVector3d>(r.observed);
            s.ObsError = std::make_shared<myVector3d>(r.error);
            s.totalCalcAnomaly = std::make_shared<myVector3d>(r.calculated);
        });
    }
    void setOffset(double offset) { store().setDCOffset(offset); }
    // From now on the fake tells its set whether it shows it, as a data window does at every
    // show and hide, and the component it shows (told now).
    void tellWhatItShows(MagComponent component = MagComponent::Total)
    {
        component_ = component;
        if (!hook_)
            hook_ = std::make_unique<ShowHook>(*this);
        tellShown();
    }

    // What myDataLimits answers: no stations until a test gives some.
    DataLimits limits;

private:
    // Tells the fake's set what it shows at each show and hide of its widget.
    class ShowHook : public QObject {
    public:
        explicit ShowHook(FakeDataWindow& fake) : fake_(fake) { fake.widget_->installEventFilter(this); }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                fake_.tellShown();
            return false;
        }

    private:
        FakeDataWindow& fake_;
    };
    StationStore& store() const
    {
        ModelDocument& d = model_->document();
        return kind_ == Stations::Gravity ? static_cast<StationStore&>(*d.gravityStations()) : *d.magneticStations();
    }
    void tellShown()
    {
        if (model_)
            store().setShown({widget_->isVisible(), component_, false});
    }
    template <class Set, class Reading, class Write>
    void fill(Set& set, const std::vector<Reading>& given, Write write)
    {
        const auto n = static_cast<int32_t>(given.size());
        std::optional<ModelDocument::Edit> edit;
        if (set.ubound() != n)
            edit.emplace(model_->document());
        set.keep(n);
        while (set.ubound() < n)
            set.append();
        for (int32_t k = 1; k <= n; ++k) {
            const Reading& r = given[static_cast<std::size_t>(k - 1)];
            set.move(k, r.x, r.z);
            set.edit(k, [&](auto& s) { write(s, r); });
        }
    }

    QPointer<ModelTable> model_;
    MagComponent component_ = MagComponent::Total;
    QString name_;
    bool starts_;
    Stations kind_;
    std::unique_ptr<QWidget> widget_;
    std::unique_ptr<ShowHook> hook_; // goes before the widget it watches
    double distanceUnit_ = 0;
    double susceptibilityUnit_ = 0;
};

// A section window as the model window links it: it hears the model's document as the section
// window does and logs, once an edit is done, what the section window then shows, in that
// window's own words ("section.loadModelData" for its profiles reloaded, ...).
class FakeSection : public SectionWindowLink {
public:
    // withWindow: the fake has a top-level widget of its own, as a made section window has.
    explicit FakeSection(bool withWindow = false)
    {
        if (withWindow) {
            widget = std::make_unique<QWidget>();
            widget->setWindowTitle("section");
            widget->show();
        }
    }
    // Whether its profiles load; whether its canvas drops a polygon (a canvas that fails is
    // rebuilt from the bodies).
    bool loads = true;
    bool deletes = true;
    // The model window the maker gave it.
    ModelTable* madeFor = nullptr;
    std::unique_ptr<QWidget> widget;
    QWidget* window() const override { return widget.get(); }
    bool showModel() override
    {
        callLog() << "section.loadModelData";
        if (!loads)
            return false;
        callLog() << "section.updateBounds" << "section.updateSectionCanvas";
        return true;
    }
    void bodyAdded(int32_t i) override
    {
        callLog() << "section.addBody " + QString::number(i);
        clearSelection_ = true;
        refresh_ = true;
    }
    void bodyRemoved(int32_t i) override
    {
        callLog() << "section.deleteBody " + QString::number(i);
        rebuild_ = rebuild_ || !deletes;
    }
    // A changed polygon is redrawn; the section keeps its selection.
    void bodyChanged(int32_t) override { refresh_ = true; }
    void modelReplaced() override
    {
        bounds_ = true;
        clearSelection_ = true;
        rebuild_ = true;
        profiles_ = true;
    }
    void boundsChanged() override { bounds_ = true; }
    void unitsChanged() override { units_ = true; }
    void listening(const ModelDocument& document) override { shownUnits = document.units(); }
    // The section is drawn again once its profiles are reloaded.
    void viewChanged() override
    {
        profiles_ = true;
        viewShown_ = true;
    }
    void stationsChanged(Stations kind, StationChange what) override
    {
        if (what == StationChange::Everything)
            profiles_ = true;
        else if (what == StationChange::Calculated)
            profiles_ = profiles_ || !madeFor || madeFor->hasStationWindows(kind);
        else
            observed_.push_back(kind);
    }
    void editDone() override
    {
        if (std::exchange(units_, false))
            showUnits();
        if (std::exchange(clearSelection_, false))
            callLog() << "canvas.clearSelection";
        if (std::exchange(bounds_, false))
            callLog() << "section.updateBounds";
        bool rebuild = std::exchange(rebuild_, false);
        const bool refresh = std::exchange(refresh_, false);
        if (refresh && !rebuild)
            callLog() << "canvas.Refresh erase";
        for (const Stations kind : std::exchange(observed_, {}))
            callLog() << observedLog(kind);
        bool loaded = true;
        if (std::exchange(profiles_, false)) {
            callLog() << "section.loadModelData";
            loaded = loads;
            if (!loads)
                dialogs().message(nullptr, QStringLiteral("Error updating model to section"));
        }
        if (std::exchange(viewShown_, false) && loaded)
            rebuild = true;
        if (rebuild)
            callLog() << "section.updateSectionCanvas";
    }

    // The units it shows, as the model's when it was linked.
    DisplayUnits shownUnits;

private:
    // The observed profile of a kind reloaded, named by its data window's title (by the kind
    // when the fake does not know its model window).
    QString observedLog(Stations kind) const
    {
        const bool gravity = kind == Stations::Gravity;
        QString title = gravity ? QStringLiteral("gravity") : QStringLiteral("magnetic");
        WindowLink* w = !madeFor ? nullptr
            : gravity          ? static_cast<WindowLink*>(madeFor->gravityWindow())
                               : static_cast<WindowLink*>(madeFor->magneticWindow());
        if (w && w->window())
            title = w->window()->windowTitle();
        return QStringLiteral("section.loadObservations ") + (gravity ? "gravity " : "magnetic ") + title;
    }
    // As the section window shows new units.
    void showUnits()
    {
        if (heardDocuments().empty())
            return;
        const DisplayUnits units = heardDocuments().front()->units();
        const DisplayUnits shown = shownUnits;
        shownUnits = units;
        if (units.distanceUnit != shown.distanceUnit) {
            profiles_ = false;
            bounds_ = false;
            callLog() << "section.updateBounds" << "section.loadModelData";
            if (loads)
                callLog() << "section.updateSectionCanvas";
            else
                dialogs().message(nullptr, QStringLiteral("Error updating model to section"));
            for (const Stations kind : {Stations::Gravity, Stations::Magnetic})
                if (!madeFor || (kind == Stations::Gravity ? madeFor->gravityWindow() != nullptr
                                                           : madeFor->magneticWindow() != nullptr))
                    callLog() << observedLog(kind);
            observed_.clear();
        } else if (units.susceptibilityUnit != shown.susceptibilityUnit) {
            profiles_ = false;
            callLog() << "section.loadModelData" << "section.updateSectionCanvas";
        }
    }
    bool units_ = false;
    bool clearSelection_ = false;
    bool bounds_ = false;
    bool rebuild_ = false;
    bool refresh_ = false;
    bool profiles_ = false;
    bool viewShown_ = false;
    std::vector<Stations> observed_;
};

// Installs fakes for every neighbour of the model window; the data windows
// are made on request and kept here.
class FakeNeighbours {
public:
    FakeNeighbours()
    {
        callLog().clear();
        neighbours().newDataWindow = [this] {
            gravity = std::make_unique<FakeDataWindow>("gravity");
            return gravity.get();
        };
        neighbours().newMagWindow = [this] {
            magnetic = std::make_unique<FakeDataWindow>("magnetic");
            return magnetic.get();
        };
        neighbours().newSectionWindow = [this](ModelTable& model) {
            section = std::make_unique<FakeSection>(true);
            section->madeFor = &model;
            section->loads = sectionLoads;
            return section.get();
        };
    }
    ~FakeNeighbours() { neighbours() = ModelTableNeighbours{}; }

    std::unique_ptr<FakeDataWindow> gravity;
    std::unique_ptr<FakeDataWindow> magnetic;
    std::unique_ptr<FakeSection> section;
    // Whether a section window made here loads the model.
    bool sectionLoads = true;
};

} // namespace veltrano::testing
