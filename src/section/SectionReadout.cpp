// The position readout: the pointer's place on the section, read at most once per tick.
#include "section/SectionWindow.h"

#include "common/Settings.h"
#include "modelwindow/ModelTable.h"

#include "model/FormatSignificant.h"

#include <QFontMetrics>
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
    const QString x = QStringLiteral("X: ");
    const QString y = QStringLiteral(" Y: ");
    // Each number too wide for its share of the label is cut to fit it (keeping its sign and
    // exponent), so that both show whole: X has half of what the two captions leave, Y the rest.
    const QFontMetrics metrics = infoText_->fontMetrics();
    const int32_t digits = myModelWindow->settings().significantDigits;
    int room = infoText_->contentsRect().width() - metrics.horizontalAdvance(x + y) - 2;
    auto fitted = [&](double value, int share) {
        const std::string text = fitNumberText(myModelWindow->formattedString(value).toStdString(),
            [&](const std::string& t) { return metrics.horizontalAdvance(QString::fromStdString(t)) <= share; },
            digits);
        return QString::fromStdString(text);
    };
    const QString shownX = fitted(readoutMetres_->x() / du, room / 2);
    room -= metrics.horizontalAdvance(shownX);
    infoText_->setText(x + shownX + y + fitted(readoutMetres_->y() / du, room));
}

} // namespace veltrano
