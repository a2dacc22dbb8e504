/*
 * Runs a modal dialog that edits a body's label, density and susceptibility, with one shared
 * instance made on demand. The constructor builds the controls, and showUnits then sets the units
 * used both for the field labels and for converting what is typed back to stored values. OK checks
 * the number fields before it closes, while Cancel and Escape close without a check. Both outcomes
 * are left in isOK and the dialog is merely hidden, so its fields can still be read until
 * closeInstance deletes it.
 */
#include "section/BodyProperties.h"

#include "platform/EditNumberField.h"
#include "platform/FormLayout.h"
#include "platform/UnixButton.h"
#include "platform/WindowList.h"

#include "document/ModelState.h"
#include "model/NumberText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace veltrano {

BodyProperties& BodyProperties::instance()
{
    return ImplicitInstance<BodyProperties>::get();
}

// Called by ImplicitInstance when no dialog is alive. The new dialog has no parent, so
// closeInstance is what frees it; the guarded slot then reads null and the next request builds
// another.
BodyProperties* BodyProperties::makeInstance()
{
    return new BodyProperties;
}

BodyProperties* BodyProperties::existing()
{
    return ImplicitInstance<BodyProperties>::existing();
}

void BodyProperties::closeInstance()
{
    // Hidden by then, and never inside its own event handling: deleting it now
    // makes the next use a fresh dialog at once.
    delete existing();
}

BodyProperties::BodyProperties()
{
    Layout();
    CreateControls();
}

BodyProperties::~BodyProperties() = default;

void BodyProperties::Layout()
{
    setObjectName(QStringLiteral("BodyProperties"));
    setWindowTitle(QStringLiteral("Body Properties"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void BodyProperties::CreateControls()
{
    _CreateControls0();
}

namespace {

QLabel* makeLabel(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: black"));
    return label;
}

} // namespace

void BodyProperties::_CreateControls0()
{
    auto* form = new FormLayout(this, QSize(299, 141));
    // Kept because showUnits moves fields again after the label texts change.
    form_ = form;
    const int lt = LockLeft | LockTop;
    staticText1_ = form->place(makeLabel(QStringLiteral("&Body label:"), "StaticText1"), 9, 14, 100, 20, lt);
    labelEditField_ = form->place(new QLineEdit, 76, 14, 197, 22, lt);
    labelEditField_->setObjectName(QStringLiteral("LabelEditField"));
    staticText2_ = form->place(makeLabel(QStringLiteral("&Density (g/cc):"), "StaticText2"), 9, 46, 100, 20, lt);
    densityEditField_ = form->place(new EditNumberField, 101, 45, 80, 22, lt);
    densityEditField_->setObjectName(QStringLiteral("DensityEditField"));
    staticText3_ = form->place(makeLabel(QStringLiteral("&Susceptibility:"), "StaticText3"), 9, 78, 100, 20, lt);
    susceptibilityEF_ = form->place(new EditNumberField, 96, 77, 80, 22, lt);
    susceptibilityEF_->setObjectName(QStringLiteral("SusceptibilityEF"));
    cancelButton_ = form->place(new UnixButton(QStringLiteral("&Cancel")), 20, 106, 69, 20, LockLeft | LockBottom);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    okButton_ = form->place(new UnixButton(QStringLiteral("&OK")), 177, 106, 69, 20, LockRight | LockBottom);
    okButton_->setObjectName(QStringLiteral("OKButton"));

    // The labels sit in front of the fields they name; their access keys reach them.
    staticText1_->setBuddy(labelEditField_);
    staticText2_->setBuddy(densityEditField_);
    staticText3_->setBuddy(susceptibilityEF_);
    const QFont font = pixelFont(QStringLiteral("System"), 12);
    for (QWidget* w : std::initializer_list<QWidget*>{staticText1_, labelEditField_, staticText2_, densityEditField_,
             staticText3_, susceptibilityEF_, cancelButton_, okButton_})
        w->setFont(font);
    // Return presses OK; Escape reaches reject, which is Cancel.
    cancelButton_->setAutoDefault(false);
    // Push buttons in a QDialog are auto-default, and a focused one would take Return for itself.
    // With that off, Return reaches OK even while Cancel has the focus.
    okButton_->setAutoDefault(false);
    okButton_->setDefault(true);
    // Tab goes from label to density, susceptibility, Cancel and OK. It is set pair by pair, so a
    // control added between two others needs both neighbouring calls changed.
    setTabOrder(labelEditField_, densityEditField_);
    setTabOrder(densityEditField_, susceptibilityEF_);
    setTabOrder(susceptibilityEF_, cancelButton_);
    setTabOrder(cancelButton_, okButton_);
    // Behind the labels in creation order, the label field still has the first focus.
    staticText1_->lower();
    staticText2_->lower();
    staticText3_->lower();
    keepFieldText(*densityEditField_);
    keepFieldText(*susceptibilityEF_);
    // The number fields see key presses before the dialog does, so Escape is caught here on its
    // way to them; eventFilter handles it.
    densityEditField_->installEventFilter(this);
    susceptibilityEF_->installEventFilter(this);
    connect(cancelButton_, &QPushButton::clicked, this, &BodyProperties::CancelButton_Action);
    connect(okButton_, &QPushButton::clicked, this, &BodyProperties::OKButton_Action);
}

// Relabels the number fields for the given units and remembers them for density and
// susceptibility. Text already in the fields is not converted, so the units belong in place before
// values are filled in.
void BodyProperties::showUnits(const DisplayUnits& units)
{
    units_ = units;
    // Unit 1 is g/cc; any other value is labelled kg/m^3.
    staticText2_->setText(
        units_.densityUnit == 1 ? QStringLiteral("&Density (g/cc):") : QStringLiteral("&Density (kg/m^3):"));
    staticText3_->setText(
        units_.cgs() ? QStringLiteral("&Susceptibility (cgs):") : QStringLiteral("&Susceptibility (SI):"));
    // Each label shows whole, its field moved right of it where it would reach it.
    fitLabelBesideField(*form_, staticText2_, densityEditField_, {staticText2_->text().remove(QLatin1Char('&'))});
    // The ampersand marks the access key and is not drawn, so it is removed from the text passed
    // for fitting: "&Susceptibility (SI):" is passed as "Susceptibility (SI):".
    fitLabelBesideField(*form_, staticText3_, susceptibilityEF_, {staticText3_->text().remove(QLatin1Char('&'))});
}

// Parses the field as it stands at the time of the call and converts from the displayed unit to
// the stored one, using the units last given to showUnits.
double BodyProperties::density() const
{
    return units_.densityStored(Val(densityEditField_->text().toStdString()));
}

double BodyProperties::susceptibility() const
{
    return units_.susceptibilityStored(Val(susceptibilityEF_->text().toStdString()));
}

void BodyProperties::OKButton_Action()
{
    // An empty field is a property of 0; other text must be one number, or the dialog stays
    // open with the field's text as it was before.
    const bool density = fieldTakesText(*densityEditField_, false, true);
    // Checked into its own variable rather than joined by && with the density call, so both fields
    // are examined even when the first one fails.
    const bool susceptibility = fieldTakesText(*susceptibilityEF_, false, true);
    if (!density || !susceptibility)
        return;
    // The dialog is hidden without accept, so the result code of QDialog does not report OK; isOK
    // is the value to test.
    isOK = true;
    hide();
}

void BodyProperties::CancelButton_Action()
{
    isOK = false;
    hide();
}

bool BodyProperties::eventFilter(QObject* watched, QEvent* event)
{
    // Matches Escape without modifiers in the two number fields. Returning true keeps the key from
    // the field as well, and everything else takes the normal QDialog path.
    if ((watched == densityEditField_ || watched == susceptibilityEF_) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void BodyProperties::reject()
{
    // Sets isOK to false first, so handlers of the signals QDialog::reject emits already see the
    // cancelled state. The Cancel button runs this action directly and does not pass through
    // reject.
    CancelButton_Action();
    QDialog::reject();
}

} // namespace veltrano
