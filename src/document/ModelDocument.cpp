#include "document/ModelDocument.h"

#include "document/KeptDocument.h"
#include "document/StationSet.h"

#include "model/PolygonThing.h"
#include "model/Station.h"
#include "model/ThreadPool.h"
#include "model/Vector3d.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>

namespace veltrano {

ModelDocument::ModelDocument()
    : gravity_(std::make_shared<StationSet<Measurement>>(this))
    , magnetic_(std::make_shared<StationSet<MagMeasurement>>(this))
{
}

ModelDocument::~ModelDocument()
{
    while (!listeners_.empty())
        removeListener(listeners_.back());
    // A data window that outlives the model keeps its stations, without a model.
    gravity_->document_ = nullptr;
    magnetic_->document_ = nullptr;
}

ModelDocument::Edit::Edit(ModelDocument& document)
    : document_(document)
{
    ++document_.editDepth_;
}

ModelDocument::Edit::~Edit()
{
    if (!done_)
        document_.endEdit();
}

void ModelDocument::Edit::done()
{
    if (done_)
        return;
    done_ = true;
    document_.endEdit(true);
}

ModelDocument::Read::Read(ModelDocument& document)
    : document_(document)
{
    ++document_.recomputationHeld_;
    ++document_.reads_;
}

ModelDocument::Read::~Read()
{
    if (reading_)
        --document_.recomputationHeld_;
    // Bodies held aside and not taken (the read failed or was cancelled) go.
    if (--document_.reads_ == 0)
        document_.readBodies_.reset();
}

void ModelDocument::Read::done()
{
    if (!reading_)
        return;
    reading_ = false;
    --document_.recomputationHeld_;
    ModelDocument& d = document_;
    if (!d.readBodies_) {
        d.takeNewModelAtStations();
        return;
    }
    // The stations compute the bodies read while the views still show the model as it was;
    // a Cancel among their pieces leaves both the model and the views untouched.
    {
        struct Taking {
            ModelDocument& d;
            explicit Taking(ModelDocument& document) : d(document) { take(true); }
            ~Taking() { take(false); }
            void take(bool taking)
            {
                d.stationsTakeRead_ = taking;
                for (StationStore* s : {static_cast<StationStore*>(d.gravity_.get()), static_cast<StationStore*>(d.magnetic_.get())})
                    if (s)
                        taking ? s->holdShownTotals() : s->releaseShownTotals();
            }
        } taking(d);
        // Held, the stations' failures show nothing: where there is one, the bodies that cannot
        // be computed are left out and the stations take the others (a failure of theirs
        // together, a total beyond the range of a double, reported as ever).
        std::optional<FailedCalculation> failed;
        {
            RecalculationPass held(RecalculationPass::Failures::Held);
            try {
                d.takeNewModelAtStations();
            } catch (const CalculationFailure&) {
                RecalculationPass::failureToReport();
            }
            failed = held.heldFailure();
        }
        if (failed) {
            refused_ = d.readBodiesNotComputed();
            for (auto i = refused_.rbegin(); i != refused_.rend(); ++i)
                d.readBodies_->remove(*i);
            d.takeNewModelAtStations();
        }
    }
    const Edit edit(d);
    d.bodies_ = std::move(*d.readBodies_);
    d.readBodies_.reset();
    d.edited();
    d.tell([](DocumentListener& l) { l.modelReplaced(); });
}

// Each listener in the order it came; one that a listener removes is not told after it goes.
template <typename Tell>
void ModelDocument::tellEach(Tell tell)
{
    const std::vector<DocumentListener*> listeners = listeners_;
    for (DocumentListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            tell(*listener);
}

template <typename Tell>
void ModelDocument::tell(Tell tell)
{
    const Edit edit(*this);
    tellEach(tell);
}

void ModelDocument::endEdit(bool letFailuresOut)
{
    std::exception_ptr failure;
    if (editDepth_ == 1)
        failure = tellGatheredStationChanges();
    if (--editDepth_ == 0) {
        tellEach([](DocumentListener& l) { l.editDone(); });
        // Also while a failure leaves the edit: each runs, the first failure kept for the caller.
        for (const std::function<void()>& then : std::exchange(afterEdit_, {})) {
            try {
                then();
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    if (failure && letFailuresOut)
        std::rethrow_exception(failure);
}

void ModelDocument::afterEdit(std::function<void()> then)
{
    if (editDepth_ == 0)
        then();
    else
        afterEdit_.push_back(std::move(then));
}

namespace {

constexpr unsigned stationChangeBit(StationChange what)
{
    return 1u << static_cast<unsigned>(what);
}

} // namespace

std::exception_ptr ModelDocument::tellGatheredStationChanges()
{
    std::exception_ptr failure;
    bool marksStale = false;
    // What a listener changes as it hears them is told in turn.
    for (;;) {
        const int which = gatheredStations_[0] ? 0 : gatheredStations_[1] ? 1 : -1;
        if (which < 0)
            break;
        unsigned gathered = std::exchange(gatheredStations_[which], 0u);
        const bool everything = (gathered & stationChangeBit(StationChange::Everything)) != 0;
        marksStale = marksStale || everything;
        // Everything holds the calculated values.
        if (everything)
            gathered &= ~stationChangeBit(StationChange::Calculated);
        const Stations kind = which == 0 ? Stations::Gravity : Stations::Magnetic;
        for (const StationChange what : {StationChange::Observed, StationChange::Calculated, StationChange::Everything}) {
            if ((gathered & stationChangeBit(what)) == 0)
                continue;
            // Told as an edit ends, also while a failure leaves it: every view is told.
            try {
                tellEach([kind, what](DocumentListener& l) { l.stationsChanged(kind, what); });
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    // Stations came, went or moved: every body's overhead mark is set again as the bodies'
    // own recomputations set it (from the stations of both kinds at once), through the loop of
    // each kind that has a window, the gravity stations' first; with no window left to mark
    // them, no body stays marked.
    if (marksStale) {
        try {
            for (int32_t i = 1; i <= bodies_.ubound(); ++i)
                if (bodies_(i) && bodies_(i)->overhead)
                    setOverhead(i, false);
            for (const Stations kind : {Stations::Gravity, Stations::Magnetic})
                markOverheadsAt(kind);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    return failure;
}

template <typename Tell>
void ModelDocument::tellStations(Stations which, Tell tell)
{
    const Edit edit(*this);
    for (const Stations kind : {Stations::Gravity, Stations::Magnetic})
        if (which == Stations::Both || which == kind)
            tell(kind);
}

template <typename Recompute>
void ModelDocument::recomputeAt(Stations kind, Recompute recompute)
{
    StationLoop* loop = stationLoop(kind);
    if (!loop)
        return;
    StationStore& set = kind == Stations::Magnetic ? static_cast<StationStore&>(*magnetic_) : *gravity_;
    loop->runRecomputation([&] { recompute(set, *loop); });
}

void ModelDocument::markOverheadsAt(Stations kind)
{
    recomputeAt(kind, [this, kind](StationStore&, StationLoop&) { markEveryOverhead(kind); });
}

const StationStore& ModelDocument::stationsOf(Stations kind) const
{
    return kind == Stations::Magnetic ? static_cast<const StationStore&>(*magnetic_) : *gravity_;
}

void ModelDocument::markOverhead(int32_t i, Stations marking)
{
    // Each kind's test alone would wipe the other's mark as it computes the body after it: a
    // body over a gravity station stays marked when the magnetic stations compute it.
    bool over = false;
    for (const Stations kind : {Stations::Gravity, Stations::Magnetic})
        over = over || ((kind == marking || stationLoop(kind)) && stationsOf(kind).underBody(i));
    setOverhead(i, over);
}

void ModelDocument::markEveryOverhead(Stations marking)
{
    const BodyList& bodies = stationBodies();
    for (int32_t i = 1; i <= bodies.ubound(); ++i)
        if (bodies(i))
            markOverhead(i, marking);
}

void ModelDocument::recomputeBody(int32_t i, Stations which)
{
    // The gravity stations walk the body's edges and keep the magnetic stations' sums, which
    // the magnetic stations take where they stand at the same places.
    const bool share = which == Stations::Both && stationsStandAlike();
    if (which == Stations::Both && !share)
        sharedWalk_.clear(); // the surveys stand apart: nothing kept for them
    if (share) {
        gravity_->shareWalk({&sharedWalk_, i, true, &StationTraits<MagMeasurement>::walk});
        magnetic_->shareWalk({&sharedWalk_, i, false});
    }
    struct Unshare {
        ModelDocument& document;
        bool shared;
        ~Unshare()
        {
            if (!shared)
                return;
            document.gravity_->shareWalk({});
            document.magnetic_->shareWalk({});
            document.sharedWalk_.disarm();
        }
    } unshare{*this, share};
    tellStations(which, [this, i](Stations kind) {
        recomputeAt(kind, [i](StationStore& set, StationLoop& loop) {
            set.announce(StationChange::Calculated);
            set.recalculateBody(i, loop);
        });
    });
}

bool ModelDocument::stationsStandAlike() const
{
    const auto sameBits = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    // Element 0 is no station's.
    const auto& g = gravity_->stations().storage();
    const auto& m = magnetic_->stations().storage();
    if (g.size() < 2 || m.size() != g.size())
        return false;
    for (std::size_t k = 1; k < g.size(); ++k)
        if (!sameBits(g[k].x, m[k].x) || !sameBits(g[k].z, m[k].z))
            return false;
    return true;
}

void ModelDocument::recomputeWithout(int32_t i)
{
    tellStations(Stations::Both, [this, i](Stations kind) {
        recomputeAt(kind, [i](StationStore& set, StationLoop& loop) { set.removeBody(i, loop); });
    });
}

void ModelDocument::takeEveryBodyAtStations(Stations which)
{
    tellStations(which, [this](Stations kind) {
        recomputeAt(kind, [kind](StationStore& set, StationLoop& loop) {
            if (kind == Stations::Gravity) {
                set.recalculateAll(loop);
                set.markEveryOverhead();
            } else {
                // The magnetic stations mark the bodies over them where a new model asks it.
                const RecalculationPass pass;
                set.recalculateAll(loop);
            }
        });
    });
}

std::vector<int32_t> ModelDocument::readBodiesNotComputed() const
{
    std::vector<int32_t> refused;
    if (!readBodies_)
        return refused;
    const BodyList& bodies = *readBodies_;
    const MagneticSettings field = magneticSettings();
    for (int32_t i = 1; i <= bodies.ubound(); ++i) {
        if (!bodies(i))
            continue;
        body& b = *bodies(i);
        // Settled once, then only read at the stations, as their loops do; a polygon that
        // cannot be settled fails at every station.
        bool settled = true;
        try {
            b.drawPolarity();
        } catch (...) {
            settled = false;
        }
        std::atomic<bool> fails{false};
        for (const Stations kind : {Stations::Gravity, Stations::Magnetic}) {
            if (!stationLoop(kind) || fails)
                continue;
            const StationStore& set = stationsOf(kind);
            parallelFor(1, set.ubound() + 1, [&](int32_t k) {
                if (fails.load(std::memory_order_relaxed) || !set.hasPosition(k))
                    return;
                const double x = set.x(k);
                const double z = set.z(k);
                // A station on a corner of a magnetised body has no value there, which is no
                // fault of the body's: the body is taken, the station shows nothing.
                const bool finite = settled
                    && (kind == Stations::Gravity ? std::isfinite(b.settledGravity(x, z))
                                                  : isFinite(b.settledMag(x, z, field))
                                || b.magHasNoValueAt(x, z, field));
                if (!finite)
                    fails.store(true, std::memory_order_relaxed);
            });
        }
        if (fails)
            refused.push_back(i);
    }
    return refused;
}

void ModelDocument::takeNewModelAtStations()
{
    tellStations(Stations::Magnetic, [this](Stations kind) { markOverheadsAt(kind); });
    takeEveryBodyAtStations();
}

void ModelDocument::setStationLoop(Stations kind, StationLoop* loop)
{
    loops_[kind == Stations::Magnetic ? 1 : 0] = loop;
}

void ModelDocument::dropStationLoop(const StationLoop* loop)
{
    for (StationLoop*& given : loops_)
        if (given == loop)
            given = nullptr;
}

void ModelDocument::stationsChanged(Stations kind, StationChange what)
{
    const Edit edit(*this);
    gatheredStations_[kind == Stations::Magnetic ? 1 : 0] |= stationChangeBit(what);
}

void ModelDocument::stationsSavedStateChanged(Stations kind)
{
    tell([kind](DocumentListener& l) { l.stationsSavedStateChanged(kind); });
}

namespace {

// Identities are counted over every document, so that a body moved from one to another keeps
// a unique one.
std::atomic<BodyId> lastBodyId{0};

BodyId newBodyId()
{
    return ++lastBodyId;
}

} // namespace

BodyId ModelDocument::bodyId(int32_t i) const
{
    return i >= 1 && i <= bodies_.ubound() && bodies_[i] ? bodies_[i]->id : 0;
}

int32_t ModelDocument::indexOf(BodyId id) const
{
    if (id == 0)
        return 0;
    // The bodies stand in the order their identities were given, as a rule: searched halving
    // first, then one by one.
    const auto idOf = [this](int32_t i) { return bodyId(i); };
    int32_t low = 1;
    int32_t high = bodies_.ubound();
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const BodyId at = idOf(middle);
        if (at == id)
            return middle;
        if (at < id)
            low = middle + 1;
        else
            high = middle - 1;
    }
    for (int32_t i = 1; i <= bodies_.ubound(); ++i)
        if (idOf(i) == id)
            return i;
    return 0;
}

void ModelDocument::addBody(BodyRef b)
{
    const Edit edit(*this);
    if (b)
        b->id = newBodyId();
    bodies_.append(std::move(b));
    const int32_t i = bodies_.ubound();
    edited();
    tell([i](DocumentListener& l) { l.bodyAdded(i); });
    recomputeBody(i, Stations::Both);
}

void ModelDocument::removeBody(int32_t i)
{
    const Edit edit(*this);
    const bool wasShown = indexOf(shownBody_) == i;
    bodies_.remove(i);
    edited();
    tell([i](DocumentListener& l) { l.bodyRemoved(i); });
    // The body shown gone, the one that takes its place is shown, or the one before it where it
    // was the last (none where no body is left), before the stations compute the model without
    // it: while they do, and may be cancelled, the windows show a body of the model.
    if (wasShown) {
        const int32_t next = std::min(i, bodies_.ubound());
        showBody(next >= 1 ? bodyId(next) : 0);
    }
    recomputeWithout(i);
}

void ModelDocument::replaceBodies(BodyList bodies)
{
    const Edit edit(*this);
    std::unordered_set<BodyId> given;
    for (const BodyRef& b : bodies)
        if (b && (b->id == 0 || !given.insert(b->id).second))
            b->id = newBodyId();
    if (reads_ > 0) {
        // Held aside until the read is done: the stations compute them first.
        readBodies_ = std::make_unique<BodyList>(std::move(bodies));
        return;
    }
    bodies_ = std::move(bodies);
    edited();
    tell([](DocumentListener& l) { l.modelReplaced(); });
    if (recomputationHeld_ == 0)
        takeNewModelAtStations();
}

void ModelDocument::setBodyValue(int32_t i, BodyValue which, double value)
{
    body& b = *bodies_(i);
    double& stored = which == BodyValue::Density   ? b.density
        : which == BodyValue::Susceptibility       ? b.susceptibility
        : which == BodyValue::Remanence            ? b.remanence
        : which == BodyValue::RemDec               ? b.remDec
                                                   : b.remInc;
    const Edit edit(*this);
    const bool same = value == stored;
    if (!same)
        edited();
    stored = value;
    tell([i](DocumentListener& l) { l.bodyChanged(i); });
    if (!same)
        recomputeBody(i, which == BodyValue::Density ? Stations::Gravity : Stations::Magnetic);
}

void ModelDocument::setLabel(int32_t i, const std::string& label)
{
    std::string& stored = bodies_(i)->myShape->label;
    if (label != stored)
        edited();
    stored = label;
    tell([i](DocumentListener& l) { l.bodyChanged(i); });
}

void ModelDocument::setColor(int32_t i, const Color& color)
{
    Color& stored = bodies_(i)->myShape->myColor;
    if (!(color == stored))
        edited();
    stored = color;
    tell([i](DocumentListener& l) { l.bodyChanged(i); });
}

void ModelDocument::setVertex(int32_t i, int32_t k, double x, double y)
{
    PolygonThing& shape = *bodies_(i)->myShape;
    const bool same = x == shape.x_raw(k) && y == shape.y_raw(k);
    shape.x_raw(k) = x;
    shape.y_raw(k) = y;
    if (same)
        return;
    shape.rebuildFromRaw();
    reshaped(i);
}

bool ModelDocument::insertVertex(int32_t i, int32_t k)
{
    if (!bodies_(i)->insertPoint(k))
        return false;
    reshaped(i);
    return true;
}

bool ModelDocument::deleteVertex(int32_t i, int32_t k)
{
    if (!bodies_(i)->myShape->deletePoint(k))
        return false;
    reshaped(i);
    return true;
}

void ModelDocument::placeShape(int32_t i, OneBased<double>&& x, OneBased<double>&& y)
{
    const BodyRef& b = bodies_(i);
    if (moved_ != b) {
        moved_ = b;
        movedFrom_ = {b->myShape->x_raw, b->myShape->y_raw};
    }
    b->myShape->placeRaw(std::move(x), std::move(y));
}

void ModelDocument::shapeEdited(int32_t i)
{
    reshaped(i);
}

const std::pair<OneBased<double>, OneBased<double>>* ModelDocument::movedFrom(int32_t i) const
{
    return i >= 1 && i <= bodies_.ubound() && moved_ && bodies_(i) == moved_ ? &movedFrom_ : nullptr;
}

void ModelDocument::reshaped(int32_t i)
{
    // A move under way is done.
    moved_.reset();
    const Edit edit(*this);
    edited();
    tell([i](DocumentListener& l) { l.bodyChanged(i); });
    recomputeBody(i, Stations::Both);
}

void ModelDocument::setOverhead(int32_t i, bool overhead)
{
    if (stationsTakeRead_) {
        (*readBodies_)(i)->overhead = overhead;
        return;
    }
    // Told even when it stands as it was: a view that shows it rows anew shows it again.
    bodies_(i)->overhead = overhead;
    tell([i](DocumentListener& l) { l.overheadChanged(i); });
}

// Stored as given, so that a zero keeps the sign it was given; told only when it compares different.
template <typename Value>
void ModelDocument::store(Value& stored, const Value& value, void (DocumentListener::*told)())
{
    const bool same = value == stored;
    stored = value;
    if (!same && told)
        tell([told](DocumentListener& l) { (l.*told)(); });
}

template <typename Value>
void ModelDocument::storeMagnetic(Value& stored, const Value& value, void (DocumentListener::*told)())
{
    if (value == stored) {
        store(stored, value, told);
        return;
    }
    const Edit edit(*this);
    const MagneticSettings before = magneticSettings();
    store(stored, value, told);
    if (recomputationHeld_ == 0 && !(magneticSettings() == before))
        takeEveryBodyAtStations(Stations::Magnetic);
}

void ModelDocument::setEdges(const SectionEdges& edges)
{
    store(edges_, edges, &DocumentListener::boundsChanged);
}

void ModelDocument::setEdge(double SectionEdges::*edge, double metres)
{
    SectionEdges edges = edges_;
    edges.*edge = metres;
    setEdges(edges);
}

void ModelDocument::setUnit(double DisplayUnits::*unit, double value)
{
    DisplayUnits units = units_;
    units.*unit = value;
    setUnits(units);
}

void ModelDocument::setDistanceUnit(double metres)
{
    for (const BodyRef& b : bodies_)
        if (b && b->myShape)
            b->myShape->rescale_raw(metres);
    setUnit(&DisplayUnits::distanceUnit, metres);
}

void ModelDocument::setViewMark(bool ViewMarks::*mark, bool on)
{
    ViewMarks view = view_;
    view.*mark = on;
    setView(view);
}

void ModelDocument::setUnits(const DisplayUnits& units)
{
    store(units_, units, &DocumentListener::unitsChanged);
}

void ModelDocument::setView(const ViewMarks& view)
{
    storeMagnetic(view_, view, &DocumentListener::viewChanged);
}

void ModelDocument::setField(const AmbientField& field)
{
    // The views show the field through the magnetic stations computed in it; the model
    // window's entries show what the user entered.
    storeMagnetic(field_, field, nullptr);
}

void ModelDocument::setLatitude(double degrees)
{
    AmbientField field = field_;
    field.latitude = degrees;
    setField(field);
}

void ModelDocument::enterField(const AmbientField& field)
{
    if (!(field == field_))
        edited();
    setField(field);
}

MagneticSettings ModelDocument::magneticSettings() const
{
    MagneticSettings s;
    s.inclination = field_.MagInclination;
    s.declination = field_.MagDeclination;
    s.intensity = field_.MagIntensity;
    s.azimuth = field_.ProfileAzimuth;
    s.induced = view_.useInduced;
    s.remanent = view_.useRemanent;
    return s;
}

void ModelDocument::showBody(BodyId id)
{
    shownBody_ = id;
    // What a window shows of the model, not the model: no edit, told at once.
    tellEach([](DocumentListener& l) { l.shownBodyChanged(); });
}

int32_t ModelDocument::takeBodyNumber()
{
    return ++lastAddedBody_;
}

void ModelDocument::setLastAddedBody(int32_t n)
{
    lastAddedBody_ = n;
}

void ModelDocument::markSaved()
{
    restoreSavedState(false);
}

void ModelDocument::restoreSavedState(bool changed)
{
    changed_ = changed;
    tell([](DocumentListener& l) { l.savedStateChanged(); });
}

std::shared_ptr<KeptDocument> ModelDocument::keptFor(uint64_t operation, bool& made)
{
    made = false;
    if (operation == 0)
        return changeKept_.lock();
    std::shared_ptr<KeptDocument> kept = operation == keptOperation_ ? kept_.lock() : nullptr;
    if (!kept) {
        kept = std::make_shared<KeptDocument>(*this, operation);
        keptOperation_ = operation;
        kept_ = kept;
        made = true;
    }
    return kept;
}

std::shared_ptr<KeptDocument> ModelDocument::keepChange()
{
    // Numbered apart from the user's operations, whose numbers count up from 1.
    auto kept = std::make_shared<KeptDocument>(*this, (uint64_t{1} << 63) | ++changes_, true);
    changeKept_ = kept;
    return kept;
}

std::shared_ptr<KeptDocument> ModelDocument::keepNewBody()
{
    std::shared_ptr<KeptDocument> kept = keepChange();
    kept->keepBodyCount();
    return kept;
}

std::shared_ptr<KeptDocument> ModelDocument::keepApart()
{
    return std::make_shared<KeptDocument>(*this, (uint64_t{1} << 63) | ++changes_, true);
}

void ModelDocument::dropBodiesAfter(int32_t count)
{
    const Edit edit(*this);
    while (bodies_.ubound() > count) {
        const int32_t i = bodies_.ubound();
        bodies_.remove(i);
        edited();
        tell([i](DocumentListener& l) { l.bodyRemoved(i); });
    }
}

void ModelDocument::putBackBody(int32_t i, const body& values, OneBased<double> x, OneBased<double> y)
{
    const BodyRef& b = bodies_(i);
    b->density = values.density;
    b->susceptibility = values.susceptibility;
    b->remanence = values.remanence;
    b->remDec = values.remDec;
    b->remInc = values.remInc;
    b->myShape->placeRaw(std::move(x), std::move(y));
    if (moved_ == b)
        moved_.reset();
    tell([i](DocumentListener& l) { l.bodyChanged(i); });
}

void ModelDocument::addListener(DocumentListener* listener)
{
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        return;
    listeners_.push_back(listener);
    listener->documents_.push_back(this);
    listener->listening(*this);
}

void ModelDocument::removeListener(DocumentListener* listener)
{
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        return;
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    // A view that gave its loop over the stations takes it back as it stops listening.
    if (const auto* loop = dynamic_cast<const StationLoop*>(listener))
        dropStationLoop(loop);
    std::vector<ModelDocument*>& heard = listener->documents_;
    heard.erase(std::remove(heard.begin(), heard.end(), this), heard.end());
}

} // namespace veltrano
