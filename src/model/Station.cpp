/*
 * Gives stations checked access to their model's bodies and decides which calculation failures are
 * shown. The last failed body is noted per thread, whereas the living passes form one chain shared
 * by all threads, linked from the innermost outward. Passes must therefore end in the reverse
 * order of their creation.
 */
#include "model/Station.h"

#include "model/NilObject.h"

namespace veltrano {

namespace {
RecalculationPass* currentPass = nullptr;
thread_local int32_t failedBody = 0;
} // namespace

int32_t lastFailedBody()
{
    return failedBody;
}

void noteFailedBody(int32_t body)
{
    failedBody = body;
}

const BodyList& stationBodies(const StationOwner* owner)
{
    if (!owner)
        throw NilObject("station has no data window");
    const BodyList* bodies = owner->modelBodies();
    if (!bodies)
        throw NilObject("data window has no model window");
    return *bodies;
}

body& stationBody(const BodyList& bodies, int32_t i)
{
    const BodyRef& item = bodies(i);
    if (!item)
        throw NilObject("no body at index " + std::to_string(i));
    return *item;
}

BodyOrientation settleBodies(const BodyList& bodies)
{
    BodyOrientation settled = BodyOrientation::Settled;
    for (int32_t i = 1; i <= bodies.ubound(); ++i) {
        try {
            // A failure does not end the loop, so the bodies after it are still settled.
            stationBody(bodies, i).drawPolarity();
        } catch (...) {
            settled = BodyOrientation::Settle;
        }
    }
    return settled;
}

RecalculationPass::RecalculationPass(Failures failures) : outer_(currentPass), failures_(failures)
{
    currentPass = this;
}

RecalculationPass::~RecalculationPass()
{
    currentPass = outer_;
}

bool RecalculationPass::failureToReport(const FailedCalculation& what)
{
    // The search runs outward, so a reporting pass nested in a holding one leaves its failure to
    // the holder. Only the first failure is kept; later ones are dropped silently.
    for (RecalculationPass* pass = currentPass; pass; pass = pass->outer_) {
        if (pass->failures_ == Failures::Held) {
            if (!pass->held_)
                pass->held_ = what;
            return false;
        }
    }
    // Nested passes belong to the outermost one: one message for all of them.
    RecalculationPass* pass = currentPass;
    while (pass && pass->outer_)
        pass = pass->outer_;
    if (pass) {
        if (pass->reported_)
            return false;
        pass->reported_ = true;
    }
    return true;
}

} // namespace veltrano
