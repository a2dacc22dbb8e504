// The vertex list: filling it for a body, selecting a body's row, key filter and Tab moves, commits.
#include "modelwindow/ModelTable.h"

#include "platform/ListKey.h"

namespace veltrano {

void ModelTable::selectBody(int32_t) {}
bool ModelTable::GeometryListBox_CellKeyDown(int, int, const ListKey&) { return false; }
void ModelTable::GeometryListBox_CellLostFocus(int, int) {}
void ModelTable::GeometryListBox_GotFocus() {}
bool ModelTable::GeometryListBox_CompareRows(int, int, int, int&) { return false; }

} // namespace veltrano
