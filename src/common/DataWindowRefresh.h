// What the Preferences dialog asks of each open gravity or magnetic data window.
#pragma once

namespace veltrano {

// The data windows implement this beside their window class; the dialog finds
// them in the window list.
class DataWindowRefresh {
public:
    virtual ~DataWindowRefresh() = default;
    // Shows or hides the error column as the uncertainty setting says.
    virtual void changeErrorsView() = 0;
    // Rewrites every displayed number with the current number of digits.
    virtual void refreshAllValues() = 0;
};

} // namespace veltrano
