// A data window's stations computed anew through the window's own loop, as the document has
// it done after an edit: what the benches time of a window's recomputation.
#pragma once

#include "data/StationWindow.h"
#include "document/StationSet.h"

#include <cstdint>

namespace veltrano {

// Body b computed anew at the window's stations, and the window showing its stations' change.
inline void recomputeBodyAt(StationWindow& w, int32_t b)
{
    StationLoop& loop = w;
    loop.runRecomputation([&] {
        w.stations().recalculateBody(b, loop);
        w.showStationChange(StationChange::Everything);
    });
}

// Every body computed anew at the window's stations, and every body's overhead mark set again.
inline void recomputeEveryBodyAt(StationWindow& w)
{
    StationLoop& loop = w;
    loop.runRecomputation([&] {
        w.stations().recalculateAll(loop);
        w.stations().markEveryOverhead();
    });
}

} // namespace veltrano
