// The position readout: the pointer's place on the section, read at most once per tick.
#include "section/SectionWindow.h"

#include "modelwindow/ModelTable.h"

#include <QLabel>
#include <QTimer>

namespace veltrano {

void SectionWindow::mySectionCanvas_MouseEnter()
{
    xyTimer_->start();
}

void SectionWindow::mySectionCanvas_MouseExit()
{
    xyTimer_->stop();
}

void SectionWindow::XYTimer_Action()
{
    // The numbers are formatted as the model window shows them; without one, nothing is read.
    if (!myModelWindow || !mySectionCanvas_->changedMousePosition)
        return;
    const QPoint p = pointerPosition ? pointerPosition() : QPoint();
    const double du = myModelWindow->document().units().distanceUnit;
    readoutMetres_ = QPointF(mySectionCanvas_->XData(p.x()) * du, mySectionCanvas_->YData(p.y()) * du);
    showReadout();
    mySectionCanvas_->changedMousePosition = false;
}

void SectionWindow::showReadout()
{
    if (!myModelWindow || !readoutMetres_)
        return;
    const double du = myModelWindow->document().units().distanceUnit;
    infoText_->setText(QStringLiteral("X: ") + myModelWindow->formattedString(readoutMetres_->x() / du)
        + QStringLiteral(" Y: ") + myModelWindow->formattedString(readoutMetres_->y() / du));
}

} // namespace veltrano
