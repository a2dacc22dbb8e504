// The gravity and magnetic stations' kinds: new stations, Paste Model Values and the data files.
#include "data/StationKinds.h"

#include "data/MagStations.h"
#include "data/StationDataFiles.h"

#include "model/MissingValue.h"
#include "model/NumberText.h"

namespace veltrano {

Measurement StationKind<Measurement>::newStation(StationOwner* owner)
{
    Measurement s;
    s.myDataWindow = owner;
    s.ObsAnomaly = kMissingValue;
    return s;
}

bool StationKind<Measurement>::pasteCalculated(Measurement& s, double offset)
{
    // A station without a position has no calculated value of its own: its total is
    // its observed value, which a paste would shift by the offset.
    if (!s.hasPosition())
        return false;
    // As the Calculated cell shows it: a sum beyond a double is the largest of its sign.
    s.ObsAnomaly = saturated(s.totalCalcAnomaly + offset);
    return true;
}

std::string StationKind<Measurement>::fileText(const OneBased<Measurement>& stations, bool withErrors)
{
    return gravityDataFileText(stations, withErrors);
}

MagMeasurement StationKind<MagMeasurement>::newStation(StationOwner* owner)
{
    return newMagStation(owner);
}

bool StationKind<MagMeasurement>::pasteCalculated(MagMeasurement& s, double offset)
{
    // A station without a position has nothing calculated of its own to take.
    if (!s.hasPosition() || !s.totalCalcAnomaly)
        return false;
    Vector3dRef observed = s.totalCalcAnomaly->copy();
    observed->x = saturated(observed->x + offset);
    observed->y = saturated(observed->y + offset);
    observed->z = saturated(observed->z + offset);
    s.ObsAnomaly = std::move(observed);
    return true;
}

std::string StationKind<MagMeasurement>::fileText(const OneBased<MagMeasurement>& stations, bool withErrors)
{
    return magDataText(stations, withErrors);
}

} // namespace veltrano
