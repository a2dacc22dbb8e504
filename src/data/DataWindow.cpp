// The gravity data window: its form, opening and maker.
#include "data/DataWindow.h"

#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/FormLayout.h"
#include "platform/UnixButton.h"

#include <QLabel>

namespace veltrano {

DataWindow::DataWindow() : StationWindowOf(QStringLiteral("DataWindow"), QStringLiteral("Gravity Data"))
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void DataWindow::Layout()
{
    layoutContent(QStringLiteral("DataWindowContent"));
}

void DataWindow::CreateControls()
{
    _CreateControls0();
}

void DataWindow::_CreateControls0()
{
    makeControls();
    FormLayout& f = *form_;
    const int lt = LockLeft | LockTop;
    f.place(DataListBox(), -1, 60, 452, 327, lt | LockRight | LockBottom);
    // The misfit ends where "Number of measurements:" begins.
    f.place(RMSText(), 4, 2, 200, 20, lt);
    f.place(StaticText1(), 205, 3, 159, 20, lt);
    f.place(EditNumMeasurements(), 365, 2, 80, 22, lt);
    f.place(StaticText2(), 4, 28, 116, 20, lt);
    f.place(DCOffsetEF(), 119, 27, 80, 22, lt);
    f.place(CalcOffsetButton(), 231, 28, 115, 20, lt);
    // The misfit has room for every text it shows; the row moves right to make it.
    fitLabelBesideField(f, RMSText(), StaticText1(), misfitLeastSize({" mGal"}).width());
    fitFieldLabels();
    keepLeastSize({" mGal"});
    orderTabs();
}


void installDataWindowMaker()
{
    neighbours().newDataWindow = []() -> DataWindowLink* { return openShown(new DataWindow); };
}

} // namespace veltrano
