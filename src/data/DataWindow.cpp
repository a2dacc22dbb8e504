// The gravity data window: its form, opening, binding to the model window, closing and maker.
#include "data/DataWindow.h"

#include "platform/EditNumberField.h"
#include "platform/UnixButton.h"
#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/FormLayout.h"

#include <QLabel>

namespace veltrano {

namespace {
constexpr int designWidth = 450;
constexpr int designHeight = 387;
} // namespace

DataWindow::DataWindow() : StationWindow(QStringLiteral("DataWindow"), QStringLiteral("Gravity Data"))
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

DataWindow::~DataWindow()
{
    // A window deleted without closing leaves no link behind.
    if (myModelTable && myModelTable->myDataWindow == this)
        myModelTable->myDataWindow = nullptr;
}

void DataWindow::Layout()
{
    layoutContent(QStringLiteral("DataWindowContent"), QSize(designWidth, designHeight));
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
    orderTabs();
}

void DataWindow::Event_Open()
{
    numMeasurements = 11;
    {
        Raised showing(loading);
        EditNumMeasurements()->setText(QString::number(numMeasurements));
    }
    isChanged = false;
    DCOffset = 0;
    DCOffsetEF()->setText(QStringLiteral("0.0"));
}

bool DataWindow::start(ModelTable* mt)
{
    if (!mt)
        return false;
    myModelTable = mt;
    {
        Raised placing(loading);
        fitRows(numMeasurements);
        setEditableColumns(Utilities::useErrorBars);
        placeAndComputeRows();
    }
    if (section())
        section()->loadModelData();
    return true;
}

void DataWindow::appendStation()
{
    Measurement s;
    s.myDataWindow = this;
    s.ObsAnomaly = -9999;
    myMeasurements.append(std::move(s));
}

void DataWindow::keepStations(int32_t n)
{
    if (n < myMeasurements.ubound())
        myMeasurements.resize(n);
}

void DataWindow::placeStation(int32_t k, double x, double z)
{
    Measurement& s = myMeasurements(k);
    s.x = x;
    s.z = z;
    if (!s.updateAll())
        reportStationFailure();
}

void DataWindow::unplaceStation(int32_t k)
{
    Measurement& s = myMeasurements(k);
    s.x = -9999;
    s.z = -9999;
    s.totalCalcAnomaly = s.ObsAnomaly;
}

void DataWindow::Event_Close()
{
    ModelTable* mt = myModelTable;
    if (!mt)
        return;
    if (mt->gravWinLimits.ubound() < 4)
        mt->gravWinLimits.resize(4);
    mt->gravWinLimits(1) = top();
    mt->gravWinLimits(2) = left();
    mt->gravWinLimits(3) = height();
    mt->gravWinLimits(4) = width();
    if (mt->myDataWindow == this)
        mt->myDataWindow = nullptr;
    mt->checkClosedWindows(this);
}

void installDataWindowMaker()
{
    neighbours().newDataWindow = []() -> DataWindowLink* {
        auto* window = new DataWindow;
        window->Event_Open();
        window->show();
        return window;
    };
}

} // namespace veltrano
