#include "document/ModelDocument.h"

#include <algorithm>

namespace veltrano {

// Each listener in the order it came; one that a listener removes is not told after it goes.
template <typename Tell>
void ModelDocument::tell(Tell tell)
{
    const std::vector<DocumentListener*> listeners = listeners_;
    for (DocumentListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            tell(*listener);
}

void ModelDocument::setEdges(const SectionEdges& edges)
{
    if (edges == edges_)
        return;
    edges_ = edges;
    tell([](DocumentListener& l) { l.boundsChanged(); });
}

void ModelDocument::setUnits(const DisplayUnits& units)
{
    if (units == units_)
        return;
    units_ = units;
    tell([](DocumentListener& l) { l.unitsChanged(); });
}

void ModelDocument::setView(const ViewMarks& view)
{
    if (view == view_)
        return;
    view_ = view;
    tell([](DocumentListener& l) { l.viewChanged(); });
}

void ModelDocument::setLatitude(double degrees)
{
    if (degrees == latitude_)
        return;
    latitude_ = degrees;
    tell([](DocumentListener& l) { l.latitudeChanged(); });
}

int32_t ModelDocument::takeBodyNumber()
{
    return ++lastAddedBody_;
}

void ModelDocument::setLastAddedBody(int32_t n)
{
    lastAddedBody_ = n;
}

void ModelDocument::markChanged()
{
    changed_ = true;
    tell([](DocumentListener& l) { l.savedStateChanged(); });
}

void ModelDocument::markSaved()
{
    changed_ = false;
    tell([](DocumentListener& l) { l.savedStateChanged(); });
}

void ModelDocument::addListener(DocumentListener* listener)
{
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void ModelDocument::removeListener(DocumentListener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

} // namespace veltrano
