// The model window as a document: closing, activation, saving, printing and copying the model.
#include "modelwindow/ModelTable.h"

namespace veltrano {

// The close request is answered by closeEvent for now; nothing cancels it here.
bool ModelTable::Event_CancelClose(bool) { return false; }
void ModelTable::Event_Activate() {}
void ModelTable::Event_Close() {}

// File > Open is always the application's: it classifies the file first.
bool ModelTable::_FileOpenModel_Action() { return false; }

// Saving, printing and copying the model are not there yet: the commands pass on.
bool ModelTable::_FileSaveModel_Action() { return false; }
bool ModelTable::_FilePrint_Action() { return false; }
bool ModelTable::_EditCopyModel_Action() { return false; }
bool ModelTable::SaveModel(const QString&) { return false; }
int32_t ModelTable::printListbox(EditableList&, PageGraphics&, int32_t top, int32_t) { return top; }
void ModelTable::printModel(PageGraphics&, int32_t) {}
void ModelTable::copyModel() {}

} // namespace veltrano
