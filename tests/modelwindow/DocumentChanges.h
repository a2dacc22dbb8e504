// A test's own changes of the model: the bounds, units or View marks as `change` leaves a copy
// of them, the other fields kept, each stored through the document's operation.
#pragma once

#include "document/ModelDocument.h"

namespace veltrano::testing {

template <typename Change>
void changeEdges(ModelDocument& doc, Change change)
{
    SectionEdges edges = doc.edges();
    change(edges);
    doc.setEdges(edges);
}

template <typename Change>
void changeUnits(ModelDocument& doc, Change change)
{
    DisplayUnits units = doc.units();
    change(units);
    doc.setUnits(units);
}

template <typename Change>
void changeView(ModelDocument& doc, Change change)
{
    ViewMarks view = doc.view();
    change(view);
    doc.setView(view);
}

} // namespace veltrano::testing
