#include "document/StationTraits.h"

#include "model/MissingValue.h"
#include "model/NumberText.h"

#include <array>
#include <memory>

namespace veltrano {

Measurement StationTraits<Measurement>::newStation(StationOwner* owner)
{
    Measurement s;
    s.owner = owner;
    s.ObsAnomaly = kMissingValue;
    return s;
}

bool StationTraits<Measurement>::pasteCalculated(Measurement& s, double offset)
{
    // A station without a position has no calculated value of its own: its total is
    // its observed value, which a paste would shift by the offset.
    if (!s.hasPosition())
        return false;
    // As the Calculated cell shows it: a sum beyond a double is the largest of its sign.
    s.ObsAnomaly = saturated(s.totalCalcAnomaly + offset);
    return true;
}

void setObserved(MagMeasurement& s, const myVector3d& observed, const myVector3d& error)
{
    // Two references into one object: each vector is a shared object of its own to
    // the station's users, at half the allocations of a station read.
    auto both = std::make_shared<std::array<myVector3d, 2>>(std::array<myVector3d, 2>{observed, error});
    myVector3d* first = both->data();
    s.ObsAnomaly = Vector3dRef(both, first);
    s.ObsError = Vector3dRef(std::move(both), first + 1);
}

MagMeasurement StationTraits<MagMeasurement>::newStation(StationOwner* owner)
{
    MagMeasurement s;
    s.owner = owner;
    myVector3d missing;
    missing.load(kMissingValue, kMissingValue, kMissingValue);
    setObserved(s, missing, missing);
    s.totalCalcAnomaly = std::make_shared<myVector3d>();
    return s;
}

bool StationTraits<MagMeasurement>::pasteCalculated(MagMeasurement& s, double offset)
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

} // namespace veltrano
