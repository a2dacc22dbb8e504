/*
 * Runs the shared question box and keeps its answer in two flags. ShowModalWithin clears them,
 * centres the box and hands it to the modal runner; a button's action sets the flags and hides the
 * window, and the caller reads them afterwards. Because one object serves successive questions, an
 * answer must be read before the next one is asked. Show and hide events keep the window list in
 * step with what is on screen.
 */
#include "common/AlertWindow.h"

#include "platform/Dialogs.h"
#include "platform/FormLayout.h"
#include "platform/WindowList.h"

#include <QLabel>
#include <QPushButton>

namespace veltrano {

AlertWindow& AlertWindow::instance()
{
    return ImplicitInstance<AlertWindow>::get();
}

AlertWindow* AlertWindow::makeInstance()
{
    return new AlertWindow;
}

AlertWindow* AlertWindow::existing()
{
    return ImplicitInstance<AlertWindow>::existing();
}

AlertWindow::AlertWindow()
{
    Layout();
    CreateControls();
}

AlertWindow::~AlertWindow()
{
    // Needed for a box destroyed while shown: once this destructor has finished, hiding by the
    // base class no longer reaches the hideEvent here.
    WindowList::instance().remove(this);
}

void AlertWindow::Layout()
{
    setObjectName(QStringLiteral("AlertWindow"));
    setWindowTitle(QStringLiteral("Alert"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void AlertWindow::CreateControls()
{
    auto* form = new FormLayout(this, QSize(447, 124));
    QFont font = pixelFont(QStringLiteral("System"), 12);
    staticText1_ = form->place(new QLabel(QStringLiteral("Label:")), 13, 14, 421, 63,
        LockLeft | LockTop | LockRight | LockBottom);
    staticText1_->setObjectName(QStringLiteral("StaticText1"));
    staticText1_->setFont(pixelFont(QStringLiteral("System"), 12, true));
    staticText1_->setWordWrap(true);
    staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    staticText1_->setStyleSheet(QStringLiteral("color: black"));
    okButton_ = form->place(new QPushButton(QStringLiteral("&OK")), 324, 88, 103, 20, LockRight | LockBottom);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    cancelButton_ = form->place(new QPushButton(QStringLiteral("&Cancel")), 198, 88, 114, 20, LockRight | LockBottom);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    noButton_ = form->place(new QPushButton(QStringLiteral("&No")), 13, 88, 91, 20, LockLeft | LockBottom);
    noButton_->setObjectName(QStringLiteral("NoButton"));
    // A caller that wants a third answer shows it through NoButton(). ShowModalWithin leaves its
    // visibility alone, so that choice carries over to later questions.
    noButton_->setVisible(false);
    for (QPushButton* b : {okButton_, cancelButton_, noButton_}) {
        b->setFont(font);
        // Without this, Qt would let Return press whichever button has the focus; now Return goes
        // to OK, the default button, even while Cancel has it.
        b->setAutoDefault(false);
    }
    okButton_->setDefault(true);
    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, noButton_);
    connect(okButton_, &QPushButton::clicked, this, &AlertWindow::OKButton_Action);
    connect(cancelButton_, &QPushButton::clicked, this, &AlertWindow::cancelButton_Action);
    connect(noButton_, &QPushButton::clicked, this, &AlertWindow::NoButton_Action);
}

void AlertWindow::ShowModalWithin(QWidget* parent)
{
    // A question that ends without a button (the title bar's close box) must
    // never read as the answer to an earlier one.
    ok = false;
    no = false;
    // Without a parent the box keeps its position. Over a window centred at (500, 400), a box of
    // 447 x 124 has its own centre at (223, 61) and moves to (277, 339).
    if (parent && parent->window()) {
        QWidget* over = parent->window();
        move(over->geometry().center() - rect().center());
    }
    dialogs().runModal(*this);
}

void AlertWindow::OKButton_Action()
{
    // The flags are set before hide(), because hiding is what lets the waiting caller go on and
    // read them.
    ok = true;
    no = false;
    hide();
}

void AlertWindow::cancelButton_Action()
{
    ok = false;
    no = false;
    hide();
}

void AlertWindow::NoButton_Action()
{
    ok = false;
    no = true;
    hide();
}

void AlertWindow::reject()
{
    // Clears the answer first, so that whatever listens to the dialog's rejected signal already
    // finds both flags false.
    cancelButton_Action();
    QDialog::reject();
}

// Listed while it is shown: a hidden question box is no open window.
void AlertWindow::showEvent(QShowEvent* event)
{
    WindowList::instance().add(this, MovableModalFrame);
    QDialog::showEvent(event);
}

void AlertWindow::hideEvent(QHideEvent* event)
{
    WindowList::instance().remove(this);
    QDialog::hideEvent(event);
}

} // namespace veltrano
