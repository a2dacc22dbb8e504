/*
 * Stores one component of a station vector in place: horizontal in x, vertical in z, total in y.
 */
#include "data/MagStations.h"

namespace veltrano {

void setComponentValue(myVector3d& v, MagComponent c, double value)
{
    switch (c) {
    case MagComponent::Horizontal:
        v.x = value;
        return;
    case MagComponent::Vertical:
        v.z = value;
        return;
    case MagComponent::Total:
        break;
    }
    v.y = value;
}

} // namespace veltrano
