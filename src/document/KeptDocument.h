// What a user's operation that may be cancelled, or a change that may be refused, changes of
// a document, kept as it first finds each part: the model (its bodies, their overhead marks,
// the bounds, the field, the View marks, the body counter and the saved mark), or of it only
// a body's values and outline, or the bodies' count; and of each station set its calculated
// values (KeptValues) or its stations whole with their saved mark (a change kept outside an
// operation keeps nothing of the stations). Cancel, or the refusal, puts it all back as one
// edit, then runs what the views asked to show of it.
#pragma once

#include "document/KeptValues.h"
#include "document/ModelState.h"

#include "model/Body.h"
#include "model/MagMeasurement.h"
#include "model/Measurement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace veltrano {

class ModelDocument;

class KeptDocument {
public:
    // For the running operation numbered `operation` (not 0) of the document; `change`: for a
    // change that may be refused, kept only while it runs, which keeps nothing of the stations
    // (refused, what it puts back is computed anew).
    KeptDocument(ModelDocument& document, uint64_t operation, bool change = false);
    KeptDocument(const KeptDocument&) = delete;
    KeptDocument& operator=(const KeptDocument&) = delete;

    // The model as it is now, with the body the model window lists, unless kept already for
    // the operation.
    void keepModel();
    // Body i's values and outline as they are now (the outline a move of it under way
    // started from), and the saved mark, unless kept already; put back in place.
    void keepBody(int32_t i);
    // The bodies' count, the body counter, the saved mark and the body the model window lists
    // as they are now: the bodies added after go again, and the next new body takes the
    // number it would have taken.
    void keepBodyCount();
    // The saved mark and the body counter as they are now, unless kept already.
    void keepSavedState();
    // The saved mark of the stations of that kind as it is now, unless kept already.
    template <class Station>
    void keepStationsSavedState();
    // The stations of that kind as they are now, whole (their count, values and which were
    // read without a position), with their saved mark, unless kept already: the operation's
    // loops keep no values of them after this.
    template <class Station>
    void keepStations();
    // What keeps the calculated values of that kind that the operation's loops replace; null
    // once the stations were kept whole.
    template <class Station>
    KeptStations* keepValues();
    // A view's own showing of what is put back (its rows, its entries), run after the
    // document is put back, within the same edit, the last given first.
    void then(std::function<void()> show);

    // Everything kept put back as one edit: each set's stations and values, then the model,
    // then the body the model window lists, then the views' showings; the saved marks as
    // they were kept. The stations compute nothing of the model put back: their values come
    // back as they were kept, or, for a change that kept none, are computed anew at the end.
    // What is kept then goes: what the operation changes after it is kept anew.
    void putBack();
    // While the views' showings run: whether the bodies put back are others than those the
    // operation left (a view then shows them anew).
    bool bodiesReplaced() const { return bodiesReplaced_; }

private:
    struct Model {
        // Declared here and defaulted where the class is complete, so that the optional below
        // may make one with every compiler.
        Model();
        BodyList bodies;
        std::vector<bool> overhead;
        SectionEdges edges;
        AmbientField field;
        ViewMarks view;
        int32_t lastAddedBody = 0;
    };
    // A body kept in place (keepBody).
    struct Body {
        BodyRef kept;
        body values;
        OneBased<double> x;
        OneBased<double> y;
    };
    // The part of the model a change keeps short of the whole.
    struct Part {
        // The bodies' count (keepBodyCount); -1: not kept.
        int32_t count = -1;
        std::vector<Body> bodies;
    };
    template <class Station>
    struct Set {
        std::shared_ptr<KeptValues<Station>> values;
        std::optional<std::vector<Station>> whole;
        // Of the stations kept whole, those read without a position.
        std::set<int32_t> readWithoutPosition;
        // The saved mark, as the first keeping of the set found it.
        std::optional<bool> changed;
    };
    template <class Station>
    Set<Station>& setOf();
    template <class Station>
    void putBackSet(Set<Station>& kept);
    void putBackModel();
    // What putBackPart put back: the bodies dropped (the last first) and those put back in place.
    struct PutBack {
        std::vector<int32_t> dropped;
        std::vector<int32_t> bodies;
    };
    PutBack putBackPart();
    // A change's put-back computed anew at the stations (the whole model, when it was kept).
    void computeAnew(const PutBack& done, bool model);
    // The saved mark and the body counter, as the first part kept found them.
    struct Mark {
        bool changed = false;
        int32_t lastAddedBody = 0;
    };
    void keepMark();
    // The body the model window lists, unless kept already.
    void keepShownBody();

    ModelDocument& document_;
    uint64_t operation_;
    bool change_ = false;
    std::optional<Model> model_;
    Part part_;
    std::optional<Mark> mark_;
    std::optional<BodyId> shown_;
    Set<Measurement> gravity_;
    Set<MagMeasurement> magnetic_;
    std::vector<std::function<void()>> then_;
    bool bodiesReplaced_ = false;
};

} // namespace veltrano
