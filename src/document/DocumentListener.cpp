#include "document/DocumentListener.h"

#include "document/ModelDocument.h"

namespace veltrano {

DocumentListener::~DocumentListener()
{
    // removeListener takes each document off the list.
    while (!documents_.empty())
        documents_.back()->removeListener(this);
}

} // namespace veltrano
