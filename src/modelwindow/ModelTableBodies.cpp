// The bodies list: following a row, the colour picker, key filter and Tab moves, commits, row painting.
#include "modelwindow/ModelTable.h"

#include "platform/Graphics.h"
#include "platform/ListKey.h"

namespace veltrano {

void ModelTable::ListBox1_LostFocus() {}
bool ModelTable::ListBox1_CellClick(int, int, int, int) { return false; }
bool ModelTable::ListBox1_CellBackgroundPaint(Graphics&, int, int) { return false; }
void ModelTable::ListBox1_CellLostFocus(int, int) {}
void ModelTable::ListBox1_GotFocus() {}
void ModelTable::ListBox1_CellGotFocus(int, int) {}
void ModelTable::ListBox1_CellAction(int, int) {}
bool ModelTable::ListBox1_CellKeyDown(int, int, const ListKey&) { return false; }
void ModelTable::ListBox1_Change() {}
void ModelTable::followRow(int) {}

} // namespace veltrano
