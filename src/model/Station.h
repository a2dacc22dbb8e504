// What a station needs of its data window: the model's bodies, and one failure report per pass.
#pragma once

#include "model/Body.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace veltrano {

// Thrown when a body's anomaly at a station, or the station's total, is not a
// finite number, so that no NaN or infinity ever reaches a station's values.
// `body()` is the body whose anomaly it is; 0 for the total of the bodies.
class CalculationFailure : public std::runtime_error {
public:
    CalculationFailure(const std::string& what, int32_t body) : std::runtime_error(what), body_(body) {}
    int32_t body() const { return body_; }

private:
    int32_t body_;
};

// Thrown where the field itself has no value at a magnetic station: it stands on a corner
// of the outline of a body magnetised in the section (body::magHasNoValueAt). Nothing of
// the model failed: an edit that puts a corner on a station stands, and the station shows
// no value until no corner is on it; a station given such a position is not taken.
class NoFiniteValue : public CalculationFailure {
public:
    using CalculationFailure::CalculationFailure;
};

// What a station could not compute: its gravity or its magnetic anomaly (or
// either, unknown), of body `body` (0: of no one body, as a total beyond the
// range of a double).
struct FailedCalculation {
    enum class Anomaly { Unknown, Gravity, Magnetic };
    Anomaly anomaly = Anomaly::Unknown;
    int32_t body = 0;
};

// The body a station's computation of every body (updateAll, deleteBody) last failed at on
// this thread (0: of no one body, as a total beyond the range of a double), for the loop that
// reports the failure to name it: each such computation that fails notes it before it returns.
int32_t lastFailedBody();
void noteFailedBody(int32_t body);
// The body to blame where a station's computation of `count` bodies failed at body `failed`,
// the `made` before it computed: that body where another computes there (`computes(j)`, any
// failure of it as none), else 0: no body computes at the station's place, which is to blame.
template <class Computes>
int32_t blamedBody(int32_t failed, int32_t made, int32_t count, Computes computes)
{
    if (made > 0)
        return failed;
    for (int32_t j = failed + 1; j <= count; ++j) {
        try {
            if (computes(j))
                return failed;
        } catch (...) {
        }
    }
    return 0;
}

// What a station computes with: implemented by the model document's station sets.
class StationOwner {
public:
    virtual ~StationOwner() = default;
    // The bodies of the model the stations belong to; null when there is none.
    virtual const BodyList* modelBodies() const = 0;
};

// Whether a station recomputing a body settles the body's orientation
// (body::drawPolarity) first, or its caller did so since the polygon last
// changed, once for all the stations of a pass.
enum class BodyOrientation { Settle, Settled };

// Settles every body's orientation once, on the calling thread, before a pass
// computes every body at many stations (on several threads). Settled when every
// body was settled; Settle when one could not be (an empty slot, a polygon that
// cannot be settled): the stations then settle each body again, which changes
// nothing of a settled body and fails at that body as a station alone does.
BodyOrientation settleBodies(const BodyList& bodies);

// The bodies a station reaches through its owner (NilObject without an
// owner or a model), and body i of them (NilObject for an empty slot,
// OutOfBounds outside the array).
const BodyList& stationBodies(const StationOwner* owner);
body& stationBody(const BodyList& bodies, int32_t i);

// The message a station shows when its recomputation fails.
inline constexpr const char* kStationFailureMessage = "Error when calculating grav for measurement";

// While one of these lives, a station's failure message is shown at most once,
// so a data window recomputing all its stations reports a failing model once.
// The model only counts; the windows show the message (reportStationFailure).
// A pass that holds its failures (an edit of the model that is put back when a
// station cannot compute it) keeps the first one for its owner and shows none.
class RecalculationPass {
public:
    enum class Failures { Reported, Held };
    explicit RecalculationPass(Failures failures = Failures::Reported);
    ~RecalculationPass();
    RecalculationPass(const RecalculationPass&) = delete;
    RecalculationPass& operator=(const RecalculationPass&) = delete;

    // Counts a failure: held by the innermost pass alive that holds failures
    // (false: nothing to show); otherwise true when its message is to be shown,
    // that is outside every pass, or the first time in the outermost pass alive.
    static bool failureToReport(const FailedCalculation& what = {});
    // The first failure this pass held; none while nothing failed.
    const std::optional<FailedCalculation>& heldFailure() const { return held_; }

private:
    RecalculationPass* outer_;
    Failures failures_;
    bool reported_ = false;
    std::optional<FailedCalculation> held_;
};

} // namespace veltrano
