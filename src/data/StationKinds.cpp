// The gravity and magnetic stations' data files.
#include "data/StationKinds.h"

#include "data/MagStations.h"
#include "data/StationDataFiles.h"

namespace veltrano {

// The header declares both specializations, so code that includes it links to these definitions;
// the primary template declares fileText but gives it no body.
template <>
std::string StationKind<Measurement>::fileText(const OneBased<Measurement>& stations, bool withErrors)
{
    return gravityDataFileText(stations, withErrors);
}

template <>
std::string StationKind<MagMeasurement>::fileText(const OneBased<MagMeasurement>& stations, bool withErrors)
{
    return magDataText(stations, withErrors);
}

} // namespace veltrano
