// What a station needs of its data window: the model's bodies, and one failure report per pass.
#pragma once

#include "model/Body.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace veltrano {

// Thrown when a body's anomaly at a station is not a finite number, so that
// no NaN or infinity ever reaches a station's values.
class CalculationFailure : public std::runtime_error {
public:
    explicit CalculationFailure(const std::string& what) : std::runtime_error(what) {}
};

// Implemented by the gravity and magnetic data windows.
class StationOwner {
public:
    virtual ~StationOwner() = default;
    // The bodies of the window's model window; null when there is none.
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

// The bodies a station reaches through its window (NilObject without a
// window or a model window), and body i of them (NilObject for an empty slot,
// OutOfBounds outside the array).
const BodyList& stationBodies(const StationOwner* owner);
body& stationBody(const BodyList& bodies, int32_t i);

// The message a station shows when its recomputation fails.
inline constexpr const char* kStationFailureMessage = "Error when calculating grav for measurement";

// While one of these lives, a station's failure message is shown at most once,
// so a data window recomputing all its stations reports a failing model once.
// The model only counts; the windows show the message (reportStationFailure).
class RecalculationPass {
public:
    RecalculationPass();
    ~RecalculationPass();
    RecalculationPass(const RecalculationPass&) = delete;
    RecalculationPass& operator=(const RecalculationPass&) = delete;

    // Counts a failure: true when its message is to be shown, that is outside
    // every pass, or the first time in the outermost pass alive.
    static bool failureToReport();

private:
    RecalculationPass* outer_;
    bool reported_ = false;
};

} // namespace veltrano
