// One open model: its bodies, the section's bounds, the units, the ambient field and the
// View marks. Windows read it through const access, change it through its operations, and
// hear each change as a DocumentListener. It knows no window.
#pragma once

#include "document/DocumentListener.h"
#include "document/ModelState.h"

#include "model/Body.h"
#include "model/MagneticSettings.h"
#include "model/SharedWalk.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace veltrano {

class KeptDocument;
class Measurement;
class MagMeasurement;
class StationLoop;
class StationStore;
template <class Station>
class StationSet;

class ModelDocument {
public:
    ModelDocument();
    ~ModelDocument();
    ModelDocument(const ModelDocument&) = delete;
    ModelDocument& operator=(const ModelDocument&) = delete;

    // One user's operation: the views are told editDone once, when the outermost edit ends.
    // A change made outside an edit is an edit by itself.
    class Edit {
    public:
        explicit Edit(ModelDocument& document);
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;
        // Ends the edit now: a failure of a view told of the stations' changes is thrown
        // here, once every view was told (an edit ended by its destructor lets none out).
        void done();

    private:
        ModelDocument& document_;
        bool done_ = false;
    };

    // A model read anew, as one scope: the bounds and the field read are stored as they come,
    // the stations computing none of it; the bodies read (replaceBodies) are held aside, no
    // view told. Once the read is done (done()) the stations take the new model, computing
    // the bodies held aside (the bodies over the stations marked first, then both
    // kinds take every body, the gravity stations first), and only then do the bodies become
    // the model's and the views hear it (modelReplaced): until the stations are done, which
    // may run long and be cancelled, every view shows the model as it was. A read left
    // without done() (it failed, or is cancelled part way) drops the bodies it held, the
    // stations computing nothing more of it. A body read whose anomaly the stations cannot
    // compute (not finite at one of them, as a vertex typed there is refused) does not come in:
    // done() leaves it out, the stations computing the others, and refused() names it.
    class Read {
    public:
        explicit Read(ModelDocument& document);
        ~Read();
        Read(const Read&) = delete;
        Read& operator=(const Read&) = delete;
        void done();
        // The bodies done() left out, by their places among the bodies read (1 the first),
        // in order.
        const std::vector<int32_t>& refused() const { return refused_; }

    private:
        ModelDocument& document_;
        bool reading_ = true;
        std::vector<int32_t> refused_;
    };

    // Element 0 holds nothing; body i is element i.
    const BodyList& bodies() const { return bodies_; }
    // The bodies the stations compute: the model's, or while a read is done (Read::done) the
    // bodies it holds aside.
    const BodyList& stationBodies() const { return stationsTakeRead_ ? *readBodies_ : bodies_; }
    // Body i's identity (0 when i names no body): a view keeps what it holds of a body by it,
    // and finds the body's index again with indexOf, however the bodies before it came or went.
    // A body added or read gets a new one; a body put back keeps its own.
    BodyId bodyId(int32_t i) const;
    // The index of the body with identity `id`; 0 when none has it (any more).
    int32_t indexOf(BodyId id) const;
    const SectionEdges& edges() const { return edges_; }
    const DisplayUnits& units() const { return units_; }
    const ViewMarks& view() const { return view_; }
    const AmbientField& field() const { return field_; }
    // What the magnetic stations are computed with: the field, the azimuth and the View marks.
    MagneticSettings magneticSettings() const;
    // The body whose vertices the model window lists, as the user picked it (a row of the
    // bodies list, a polygon on the section) or an edit showed it (a body added): its identity,
    // 0 for none.
    BodyId shownBody() const { return shownBody_; }
    // Counter that names the bodies made by Add Body and on the section.
    int32_t lastAddedBody() const { return lastAddedBody_; }
    // Modified since last saved or read: every operation that changes what the model file
    // holds marks it (a body added, removed or replaced, a body's values, label, colour or
    // vertices, a move done, the field entered), without telling it: a view shows the mark
    // when the edit is done (editDone). The bounds, the units, the View marks, the field as it
    // is derived or read, and a move under way leave it as it is.
    bool changed() const { return changed_; }
    // The gravity and the magnetic stations (each changed through its own operations; the
    // data window of its kind holds it while it shows it, and keeps it should it outlive
    // the document, which then leaves it without a model).
    const std::shared_ptr<StationSet<Measurement>>& gravityStations() const { return gravity_; }
    const std::shared_ptr<StationSet<MagMeasurement>>& magneticStations() const { return magnetic_; }
    template <class Station>
    const std::shared_ptr<StationSet<Station>>& stationsOf() const;
    // The loop over the stations of one kind, as the window that shows them runs it: given
    // once, when the window is linked, and taken back (null) when it goes. Without one the
    // stations of that kind are not recomputed.
    void setStationLoop(Stations kind, StationLoop* loop);
    // The loop given for `kind`; null while none is.
    StationLoop* stationLoop(Stations kind) const { return loops_[kind == Stations::Magnetic ? 1 : 0]; }
    // The bodies held aside by a read (by their places among them) whose gravity or magnetic
    // anomaly is not finite at a station of a kind whose window computes them: what the
    // stations would fail at (on every core).
    std::vector<int32_t> readBodiesNotComputed() const;
    // Takes `loop` back wherever it was given.
    void dropStationLoop(const StationLoop* loop);

    // ---- Operations: each changes the model and tells every listener once (and marks it
    // changed where the model file holds what it changes, see changed()). Those that change
    // what the stations compute have them compute it anew (a body's values, vertices or
    // polygon, a body added or removed, the bodies replaced, the field or the View marks where
    // magneticSettings() changes): a failure there is reported once by the stations' window,
    // or held by a pass of the caller's that puts the change back. While a model is read (Read)
    // or a kept document is put back (KeptDocument), the bodies, the field and the View marks
    // are stored without the stations computing them. ----
    // Body values as the lists and the model file give them.
    enum class BodyValue { Density, Susceptibility, Remanence, RemDec, RemInc };
    // A body built whole (polygon, label, values) becomes the last one.
    void addBody(BodyRef b);
    // The bodies after body i move down one. Where body i was shown (shownBody), the body that
    // takes its place is shown, or the body before it where it was the last.
    void removeBody(int32_t i);
    // Every body replaced at once (a model read, a change put back): the stations take the new
    // model as a read does when it is done (see Read; within a read the bodies are held aside
    // until then). A body put back keeps its identity, one without (or with one another body in
    // the list has) gets a new one.
    void replaceBodies(BodyList bodies);
    // The density is what the gravity stations compute with, the other values what the
    // magnetic ones do: those compute the body anew when the value compares different.
    void setBodyValue(int32_t i, BodyValue which, double value);
    void setLabel(int32_t i, const std::string& label);
    // Body i's fill.
    void setColor(int32_t i, const Color& color);
    // Vertex k of body i to (x, y) in model units, stored as given (a zero keeps its sign); the
    // screen figure follows and it is told only when the vertex compares different.
    void setVertex(int32_t i, int32_t k, double x, double y);
    // A vertex halfway along the side from vertex k to the next, or vertex k taken out (a
    // polygon keeps three); false, and nothing told, when the polygon refuses it.
    bool insertVertex(int32_t i, int32_t k);
    bool deleteVertex(int32_t i, int32_t k);
    // Body i's polygon placed at these vertices, in model units (its screen figure follows),
    // while it is moved where it is drawn: a move under way, neither told nor computed at the
    // stations until it is done. Its first placement keeps the outline the move started from.
    void placeShape(int32_t i, OneBased<double>&& x, OneBased<double>&& y);
    // Body i's polygon was moved or reshaped where it is drawn: the move is done, and both
    // kinds of stations compute the body where it now stands.
    void shapeEdited(int32_t i);
    // The outline body i had before the move under way began (x, then y, in model units);
    // null when no move of it is under way.
    const std::pair<OneBased<double>, OneBased<double>>* movedFrom(int32_t i) const;
    // Whether body i stands over a station, as a station set found it; told every time (of
    // the bodies a read holds aside, while the stations compute them, stored untold: the views
    // show the marks as the bodies become the model's).
    void setOverhead(int32_t i, bool overhead);
    // Body i (or each body) marked as standing over a station, as the stations of `marking`
    // compute it: while a station of either kind lies under it, those of `marking` and those of
    // the other kind while a window computes them (it gave its loop); the two kinds' tests
    // taken together, whichever computed the body last.
    void markOverhead(int32_t i, Stations marking);
    void markEveryOverhead(Stations marking);
    void setEdges(const SectionEdges& edges);
    // One bound, unit or View mark changed, the others kept.
    void setEdge(double SectionEdges::*edge, double metres);
    void setUnit(double DisplayUnits::*unit, double value);
    // A switch of the distance unit (1 or 1000 metres): every body's vertices, held in the
    // display unit, are given in the new one, then the unit is stored and told.
    void setDistanceUnit(double metres);
    // The View marks: the Induced and Remanent marks are what the magnetic stations compute
    // with, and every body is computed anew at them when those change.
    void setViewMark(bool ViewMarks::*mark, bool on);
    void setUnits(const DisplayUnits& units);
    void setView(const ViewMarks& view);
    // The field as it is derived, read or put back: every body is computed anew at the magnetic
    // stations when what they compute with (magneticSettings()) changes. No listener is told of
    // the field itself: the views show it through the stations computed in it.
    void setField(const AmbientField& field);
    void setLatitude(double degrees);
    // The field as the user entered it: stored and computed as setField, the model
    // marked changed when it differs.
    void enterField(const AmbientField& field);
    // The body with identity `id` (0: none) is the one whose vertices the model window lists:
    // stored and told every time (shownBodyChanged), at once and as no edit: it changes
    // nothing of the model (no editDone follows it).
    void showBody(BodyId id);
    // The next body's number, counted.
    int32_t takeBodyNumber();
    void setLastAddedBody(int32_t n);
    // Saved or read: the model as its file holds it.
    void markSaved();
    // The saved mark as it was kept before an operation that is put back (a cancelled one, a
    // quit another window refused): told as markSaved.
    void restoreSavedState(bool changed);
    // What the running user's operation numbered `operation` keeps for Cancel, made at its
    // first call for it (`made` then set, for the caller to have Cancel put it back: it holds
    // it while the operation runs); for 0, outside an operation, what the running change
    // keeps (keepChange), or null.
    std::shared_ptr<KeptDocument> keptFor(uint64_t operation, bool& made);
    // What a change that may be refused keeps, outside a user's operation: made here, and
    // given by keptFor(0) while the caller holds it.
    std::shared_ptr<KeptDocument> keepChange();
    // What a new body changes, kept as one change (keepChange) before its number is taken
    // (takeBodyNumber): the bodies' count, the body counter and the saved mark. Put back, the
    // body goes again, or never comes, and the next new body takes the same number.
    std::shared_ptr<KeptDocument> keepNewBody();
    // What the caller alone puts back (a saved mark, say), kept apart from the running change
    // and operation: nothing they keep meanwhile goes into it, nor it into theirs.
    std::shared_ptr<KeptDocument> keepApart();
    // Bodies from `count` + 1 on go, the last first, each told removed; nothing is computed
    // at the stations (a change that added them is put back: KeptDocument::putBack).
    void dropBodiesAfter(int32_t count);
    // Body i's values and outline as a change that is put back found them (the outline in
    // model units, its screen figure following), told once; nothing is computed at the
    // stations (KeptDocument::putBack).
    void putBackBody(int32_t i, const body& values, OneBased<double> x, OneBased<double> y);

    // Every body computed anew at the stations (kind by kind, the gravity stations first),
    // through the loops the windows gave, as the operations above have it done where they
    // change what every body is computed with; no window calls it (the benchmarks time it).
    void takeEveryBodyAtStations(Stations which = Stations::Both);
    // What the stations of one kind show changed (their set tells it as its operations change
    // them: StationStore::announce): gathered while an edit runs and told once when it ends,
    // before editDone; told at once outside an edit. After a change of the stations themselves
    // (Everything) every body's overhead mark is set again, as a body's own recomputation sets
    // it (markOverhead).
    void stationsChanged(Stations kind, StationChange what);
    // The stations of one kind became changed or saved (their set tells it), told at once.
    void stationsSavedStateChanged(Stations kind);
    // Whether the gravity and the magnetic stations stand at the same places, station by
    // station (their positions bit for bit).
    bool stationsStandAlike() const;
    // The walk the two sets shared last (for tests).
    const SharedWalk& sharedWalk() const { return sharedWalk_; }

    void addListener(DocumentListener* listener);
    // A listener that gave its loop over the stations (setStationLoop) takes it back as it goes.
    void removeListener(DocumentListener* listener);
    // Runs `then` once the running edit is done, after every listener heard editDone (at once
    // outside an edit): what the user is told of an edit (a change put back, say) comes after
    // the views show it. Each runs once, in the order given.
    void afterEdit(std::function<void()> then);

private:
    friend class KeptDocument;
    // Holds the stations' computing of the bodies replaced, the field and the View marks for
    // as long as it lives: a model read, or a kept document put back (its stations' values
    // are put back with it).
    class HeldRecomputation {
    public:
        explicit HeldRecomputation(ModelDocument& document) : document_(document) { ++document_.recomputationHeld_; }
        ~HeldRecomputation() { --document_.recomputationHeld_; }
        HeldRecomputation(const HeldRecomputation&) = delete;
        HeldRecomputation& operator=(const HeldRecomputation&) = delete;

    private:
        ModelDocument& document_;
    };

    // ---- The stations computed anew (kind by kind, the gravity stations first): each kind
    // whose window gave its loop recomputes through it, a failure reported there once (or held
    // by the caller's pass, which puts the change back), and every view told what the stations
    // show changed once the edit ends. ----
    // Body i changed in what the stations of `which` compute. Where both kinds take it and
    // their stations stand at the same places, they walk its edges once between them
    // (SharedWalk).
    void recomputeBody(int32_t i, Stations which);
    // Body i is gone: the bodies after it moved down one.
    void recomputeWithout(int32_t i);
    // A model read anew: the bodies over the stations are marked first (through the magnetic
    // stations' loop), then both
    // kinds take every body (the marks set again, as after any change of the stations, once
    // the edit ends).
    void takeNewModelAtStations();
    // `stored` set to `value` as store() does, and every body computed anew at the magnetic
    // stations when that changed what they compute with, unless that is held.
    template <typename Value>
    void storeMagnetic(Value& stored, const Value& value, void (DocumentListener::*told)());

    template <typename Tell>
    void tellEach(Tell tell);
    // Tells every listener, as one edit.
    template <typename Tell>
    void tell(Tell tell);
    // tell(kind) for the gravity stations, then for the magnetic ones, as `which` says, as one edit.
    template <typename Tell>
    void tellStations(Stations which, Tell tell);
    // `recompute(set, loop)` run through the loop of the stations of `kind`, where one is given.
    template <typename Recompute>
    void recomputeAt(Stations kind, Recompute recompute);
    // Every body's overhead mark set again (markEveryOverhead) through the loop of the stations
    // of `kind`, which reports a failure.
    void markOverheadsAt(Stations kind);
    // The stations of `kind` (Gravity or Magnetic).
    const StationStore& stationsOf(Stations kind) const;
    // `stored` set to `value`, and every listener told through `told` (unless null) when it
    // compares different.
    template <typename Value>
    void store(Value& stored, const Value& value, void (DocumentListener::*told)());
    void endEdit(bool letFailuresOut = false);
    // An operation changed what the model file holds.
    void edited() { changed_ = true; }
    // Body i's polygon changed: told, and computed anew at both kinds of stations.
    void reshaped(int32_t i);
    // Tells the station changes gathered in the edit that ends, each kind's once; the first
    // failure of a view, for the caller.
    std::exception_ptr tellGatheredStationChanges();

    BodyList bodies_;
    SectionEdges edges_;
    DisplayUnits units_;
    ViewMarks view_;
    AmbientField field_;
    int32_t lastAddedBody_ = 0;
    BodyId shownBody_ = 0;
    bool changed_ = false;
    int32_t editDepth_ = 0;
    // Read and HeldRecomputation scopes running.
    int32_t recomputationHeld_ = 0;
    // Read scopes running, the bodies they hold aside (replaceBodies within one), and whether
    // the stations compute those (Read::done).
    int32_t reads_ = 0;
    std::unique_ptr<BodyList> readBodies_;
    bool stationsTakeRead_ = false;
    // What each kind's stations show changed in the running edit (bits of StationChange),
    // the gravity stations' first.
    unsigned gatheredStations_[2] = {0, 0};
    std::vector<std::function<void()>> afterEdit_;
    std::shared_ptr<StationSet<Measurement>> gravity_;
    std::shared_ptr<StationSet<MagMeasurement>> magnetic_;
    // The gravity stations' loop, then the magnetic ones'.
    StationLoop* loops_[2] = {nullptr, nullptr};
    SharedWalk sharedWalk_;
    std::vector<DocumentListener*> listeners_;
    // What the operation numbered keptOperation_ keeps (see keptFor).
    uint64_t keptOperation_ = 0;
    std::weak_ptr<KeptDocument> kept_;
    // What the running change keeps outside an operation (see keepChange), and the changes
    // counted, each kept under a number of its own.
    std::weak_ptr<KeptDocument> changeKept_;
    uint64_t changes_ = 0;
    // The body a move under way moves, and its outline before the move (see placeShape).
    BodyRef moved_;
    std::pair<OneBased<double>, OneBased<double>> movedFrom_;
};

template <>
inline const std::shared_ptr<StationSet<Measurement>>& ModelDocument::stationsOf<Measurement>() const
{
    return gravity_;
}
template <>
inline const std::shared_ptr<StationSet<MagMeasurement>>& ModelDocument::stationsOf<MagMeasurement>() const
{
    return magnetic_;
}

} // namespace veltrano
