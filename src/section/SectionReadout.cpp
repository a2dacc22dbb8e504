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
    const double x = mySectionCanvas_->XData(p.x());
    const double y = mySectionCanvas_->YData(p.y());
    infoText_->setText(QStringLiteral("X: ") + ModelTable::formattedString(x) + QStringLiteral(" Y: ")
        + ModelTable::formattedString(y));
    mySectionCanvas_->changedMousePosition = false;
}

} // namespace veltrano
