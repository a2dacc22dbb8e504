// The Add and Delete buttons on bodies and vertices, and the two ways a body enters the model.
#include "modelwindow/ModelTable.h"

namespace veltrano {

void ModelTable::AddBodyButton_Action() {}
void ModelTable::DeleteBodyButton_Action() {}
void ModelTable::addBodyMode() {}
void ModelTable::addPointMode() {}
void ModelTable::deleteBodyMode() {}
void ModelTable::deletePointMode() {}

} // namespace veltrano
