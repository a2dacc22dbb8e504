// The magnetic data window: its form, opening, binding to the model window, closing and maker.
#include "data/MagneticsWindow.h"

#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "data/MagStations.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/FormLayout.h"
#include "platform/Quit.h"
#include "platform/UnixButton.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace veltrano {

MagneticsWindow::MagneticsWindow() : StationWindowOf(QStringLiteral("MagneticsWindow"), QStringLiteral("Magnetic Data"))
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

MagneticsWindow::~MagneticsWindow()
{
    // Qt deletes child widgets in the base class destructor, after this class's part is gone; with
    // the filter taken off here, late popup events can't reach a half-destroyed window.
    if (componentPopup_)
        componentPopup_->removeEventFilter(this);
}

void MagneticsWindow::Layout()
{
    layoutContent(QStringLiteral("MagneticsWindowContent"));
}

void MagneticsWindow::CreateControls()
{
    _CreateControls0();
}

void MagneticsWindow::_CreateControls0()
{
    makeControls();
    componentPopup_ = new QComboBox;
    componentPopup_->setObjectName(QStringLiteral("componentPopup"));
    componentPopup_->addItems(
        {QStringLiteral("Total field"), QStringLiteral("Horizontal field"), QStringLiteral("Vertical field")});
    // Index 0 is the total field, matching the initial cellsShow_. The change signal isn't
    // connected yet, so filling the popup doesn't run componentPopup_Change.
    componentPopup_->setCurrentIndex(0);
    componentPopup_->setFont(pixelFont(QStringLiteral("System"), 12));
    StaticText2()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    FormLayout& f = *form_;
    const int lt = LockLeft | LockTop;
    const int tr = LockTop | LockRight;
    f.place(DataListBox(), -1, 50, 452, 337, lt | LockRight | LockBottom);
    // The misfit ends where "Number of measurements:" begins, and widens with it.
    f.place(RMSText(), 4, 2, 200, 20, lt | LockRight);
    f.place(StaticText1(), 205, 3, 159, 20, tr);
    f.place(EditNumMeasurements(), 365, 2, 80, 22, tr);
    f.place(componentPopup_, 4, 23, 123, 19, lt);
    // The label runs from 131 to 253, just short of the offset field at 254. It widens with the
    // window, and its right-aligned text stays beside that field, which moves with the right edge.
    f.place(StaticText2(), 131, 25, 122, 20, lt | LockRight);
    f.place(DCOffsetEF(), 254, 23, 70, 22, tr);
    f.place(CalcOffsetButton(), 332, 25, 115, 20, tr);
    fitFieldLabels();
    keepLeastSize({" gammas", " nT"});
    orderTabs();
    // These two calls come after orderTabs to put the popup between the measurement count and the
    // offset field.
    setTabOrder(EditNumMeasurements(), componentPopup_);
    setTabOrder(componentPopup_, DCOffsetEF());

    // The mouse goes down on the popup before its choice can change.
    componentPopup_->installEventFilter(this);
    connect(componentPopup_, &QComboBox::currentIndexChanged, this, [this] { guard([this] { componentPopup_Change(); }); });
}

bool MagneticsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == componentPopup_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        bool consumed = false;
        guard([&] { consumed = componentPopup_MouseDown(at.x(), at.y()); });
        if (consumed)
            return true;
    }
    // A popup press that wasn't consumed also goes on to the base filter, like every other event.
    return StationWindow::eventFilter(watched, event);
}

bool MagneticsWindow::componentPopup_MouseDown(int, int)
{
    // A value typed while the total is shown must be stored before, say, the horizontal field is
    // chosen, or it would be taken for the wrong component.
    DataListBox()->commitPendingEdit();
    // False lets the press through, so the popup still opens.
    return false;
}


void installMagWindowMaker()
{
    // No window is built here, only when the maker is called; the caller gets it as a
    // MagWindowLink.
    neighbours().newMagWindow = []() -> MagWindowLink* { return openShown(new MagneticsWindow); };
}

} // namespace veltrano
