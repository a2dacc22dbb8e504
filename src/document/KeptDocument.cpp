/*
 * Records the state of a model document before an operation alters it and puts that state back on
 * request. The keep functions must run before the change they guard against: the first call for a
 * part stores it, and later calls leave that earliest state alone. putBack restores the stations,
 * then the whole model, then single bodies and the body count, so state kept earlier overrides
 * state kept later. The record is then empty. A record made with change set holds no computed
 * station values and recomputes them at the end instead.
 */
#include "document/KeptDocument.h"

#include "document/ModelDocument.h"
#include "document/StationSet.h"

#include <utility>

namespace veltrano {

KeptDocument::Model::Model() = default;

KeptDocument::KeptDocument(ModelDocument& document, uint64_t operation, bool change)
    : document_(document), operation_(operation), change_(change)
{
}

void KeptDocument::keepModel()
{
    if (model_)
        return;
    keepMark();
    keepShownBody();
    Model& kept = model_.emplace();
    // The bodies are held, not copied: a change replaces or removes bodies, it does not alter them.
    kept.bodies = document_.bodies();
    // The flags are stored apart because the held bodies are shared. Every place gets an entry,
    // false where there is no body, so the flag of body i is at i - 1.
    for (const BodyRef& b : document_.bodies())
        kept.overhead.push_back(b && b->overhead);
    kept.edges = document_.edges();
    kept.field = document_.field();
    kept.view = document_.view();
    kept.lastAddedBody = document_.lastAddedBody();
}

void KeptDocument::keepMark()
{
    if (!mark_)
        mark_ = Mark{document_.changed(), document_.lastAddedBody()};
}

void KeptDocument::keepShownBody()
{
    if (!shown_)
        shown_ = document_.shownBody();
}

void KeptDocument::keepBody(int32_t i)
{
    const BodyRef& b = document_.bodies()(i);
    keepMark();
    Part& kept = part_;
    for (const Body& other : kept.bodies)
        if (other.kept == b)
            return;
    // Where the document has coordinates for body i in movedFrom, those are kept as its earlier
    // position; otherwise the shape's present ones are.
    const auto* moved = document_.movedFrom(i);
    body values;
    values.density = b->density;
    values.susceptibility = b->susceptibility;
    values.remanence = b->remanence;
    values.remDec = b->remDec;
    values.remInc = b->remInc;
    kept.bodies.push_back({b, values, moved ? moved->first : b->myShape->x_raw, moved ? moved->second : b->myShape->y_raw});
}

void KeptDocument::keepSavedState()
{
    keepMark();
}

void KeptDocument::keepBodyCount()
{
    keepMark();
    keepShownBody();
    // A negative count means none was kept. With the whole model already held, its body list
    // restores the count by itself.
    if (part_.count < 0 && !model_)
        part_.count = document_.bodies().ubound();
}

template <>
KeptDocument::Set<Measurement>& KeptDocument::setOf<Measurement>()
{
    return gravity_;
}
template <>
KeptDocument::Set<MagMeasurement>& KeptDocument::setOf<MagMeasurement>()
{
    return magnetic_;
}

template <class Station>
void KeptDocument::keepStations()
{
    Set<Station>& kept = setOf<Station>();
    if (kept.whole)
        return;
    StationSet<Station>& set = *document_.stationsOf<Station>();
    set.keepWhole(operation_);
    kept.whole = set.stations().storage();
    kept.readWithoutPosition = set.stationsReadWithoutPosition();
    if (!kept.changed)
        kept.changed = set.changed();
}

template <class Station>
void KeptDocument::keepStationsSavedState()
{
    Set<Station>& kept = setOf<Station>();
    if (!kept.changed)
        kept.changed = document_.stationsOf<Station>()->changed();
}

template <class Station>
KeptStations* KeptDocument::keepValues()
{
    // A change that stands keeps nothing of the stations: refused, what it puts back is
    // computed anew (putBack).
    if (change_)
        return nullptr;
    Set<Station>& kept = setOf<Station>();
    bool made = false;
    std::shared_ptr<KeptValues<Station>> values = document_.stationsOf<Station>()->keptFor(operation_, made);
    // Only values made by this call are taken into the record for putBackSet. The caller gets a
    // plain pointer and owns nothing.
    if (made)
        kept.values = values;
    return values.get();
}

// The steps run in putBack in reverse order: after then(A) and then(B), B runs before A.
void KeptDocument::then(std::function<void()> show)
{
    then_.push_back(std::move(show));
}

template <class Station>
void KeptDocument::putBackSet(Set<Station>& kept)
{
    StationSet<Station>& set = *document_.stationsOf<Station>();
    // The stations kept whole hold the values of those kept earlier as changed since: the
    // values go back over them.
    if (kept.whole)
        set.replace(std::move(*kept.whole), std::move(kept.readWithoutPosition));
    if (kept.changed)
        set.restoreSavedState(*kept.changed);
    if (kept.values)
        set.putBack(*kept.values);
}

void KeptDocument::putBackModel()
{
    const Model& kept = *model_;
    // Compared before replaceBodies, after which the two lists would no longer differ.
    bodiesReplaced_ = document_.bodies().storage() != kept.bodies.storage();
    document_.replaceBodies(kept.bodies);
    const BodyList& all = document_.bodies();
    for (int32_t i = 1; i <= all.ubound(); ++i)
        if (all[i])
            document_.setOverhead(i, kept.overhead[static_cast<std::size_t>(i - 1)]);
    document_.setEdges(kept.edges);
    document_.setField(kept.field);
    document_.setView(kept.view);
    document_.setLastAddedBody(kept.lastAddedBody);
}

KeptDocument::PutBack KeptDocument::putBackPart()
{
    PutBack done;
    Part& kept = part_;
    // The numbers are gathered before the drop, while ubound still counts the added bodies. With 3
    // kept and 5 present, dropped becomes 5, 4.
    if (kept.count >= 0)
        for (int32_t i = document_.bodies().ubound(); i > kept.count; --i)
            done.dropped.push_back(i);
    if (kept.count >= 0)
        document_.dropBodiesAfter(kept.count);
    const BodyList& all = document_.bodies();
    // A body is looked for by identity, not by number, since its number may have changed. One no
    // longer in the list is passed over.
    for (Body& b : kept.bodies)
        for (int32_t i = 1; i <= all.ubound(); ++i)
            if (all[i] == b.kept) {
                document_.putBackBody(i, b.values, std::move(b.x), std::move(b.y));
                done.bodies.push_back(i);
                break;
            }
    return done;
}

void KeptDocument::computeAnew(const PutBack& done, bool model)
{
    // Taking every body anew covers the dropped and restored ones too, so their lists are not
    // needed.
    if (model) {
        document_.takeEveryBodyAtStations();
        return;
    }
    for (const int32_t i : done.dropped)
        document_.recomputeWithout(i);
    for (const int32_t i : done.bodies)
        document_.recomputeBody(i, Stations::Both);
}

void KeptDocument::putBack()
{
    const ModelDocument::Edit edit(document_);
    PutBack done;
    // Noted here because model_ is cleared before computeAnew needs the answer.
    const bool model = model_.has_value();
    {
        // The stations' values an operation kept are put back with the model, which computes
        // nothing meanwhile.
        const ModelDocument::HeldRecomputation held(document_);
        putBackSet(gravity_);
        putBackSet(magnetic_);
        if (model_)
            putBackModel();
        // Comes after the whole model: if the count was kept at 3 and the model later at 5 bodies,
        // the model brings back 5 and this drops bodies 5 and 4.
        done = putBackPart();
        if (mark_)
            document_.setLastAddedBody(mark_->lastAddedBody);
        if (shown_)
            document_.showBody(*shown_);
        for (auto show = then_.rbegin(); show != then_.rend(); ++show)
            (*show)();
        // Set last in this block, so that it overrides whatever the steps above did to the saved
        // mark.
        if (mark_)
            document_.restoreSavedState(mark_->changed);
    }
    // Put back once: the stations' sets keep anew for what follows.
    document_.gravityStations()->forgetKept();
    document_.magneticStations()->forgetKept();
    model_.reset();
    part_ = {};
    mark_.reset();
    shown_.reset();
    gravity_ = {};
    magnetic_ = {};
    then_.clear();
    // A change kept none of the stations' values: what it put back is computed anew, last,
    // so that a failure there leaves everything else put back.
    if (change_)
        computeAnew(done, model);
}

// The template bodies are in this source file, so other files can link only to the station types
// instantiated here.
template void KeptDocument::keepStations<Measurement>();
template void KeptDocument::keepStations<MagMeasurement>();
template void KeptDocument::keepStationsSavedState<Measurement>();
template void KeptDocument::keepStationsSavedState<MagMeasurement>();
template KeptStations* KeptDocument::keepValues<Measurement>();
template KeptStations* KeptDocument::keepValues<MagMeasurement>();

} // namespace veltrano
