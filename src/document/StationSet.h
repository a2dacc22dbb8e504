// The stations of one kind of one model: their values, the DC offset, whether they changed
// since their file, and the edge terms kept for the next recomputation of a body. Changed
// only through its operations, each of which tells the document's views what it changed
// (announce: gathered while an edit runs) and marks the stations changed where the user's
// values change; the data window of its kind shows it.
#pragma once

#include "document/KeptValues.h"
#include "document/StationTraits.h"

#include "model/Body.h"
#include "model/KeptEdges.h"
#include "model/MagneticSettings.h"
#include "model/OneBased.h"
#include "model/SharedWalk.h"
#include "model/Station.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace veltrano {

class ModelDocument;

// How a loop over the stations of a set runs, as its view runs it: in the order it shows
// them, in one pass that reports a failure once, and within a user's operation in pieces
// with the operation's steps between them, the values each station had before the
// operation first changed them kept for Cancel (keptFor). concurrently: on all cores, each
// station by one thread, bit for bit as on one.
class StationLoop {
public:
    virtual ~StationLoop() = default;
    virtual void runOverStations(const std::function<void(int32_t k)>& one, bool concurrently) = 0;
    // Runs one recomputation of the set (its loops through runOverStations) as the view runs
    // its work: a failure, other than the user's Cancel, reported once for these stations.
    virtual void runRecomputation(const std::function<void()>& recomputation) = 0;
};

// What every station set answers and does, whatever its kind of station (k = 1..ubound()).
class StationStore : public StationOwner {
public:
    // ---- The recomputations, each through the view's loop. ----
    // Body b at every station (on every core where the stations and the body's edges make
    // work enough), and the document told whether the body stands over one of them;
    // showObserved: the views told to show the stations' observations again as well (Observed).
    void recalculateBody(int32_t b, StationLoop& loop, bool showObserved = false);
    // Body b's entry dropped at every station and every body recomputed there (Everything).
    void removeBody(int32_t b, StationLoop& loop);
    // Every body at every station (Everything).
    void recalculateAll(StationLoop& loop);
    // Body b, or each body, marked again by the document as standing over a station of either
    // kind (ModelDocument::markOverhead).
    void markOverhead(int32_t b);
    void markEveryOverhead();
    // Whether one of the stations lies under body b (never without such a body or a station).
    bool underBody(int32_t b) const;
    // Whether every body at that many stations is work enough for the pool.
    bool worthThePool(int64_t stations) const;

    // Tells the document's views what the stations show changed (nothing without a model); the
    // set's operations tell it themselves.
    void announce(StationChange what) const;

    // Which kind its stations are, and what they compute (what a failure of theirs could not compute).
    virtual Stations kind() const = 0;
    virtual FailedCalculation::Anomaly anomaly() const = 0;
    virtual int32_t ubound() const = 0;
    virtual double x(int32_t k) const = 0;
    virtual double z(int32_t k) const = 0;
    bool hasPosition(int32_t k) const { return !(isMissingValue(x(k)) && isMissingValue(z(k))); }
    // Whether any station lies under the body the test is of (body::OverheadTest).
    virtual bool anyUnder(const body::OverheadTest& test) const = 0;
    // Whether station k's calculated values are not those of the model: its last computation
    // failed, or found that the field has no value where it stands (NoFiniteValue; the values
    // it holds are those computed before), and no computation of every body there went through
    // since. Such a value is shown as none, plotted nowhere and
    // counted in no offset or misfit.
    bool notComputed(int32_t k) const
    {
        return k >= 0 && static_cast<std::size_t>(k) < notComputed_.size() && notComputed_[static_cast<std::size_t>(k)];
    }
    // Per station (by k, 1 where notComputed; empty when every station was computed), for the
    // offset and the misfit.
    const std::vector<uint8_t>& stationsNotComputed() const { return notComputed_; }
    // Whether station k came from a read without a position: a count that places the
    // stations without one leaves it so, until the user gives it a coordinate.
    bool readWithoutPosition(int32_t k) const { return readWithoutPosition_.contains(k); }
    // Station k given a coordinate by the user: a count places it from now on.
    void forgetReadWithoutPosition(int32_t k) { readWithoutPosition_.erase(k); }

    // The count and what a user changes tell what they changed: the stations themselves, their
    // positions and what they compute (Everything), or their observed values (Observed); the
    // plain stores (move, recompute, edit, setDCOffset) tell nothing, for a caller that builds
    // the stations.
    // Appends a station with no observed value.
    virtual void append() = 0;
    // Makes room for stations 1..n at once (appending one by one would leave up to as
    // much again unused).
    virtual void reserve(int32_t n) = 0;
    // Keeps stations 1..n.
    virtual void keep(int32_t n) = 0;
    // Stores a position; nothing is recomputed.
    virtual void move(int32_t k, double x, double z) = 0;
    // The user's new position for station k: stored, every body recomputed there, the stations
    // marked changed. False, and nothing changed, where the station cannot be computed there.
    bool place(int32_t k, double x, double z);
    // No position any more: x = z = kMissingValue, the calculated value becomes the observed
    // one; told, and the stations marked changed, when station k had a position.
    virtual void unplace(int32_t k) = 0;
    // Every body recomputed at station k; false on a failure, for the caller to report.
    virtual bool recompute(int32_t k) = 0;
    // Station k moved to x, z with every body recomputed there, told nothing; false, and the
    // station left as it was, where it cannot be computed there.
    virtual bool moveComputed(int32_t k, double x, double z) = 0;
    // Paste Model Values at station k (the calculated value and the offset observed): false,
    // and nothing changed, for a station that takes no part.
    virtual bool pasteCalculated(int32_t k) = 0;
    // Paste Model Values at every station that takes part: the stations marked changed.
    void pasteCalculatedAll();

    // Computations for a loop over many stations, made here, once, on the calling thread:
    // what they read of the model (the field and View marks) is copied, and the bodies are
    // settled once, so that the stations may then be computed on several threads, each by
    // one thread. A failure is thrown (CalculationFailure), for the loop to report once.
    // Every body at station k:
    virtual std::function<void(int32_t k)> recomputation() = 0;
    // Body b at station k, its orientation settled here (with the edge terms kept where
    // they serve):
    virtual std::function<void(int32_t k)> bodyRecalculation(int32_t b) = 0;
    // Body b's entry dropped at station k and every body recomputed there:
    virtual std::function<void(int32_t k)> bodyRemoval(int32_t b) = 0;

    // Body b's orientation settled (body::drawPolarity), once for all the stations of a
    // loop: the stations then only read the body. A polygon that cannot be settled is left
    // as it is, and fails at every station.
    void settleBody(int32_t b) const;
    // Every body of the model settled once (settleBodies); Settle without a model.
    BodyOrientation settledBodies() const;
    // The model's field and View marks as the magnetic stations compute with them now; all
    // zero and off without a model.
    MagneticSettings magneticSettings() const;
    // StationOwner: the model's bodies; null without a model.
    const BodyList* modelBodies() const override;
    // Body b of the model; null without a model or such a body.
    body* modelBody(int32_t b) const;

    // Added to every calculated value shown, plotted or compared (mGal or nT).
    double DCOffset() const { return DCOffset_; }
    void setDCOffset(double offset) { DCOffset_ = offset; }
    // The user's offset: stored and told (Everything).
    void takeDCOffset(double offset);
    // The mean of observed minus calculated over the stations with an observed value, and
    // their RMS misfit with the DC offset (of the component shown, for magnetic stations);
    // 0 over none.
    double observedMeanOffset(MagComponent shown = MagComponent::Total) const { return meanOffsetOf(shown); }
    double misfit(MagComponent shown = MagComponent::Total) const { return misfitOf(shown); }
    // How many stations the mean and the misfit are taken over (those with an observed value of
    // the component shown): over none there is no misfit to show.
    int32_t observedCount(MagComponent shown = MagComponent::Total) const { return observedCountOf(shown, true); }
    // The same counting the stations not computed too: where there are such stations and none
    // of them was computed, the misfit is not missing for want of observed values.
    int32_t observedCountAll(MagComponent shown = MagComponent::Total) const { return observedCountOf(shown, false); }
    // Whether the stations changed since they were opened, saved or read (the document's views
    // told at every mark): the operations that change what their file holds mark them (place,
    // unplace, enter, replace, pasteCalculatedAll); a count, an offset, a recomputation and
    // what the window shows leave the mark as it is.
    bool changed() const { return changed_; }
    void markSaved() { setChanged(false); }
    // The mark as it was kept before an operation that is put back, or whose views failed.
    void restoreSavedState(bool changed) { setChanged(changed); }
    // What the set's window shows of it: whether it shows it at all, the component of a
    // magnetic station it shows, and whether it shows the errors. Told (Everything) when it
    // changes.
    struct Shown {
        bool window = false;
        MagComponent component = MagComponent::Total;
        bool errors = false;
        bool operator==(const Shown&) const = default;
    };
    const Shown& shown() const { return shown_; }
    void setShown(const Shown& shown);
    // While two sets whose stations stand at the same places take body `index` (the document
    // arms both, then an empty share ends it): the walk they share, and whether this set's
    // loop is the first, which walks the edges and keeps the second set's sums (of the second
    // set's walk, `otherWalk`), or the second, which takes them.
    struct WalkShare {
        SharedWalk* walk = nullptr;
        int32_t index = 0;
        bool first = false;
        body::Walk (*otherWalk)(const body&) = nullptr;
    };
    void shareWalk(const WalkShare& share) { share_ = share; }
    // The edge terms kept at the stations (for tests).
    const KeptEdges& keptEdges() const { return keptEdges_; }
    // As a new data window finds it: no station, no offset, nothing changed.
    virtual void reset() = 0;
    // While a read's stations compute the bodies it holds aside, the windows show the totals
    // from before: held, then let go once the read is done or stopped. Held again while held
    // (an operation that holds them until it is done), they go with the last let-go.
    virtual void holdShownTotals() = 0;
    virtual void releaseShownTotals() = 0;

protected:
    explicit StationStore(ModelDocument* document) : document_(document) {}
    // Body b's walk made ready in the kept edges for `stations` stations (on this thread,
    // before the stations' loop, the body settled); false where the body cannot be walked
    // or the kept terms serve nothing in this pass (a body moved), for the plain way.
    bool keepEdgesOf(int32_t b, body::Walk (*walk)(const body&), KeptEdges::Sums sums);
    // The walk shared for body b, prepared for this set's loop (its own walk `walk`); null where
    // none is shared for it, or the share serves nothing (the set then walks alone).
    StationEdgeSums* sharedWalkOf(int32_t b, body::Walk (*walk)(const body&));
    void clearKept();
    void setChanged(bool changed);
    // Room for a mark of every station, made on the calling thread before a loop whose stations
    // mark themselves (each station's mark written by the one thread that computes it).
    void sizeMarks() { notComputed_.resize(static_cast<std::size_t>(ubound()) + 1, 0); }
    void markComputed(int32_t k, bool computed)
    {
        if (k >= 0 && static_cast<std::size_t>(k) < notComputed_.size())
            notComputed_[static_cast<std::size_t>(k)] = computed ? 0 : 1;
    }
    bool anyNotComputed() const;
    // The marks, per station: 1 where not computed.
    std::vector<uint8_t> notComputed_;
    // The marks as an operation found them, for what it puts back: when it kept the stations'
    // values (keptFor) and when it kept the stations whole (keepWhole).
    std::vector<uint8_t> marksAtValues_;
    std::vector<uint8_t> marksAtWhole_;
    // The stations read without a position (readWithoutPosition): of the stations a set is
    // replaced with, those without one, or those kept with them for a put-back; none beyond
    // a count kept.
    std::set<int32_t> readWithoutPosition_;
    // Tells `what` as it goes, once the stations' loop has run (or left part way).
    class Announcing {
    public:
        Announcing(const StationStore& set, StationChange what) : set_(set), what_(what) {}
        ~Announcing();
        Announcing(const Announcing&) = delete;
        Announcing& operator=(const Announcing&) = delete;

    private:
        const StationStore& set_;
        StationChange what_;
    };
    virtual double meanOffsetOf(MagComponent shown) const = 0;
    virtual double misfitOf(MagComponent shown) const = 0;
    virtual int32_t observedCountOf(MagComponent shown, bool computedOnly) const = 0;

    KeptEdges keptEdges_;

private:
    friend class ModelDocument;
    ModelDocument* document_;
    WalkShare share_;
    double DCOffset_ = 0;
    bool changed_ = false;
    Shown shown_;
};

template <class Station>
class StationSet final : public StationStore {
    using Traits = StationTraits<Station>;
    using Computations = StationComputations<Station>;

public:
    // A set of the document's (null: of no model, as a data window finds before it is bound).
    explicit StationSet(ModelDocument* document) : StationStore(document) {}
    StationSet(const StationSet&) = delete;
    StationSet& operator=(const StationSet&) = delete;

    // The stations; element 0 holds nothing.
    const OneBased<Station>& stations() const { return stations_; }
    const Station& operator()(int32_t k) const { return stations_(k); }
    // Station k's calculated total as the windows show it: while a read's stations compute
    // the bodies it holds aside, the total from before (holdShownTotals).
    typename Traits::Total shownTotal(int32_t k) const
    {
        if (k >= 1 && static_cast<std::size_t>(k) <= heldTotals_.size())
            return heldTotals_[static_cast<std::size_t>(k - 1)];
        return Traits::totalOf(stations_(k));
    }
    void holdShownTotals() override
    {
        if (holds_++ > 0)
            return;
        heldTotals_.clear();
        heldTotals_.reserve(static_cast<std::size_t>(stations_.ubound()));
        for (int32_t k = 1; k <= stations_.ubound(); ++k)
            heldTotals_.push_back(Traits::totalOf(stations_(k)));
    }
    void releaseShownTotals() override
    {
        if (holds_ > 0 && --holds_ == 0)
            std::vector<typename Traits::Total>().swap(heldTotals_);
    }
    auto begin() const { return stations_.begin(); }
    auto end() const { return stations_.end(); }

    Stations kind() const override { return Traits::kind; }
    FailedCalculation::Anomaly anomaly() const override { return Traits::anomaly; }
    int32_t ubound() const override { return stations_.ubound(); }
    double x(int32_t k) const override { return stations_(k).x; }
    double z(int32_t k) const override { return stations_(k).z; }
    bool anyUnder(const body::OverheadTest& test) const override
    {
        for (int32_t k = 1; k <= stations_.ubound(); ++k) {
            const Station& s = stations_(k);
            if (test.over(s.x, s.z))
                return true;
        }
        return false;
    }

    void append() override
    {
        stations_.append(Traits::newStation(this));
        announce(StationChange::Everything);
    }
    void reserve(int32_t n) override { stations_.storage().reserve(static_cast<std::size_t>(n) + 1); }
    void keep(int32_t n) override
    {
        if (n >= stations_.ubound())
            return;
        stations_.resize(n);
        readWithoutPosition_.erase(readWithoutPosition_.upper_bound(n), readWithoutPosition_.end());
        if (notComputed_.size() > static_cast<std::size_t>(n) + 1)
            notComputed_.resize(static_cast<std::size_t>(n) + 1);
        announce(StationChange::Everything);
    }
    void move(int32_t k, double x, double z) override
    {
        Station& s = stations_(k);
        s.x = x;
        s.z = z;
    }
    void unplace(int32_t k) override
    {
        const bool placed = hasPosition(k);
        Station& s = stations_(k);
        s.x = kMissingValue;
        s.z = kMissingValue;
        Traits::takeObservedAsCalculated(s);
        markComputed(k, true);
        if (!placed)
            return;
        announce(StationChange::Observed);
        announce(StationChange::Everything);
        setChanged(true);
    }
    bool recompute(int32_t k) override
    {
        bool computed = false;
        try {
            computed = Computations::recompute(stations_(k), magneticSettings());
        } catch (const NoFiniteValue&) {
        }
        sizeMarks();
        markComputed(k, computed);
        return computed;
    }
    bool moveComputed(int32_t k, double x, double z) override
    {
        // Computed apart, so that a failure leaves the station's values as they were.
        Station moved = stations_(k);
        moved.x = x;
        moved.z = z;
        try {
            if (!Computations::recompute(moved, magneticSettings()))
                return false;
        } catch (const NoFiniteValue&) {
            return false; // no position where the field has no value is taken
        }
        stations_(k) = std::move(moved);
        markComputed(k, true);
        return true;
    }
    bool pasteCalculated(int32_t k) override
    {
        // A value that was not computed is no observation.
        if (k < 1 || k > stations_.ubound() || notComputed(k) || !Traits::pasteCalculated(stations_(k), DCOffset()))
            return false;
        announce(StationChange::Observed);
        return true;
    }
    // Station k's values changed by edit(station), as a caller that builds the stations
    // does: nothing told, nothing marked.
    template <class Edit>
    void edit(int32_t k, Edit edit)
    {
        edit(stations_(k));
    }
    // Station k's observed values or errors as the user typed them: told, and the stations
    // marked changed.
    template <class Edit>
    void enter(int32_t k, Edit entered)
    {
        entered(stations_(k));
        announce(StationChange::Observed);
        setChanged(true);
    }

    std::function<void(int32_t k)> recomputation() override
    {
        sizeMarks();
        return marking(throwing(inSet(), Computations::recomputation(magneticSettings(), settledBodies())));
    }
    std::function<void(int32_t k)> bodyRecalculation(int32_t b) override
    {
        settleBody(b);
        StationEdgeSums* sums = keepEdgesOf(b, &Traits::walk, Traits::keptSums) ? &keptEdges_ : nullptr;
        if (!sums)
            sums = sharedWalkOf(b, &Traits::walk);
        sizeMarks();
        // A station that holds values not computed is computed whole: its other bodies' values
        // may be older than the model.
        std::function<void(int32_t k)> whole;
        if (anyNotComputed())
            whole = marking(throwing(inSet(), Computations::recomputation(magneticSettings(), settledBodies())));
        if (sums)
            return bodyMarking(whole, [this, one = Computations::keptRecalculation(b, *sums, magneticSettings())](
                                          int32_t k) { one(stations_(k), k); });
        return bodyMarking(
            whole, [this, one = Computations::bodyRecalculation(b, magneticSettings())](int32_t k) { one(stations_(k)); });
    }
    std::function<void(int32_t k)> bodyRemoval(int32_t b) override
    {
        sizeMarks();
        return marking(throwing(inSet(), Computations::bodyRemoval(b, magneticSettings(), settledBodies())));
    }

    // Stations read from a file (`storage`, element 0 no station's) made ready to take:
    // each station's owner is this set, and the computation returned computes every body at
    // station k of them (throwing a failure, for the loop to report once), made once for a
    // loop that may run on several threads.
    std::function<void(int32_t k)> readStationsComputation(std::vector<Station>& storage)
    {
        for (std::size_t k = 1; k < storage.size(); ++k)
            storage[k].owner = this;
        return throwing([&storage](int32_t k) -> Station& { return storage.at(static_cast<std::size_t>(k)); },
            Computations::recomputation(magneticSettings(), settledBodies()));
    }
    // The stations replaced whole: read or imported ones (made ready above), those without a
    // position read so; or those kept before an operation that is put back, with the stations
    // they kept as read without one. They are in no file: marked changed (a read then marks
    // them saved, a put back restores the mark it kept).
    void replace(std::vector<Station>&& storage)
    {
        stations_.storage() = std::move(storage);
        // Every station a read brings was computed (readStationsComputation).
        notComputed_.clear();
        readWithoutPosition_.clear();
        for (int32_t k = 1; k <= stations_.ubound(); ++k)
            if (!hasPosition(k))
                readWithoutPosition_.insert(k);
        replaced();
    }
    void replace(std::vector<Station>&& storage, std::set<int32_t> readWithoutPosition)
    {
        stations_.storage() = std::move(storage);
        readWithoutPosition_ = std::move(readWithoutPosition);
        notComputed_ = marksAtWhole_;
        replaced();
    }
    // The stations read without a position (for a put-back to keep with the stations).
    const std::set<int32_t>& stationsReadWithoutPosition() const { return readWithoutPosition_; }
    // The calculated values a cancelled operation or a refused change kept put back; the
    // edge terms kept for the next recomputation go with the outlines they were found for.
    void putBack(KeptValues<Station>& kept)
    {
        kept.putBack();
        // The stations it kept get back their marks as well.
        if (notComputed_.size() < marksAtValues_.size())
            notComputed_.resize(marksAtValues_.size(), 0);
        for (std::size_t k = 0; k < marksAtValues_.size(); ++k)
            notComputed_[k] = marksAtValues_[k];
        clearKept();
        announce(StationChange::Everything);
    }

    // ---- What a user's operation that may be cancelled keeps (by its number; 0: none). ----
    // What keeps the calculated values the operation's loops replace, made at its first call
    // for the operation (`made` then set, for the caller to have Cancel put them back: it
    // holds them while the operation runs); null outside an operation, or once the stations
    // were kept whole for it.
    std::shared_ptr<KeptValues<Station>> keptFor(uint64_t operation, bool& made)
    {
        made = false;
        if (operation == 0 || (operation == keptOperation_ && keptWhole_))
            return nullptr;
        std::shared_ptr<KeptValues<Station>> kept = operation == keptOperation_ ? kept_.lock() : nullptr;
        if (!kept) {
            kept = std::make_shared<KeptValues<Station>>(stations_);
            marksAtValues_ = notComputed_;
            keptOperation_ = operation;
            keptWhole_ = false;
            kept_ = kept;
            made = true;
        }
        return kept;
    }
    // The stations are kept whole for the operation (by whoever puts them back): its loops
    // keep nothing more.
    void keepWhole(uint64_t operation)
    {
        marksAtWhole_ = notComputed_;
        keptOperation_ = operation;
        keptWhole_ = true;
        kept_.reset();
    }
    // What was kept is put back: an operation that goes on keeps anew.
    void forgetKept()
    {
        keptOperation_ = 0;
        keptWhole_ = false;
        kept_.reset();
    }

    void reset() override
    {
        stations_.clear();
        readWithoutPosition_.clear();
        notComputed_.clear();
        setDCOffset(0);
        markSaved();
        clearKept();
        announce(StationChange::Everything);
    }

private:
    double meanOffsetOf(MagComponent shown) const override
    {
        return Traits::meanOffset(stations_, shown, &notComputed_);
    }
    double misfitOf(MagComponent shown) const override { return Traits::misfit(stations_, shown, DCOffset(), &notComputed_); }
    int32_t observedCountOf(MagComponent shown, bool computedOnly) const override
    {
        return Traits::observedCount(stations_, shown, computedOnly ? &notComputed_ : nullptr);
    }
    // A station's computation that gives false on a failure (one(station)), made to throw it,
    // naming the body it failed at, for a loop to report once: station k is at(k).
    template <class At, class One>
    static std::function<void(int32_t k)> throwing(At at, One one)
    {
        return [at, one](int32_t k) {
            if (!one(at(k)))
                throw CalculationFailure("station " + std::to_string(k), lastFailedBody());
        };
    }
    // A computation of every body at station k (throwing its failure) that marks the station
    // computed, or not. A station where the field has no value is marked so, as no failure:
    // the change that put it there stands.
    template <class One>
    std::function<void(int32_t k)> marking(One one)
    {
        return [this, one](int32_t k) {
            try {
                one(k);
            } catch (const NoFiniteValue&) {
                markComputed(k, false);
                return;
            } catch (...) {
                markComputed(k, false);
                throw;
            }
            markComputed(k, true);
        };
    }
    // A body's computation at station k that marks a failure; a station not computed is
    // computed whole instead (`whole`, given where any is).
    template <class One>
    std::function<void(int32_t k)> bodyMarking(std::function<void(int32_t k)> whole, One one)
    {
        return [this, whole = std::move(whole), one](int32_t k) {
            if (whole && notComputed(k)) {
                whole(k);
                return;
            }
            try {
                one(k);
            } catch (const NoFiniteValue&) {
                markComputed(k, false);
            } catch (...) {
                markComputed(k, false);
                throw;
            }
        };
    }
    // Station k of this set.
    auto inSet()
    {
        return [this](int32_t k) -> Station& { return stations_(k); };
    }

    // The stations replaced whole: told, and marked changed.
    void replaced()
    {
        announce(StationChange::Observed);
        announce(StationChange::Everything);
        setChanged(true);
    }

    OneBased<Station> stations_;
    std::vector<typename Traits::Total> heldTotals_; // while a read's stations compute
    int holds_ = 0;
    // What the operation numbered keptOperation_ keeps (see keptFor).
    uint64_t keptOperation_ = 0;
    bool keptWhole_ = false;
    std::weak_ptr<KeptValues<Station>> kept_;
};

extern template class StationSet<Measurement>;
extern template class StationSet<MagMeasurement>;

} // namespace veltrano
