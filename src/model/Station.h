// What a station needs of its data window: the model's bodies, and one failure report per pass.
#pragma once

#include "model/Body.h"

namespace veltrano {

// Implemented by the gravity and magnetic data windows.
class StationOwner {
public:
    virtual ~StationOwner() = default;
    // The bodies of the window's model window; null when there is none.
    virtual const BodyList* modelBodies() const = 0;
};

// While one of these lives, a station's failure message is shown at most once,
// so a data window recomputing all its stations reports a failing model once.
class RecalculationPass {
public:
    RecalculationPass();
    ~RecalculationPass();
    RecalculationPass(const RecalculationPass&) = delete;
    RecalculationPass& operator=(const RecalculationPass&) = delete;

    // Shows the station failure message unless this pass has shown it already.
    static void reportFailure();

private:
    RecalculationPass* outer_;
    bool reported_ = false;
};

} // namespace veltrano
