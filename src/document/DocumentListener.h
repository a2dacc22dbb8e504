// What a view of the model document hears: each change, told once after it is made.
#pragma once

#include "document/ModelState.h"

#include <cstdint>
#include <vector>

namespace veltrano {

class ModelDocument;

// Every method has an empty default, so a view overrides only what it shows. A listener
// that goes leaves every document it listens to, and a document that goes leaves its
// listeners, so neither is ever told through a pointer that outlived it.
class DocumentListener {
public:
    DocumentListener() = default;
    DocumentListener(const DocumentListener&) = delete;
    DocumentListener& operator=(const DocumentListener&) = delete;
    virtual ~DocumentListener();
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
    // The body whose vertices the model window lists was set (ModelDocument::showBody): told
    // each time, also when it is the same body, whose vertices are then listed anew; no edit.
    virtual void shownBodyChanged() {}
    // The model was marked saved, or its saved mark put back. An operation that changes what
    // the model file holds marks it changed without telling it: shown when the edit is done.
    virtual void savedStateChanged() {}

    // What the stations of one kind show changed, told by the document once, when the edit in
    // which their set changed them ends (before editDone): each kind of change made once, in
    // the order of StationChange.
    virtual void stationsChanged(Stations /*kind*/, StationChange /*what*/) {}
    // The stations of one kind became changed since their file, or saved (told at once).
    virtual void stationsSavedStateChanged(Stations /*kind*/) {}

    // One operation on the document is done: a view that gathered what it was told shows it
    // now. Told after every change made outside an edit, and once at the end of an edit (also
    // when a failure leaves the edit: it must not throw).
    virtual void editDone() {}

    // It listens to `document` from now on (told by addListener).
    virtual void listening(const ModelDocument& /*document*/) {}

protected:
    // The documents it listens to.
    const std::vector<ModelDocument*>& heardDocuments() const { return documents_; }

private:
    friend class ModelDocument;
    std::vector<ModelDocument*> documents_;
};

} // namespace veltrano
