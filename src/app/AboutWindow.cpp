/*
 * Builds a small fixed-size modal box from two labels and funnels each way of dismissing it into
 * one close path. A mouse press and a dialog rejection both call close(), and closeEvent then runs
 * the follow-up in afterDialogClosed once per box. That follow-up takes the box off the window
 * list before the model window, or a quit request, settles whether the program goes on.
 */
#include "app/AboutWindow.h"

#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/FormLayout.h"
#include "platform/Quit.h"
#include "platform/WindowList.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace veltrano {

void afterDialogClosed(QWidget* dialog)
{
    // The closing dialog no longer counts among the open windows.
    WindowList::instance().remove(dialog);
    // While the program quits, every window closes anyway.
    if (quitting())
        return;
    if (ModelTable* model = Utilities::findModelWindow())
        model->checkClosedWindows();
    else
        requestQuit();
}

AboutWindow& AboutWindow::instance()
{
    return ImplicitInstance<AboutWindow>::get();
}

AboutWindow* AboutWindow::makeInstance()
{
    return new AboutWindow;
}

AboutWindow* AboutWindow::existing()
{
    return ImplicitInstance<AboutWindow>::existing();
}

QString AboutWindow::credits()
{
    return QStringLiteral(
        "Veltrano computes the gravity and magnetic anomalies of two-dimensional bodies along a survey profile.\n"
        "\n"
        "Written by the Veltrano developers. Free to use in teaching and research.");
}

QString AboutWindow::LongVersion()
{
    // An application version of "2.1" gives "Veltrano 2.1"; an unset one gives an empty text, not
    // the bare name.
    QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QString() : QStringLiteral("Veltrano ") + version;
}

AboutWindow::AboutWindow()
{
    Layout();
    CreateControls();
    WindowList::instance().add(this, DocumentFrame);
}

AboutWindow::~AboutWindow()
{
    // A normal close has already taken the box off the list; this covers a box destroyed without
    // being closed.
    WindowList::instance().remove(this);
}

void AboutWindow::Layout()
{
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Veltrano"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    setFixedSize(432, 125);
    // Needs the fixed size set above, since rect() supplies the half-size: on an available area of
    // 1920 by 1040 at the origin, (959, 519) minus (215, 62) puts the corner at (744, 457).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void AboutWindow::CreateControls()
{
    auto* form = new FormLayout(this, QSize(432, 125));
    staticText1_ = form->place(new QLabel(credits()), 20, 34, 381, 115);
    staticText1_->setObjectName(QStringLiteral("StaticText1"));
    staticText1_->setFont(pixelFont(QStringLiteral("System"), 12));
    staticText1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    staticText1_->setWordWrap(true);
    staticText2_ = form->place(new QLabel(QStringLiteral("Version")), 50, 2, 329, 20);
    staticText2_->setObjectName(QStringLiteral("StaticText2"));
    staticText2_->setFont(pixelFont(QStringLiteral("System"), 16, true));
    staticText2_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    for (QLabel* label : {staticText1_, staticText2_}) {
        label->setStyleSheet(QStringLiteral("color: black"));
        // Without text interaction the labels let mouse presses through to the window, so a click
        // on the text closes the box too.
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    // Replaces the placeholder "Version"; the label must exist by now, and it goes blank when no
    // version is set.
    StaticText2_Open();
}

void AboutWindow::StaticText2_Open()
{
    staticText2_->setText(LongVersion());
}

void AboutWindow::showModal()
{
    dialogs().runModal(instance());
}

bool AboutWindow::Event_MouseDown(int, int)
{
    close();
    // False makes mousePressEvent ignore the event. The object is still there to return to,
    // because Qt defers the deletion that follows a close.
    return false;
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    QPoint at = event->position().toPoint();
    if (!Event_MouseDown(at.x(), at.y()))
        event->ignore();
}

void AboutWindow::reject()
{
    // QDialog's own reject only hides the dialog, so Escape would skip closeEvent and its
    // follow-up.
    close();
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closed_)
        return;
    // Set before the follow-up runs, so that a further close event arriving during it or later is
    // accepted but does nothing more.
    closed_ = true;
    // Hiding ends a modal run; the box is destroyed once the run has returned.
    Event_Close();
}

void AboutWindow::Event_Close()
{
    afterDialogClosed(this);
}

} // namespace veltrano
