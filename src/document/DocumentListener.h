// What a view of the model document hears: each change, told once after it is made.
#pragma once

#include <cstdint>

namespace veltrano {

// Every method has an empty default, so a view overrides only what it shows.
class DocumentListener {
public:
    virtual ~DocumentListener() = default;
    // Body i was added (the last body), removed, or its values or polygon changed.
    virtual void bodyAdded(int32_t /*i*/) {}
    virtual void bodyRemoved(int32_t /*i*/) {}
    virtual void bodyChanged(int32_t /*i*/) {}
    // Whether body i stands over a station changed.
    virtual void overheadChanged(int32_t /*i*/) {}
    // Every body was replaced (a model read, or a change put back).
    virtual void modelReplaced() {}
    virtual void boundsChanged() {}
    virtual void unitsChanged() {}
    virtual void viewChanged() {}
    // The ambient field, the latitude or the profile's azimuth changed.
    virtual void fieldChanged() {}
    // The model became changed, or saved.
    virtual void savedStateChanged() {}
};

} // namespace veltrano
