/*
 * Runs the modeless Preferences dialog, moving values between its controls, the shared Settings
 * and the model document's field. The constructor builds the controls before Event_Open loads
 * them. OK applies the choices, recomputes the magnetic view, saves and closes, while Cancel and
 * Escape only close. Both ways out pass through closeEvent, which runs Event_Close once.
 */
#include "app/PrefsWindow.h"

#include "app/AboutWindow.h"

#include "common/Settings.h"
#include "common/SigDigits.h"
#include "modelwindow/ModelTable.h"
#include "modelwindow/PrefsFile.h"
#include "platform/FormLayout.h"
#include "platform/UnixButton.h"
#include "platform/WindowList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>

namespace veltrano {

PrefsWindow* PrefsWindow::existing()
{
    return ImplicitInstance<PrefsWindow>::existing();
}

void PrefsWindow::showPreferences(Settings& settings)
{
    PrefsWindow* window = existing();
    // When a window is already open the settings argument goes unused: that window stays bound to
    // the reference it was built with.
    if (!window) {
        window = new PrefsWindow(settings);
        ImplicitInstance<PrefsWindow>::set(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// The settings are held by reference and must outlive the window.
PrefsWindow::PrefsWindow(Settings& settings) : settings_(settings)
{
    Layout();
    CreateControls();
    WindowList::instance().add(this, DocumentFrame);
    Event_Open();
}

PrefsWindow::~PrefsWindow()
{
    // Pairs with the add in the constructor, so the list keeps no pointer to a destroyed window.
    WindowList::instance().remove(this);
}

void PrefsWindow::Layout()
{
    setObjectName(QStringLiteral("PrefsWindow"));
    // The window is made with new and has no parent; Qt deletes it after it closes, so pointers to
    // it must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setModal(false);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void PrefsWindow::CreateControls()
{
    auto* form = new FormLayout(this, QSize(378, 176));
    QFont font = pixelFont(QStringLiteral("System"), 12);
    staticText1_ = form->place(new QLabel(QStringLiteral("Significant Digits to Display:")), 20, 14, 180, 20);
    staticText1_->setObjectName(QStringLiteral("StaticText1"));
    staticText1_->setStyleSheet(QStringLiteral("color: black"));
    popupMenu1_ = form->place(new QComboBox, 223, 14, 80, 20);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    for (int digits = Utilities::minSignificantDigits; digits <= Utilities::maxSignificantDigits; ++digits)
        popupMenu1_->addItem(QString::number(digits));
    // An item's index is its digits less one, so 4 digits is index 3. Event_Open and
    // OKButton_Action use the same rule, which needs the list to start at 1.
    popupMenu1_->setCurrentIndex(Utilities::defaultSignificantDigits - 1);
    okButton_ = form->place(new UnixButton(QStringLiteral("&OK")), 255, 136, 69, 20);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    cancelButton_ = form->place(new UnixButton(QStringLiteral("&Cancel")), 164, 136, 69, 20);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    uncertaintyCheckbox_ = form->place(new QCheckBox(QStringLiteral("&Use Uncertainties on Data")), 20, 57, 265, 20);
    uncertaintyCheckbox_->setObjectName(QStringLiteral("UncertaintyCheckbox"));
    magFieldPrefButton_ = form->place(new QCheckBox(QStringLiteral("Enter &Magnetic Field Directly")), 20, 83, 265, 20);
    magFieldPrefButton_->setObjectName(QStringLiteral("MagFieldPrefButton"));
    // The list's type is spelled out because the pointers have different classes and none could be
    // deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             staticText1_, popupMenu1_, okButton_, cancelButton_, uncertaintyCheckbox_, magFieldPrefButton_})
        w->setFont(font);
    // Push buttons in a QDialog are auto-default, so a focused Cancel would take over the Enter
    // key; with this off, OK keeps it.
    okButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    okButton_->setDefault(true);
    // Each call links one pair, so the calls must follow the chain from first control to last.
    setTabOrder(popupMenu1_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, uncertaintyCheckbox_);
    setTabOrder(uncertaintyCheckbox_, magFieldPrefButton_);
    connect(okButton_, &QPushButton::clicked, this, &PrefsWindow::OKButton_Action);
    connect(cancelButton_, &QPushButton::clicked, this, &PrefsWindow::CancelButton_Action);
}

void PrefsWindow::Event_Open()
{
    // A number of digits the popup has no item for shows as the default.
    popupMenu1_->setCurrentIndex(Utilities::validSignificantDigits(settings_.significantDigits) - 1);
    uncertaintyCheckbox_->setChecked(settings_.useErrorBars);
    // The field's mode is the front model window's.
    const ModelTable* model = Utilities::findModelWindow();
    // Without a model window the box shows unchecked.
    magFieldPrefButton_->setChecked(model && model->document().field().useMagDecInc);
}

void PrefsWindow::OKButton_Action()
{
    // With nothing selected the index is -1, which gives 0 digits; validSignificantDigits handles
    // that case.
    const int32_t digits = Utilities::validSignificantDigits(popupMenu1_->currentIndex() + 1);
    const bool errorBars = uncertaintyCheckbox_->isChecked();
    // The choices are captured by value, so loading stored preferences below cannot alter them
    // before the second apply.
    auto apply = [this, digits, errorBars] {
        settings_.significantDigits = digits;
        settings_.useErrorBars = errorBars;
    };
    apply();
    // Without a model window a new one opens here, and its opening loads the
    // stored preferences: the choices made in this dialog are put back over them.
    bool hadModel = Utilities::findModelWindow() != nullptr;
    ModelTable& model = ModelTable::instance();
    if (!hadModel)
        apply();
    // Changes the mode on a copy of the field and sets it back, leaving the field's other values
    // as they were.
    auto enterDirectly = [&model](bool direct) {
        AmbientField field = model.document().field();
        field.useMagDecInc = direct;
        model.document().setField(field);
    };
    // Read before the mode is overwritten, as a cancelled recomputation needs it.
    const bool wasDirect = model.document().field().useMagDecInc;
    enterDirectly(magFieldPrefButton_->isChecked());
    // Entered by latitude again, the field is the latitude's: the magnetic stations are
    // recomputed. Cancelled, the field stays entered as it was.
    if (!model.runCancellable([&model] { model.setMagView(); })) {
        // The mode goes back first, then the view is computed again, this time outside
        // runCancellable, so that it matches the restored field. The digits and error bars chosen
        // still apply.
        enterDirectly(wasDirect);
        model.setMagView();
    }
    // Every window shows the digits and the error column chosen as it hears them.
    settings_.choose(digits, errorBars);
    // Saving waits until the field mode is settled, after any cancellation has been undone.
    Utilities::savePrefs(Utilities::PrefsSave::Asked);
    close();
}

void PrefsWindow::CancelButton_Action()
{
    close();
}

void PrefsWindow::reject()
{
    // QDialog's own reject hides the dialog without a close event, which would skip Event_Close.
    CancelButton_Action();
}

void PrefsWindow::closeEvent(QCloseEvent* event)
{
    // Accepted here without calling the base class, whose closeEvent calls reject, which in this
    // class calls close again.
    event->accept();
    // A further close event must not run Event_Close a second time.
    if (closed_)
        return;
    closed_ = true;
    Event_Close();
}

void PrefsWindow::Event_Close()
{
    afterDialogClosed(this);
}

} // namespace veltrano
