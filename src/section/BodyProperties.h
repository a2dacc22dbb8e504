// The small modal dialog that names a polygon finished with Done and gives its density and susceptibility.
#pragma once

#include "document/ModelState.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace veltrano {

class EditNumberField;
class FormLayout;
class UnixButton;

// OK and Cancel only remember which of them was pressed and hide the dialog; the
// caller reads isOK and the fields, then closes the dialog with closeInstance, so
// that every use starts from empty number fields.
class BodyProperties : public QDialog {
    Q_OBJECT
public:
    // The one instance: the open one, or a fresh one when none exists.
    static BodyProperties& instance();
    static BodyProperties* makeInstance();
    static BodyProperties* existing();
    // Closes the instance (when there is one); the next instance() is fresh.
    static void closeInstance();

    BodyProperties();
    ~BodyProperties() override;

    // True when the dialog was left with OK.
    bool isOK = false;

    QLabel* StaticText1() const { return staticText1_; }
    QLineEdit* LabelEditField() const { return labelEditField_; }
    QLabel* StaticText2() const { return staticText2_; }
    EditNumberField* DensityEditField() const { return densityEditField_; }
    QLabel* StaticText3() const { return staticText3_; }
    EditNumberField* SusceptibilityEF() const { return susceptibilityEF_; }
    UnixButton* CancelButton() const { return cancelButton_; }
    UnixButton* OKButton() const { return okButton_; }

    void CancelButton_Action();
    void OKButton_Action();

    // Names the units the density and susceptibility are typed in, those the model window shows
    // (g/cc or kg/m^3, cgs or SI), beside their fields.
    void showUnits(const DisplayUnits& units);
    // The density and susceptibility typed, in the model's own units (g/cc and cgs) for the
    // units shown: the number at the start of a field's text (0 for none) times its unit (a
    // density's decimal point moved, DisplayUnits::densityStored).
    double density() const;
    double susceptibility() const;

    // Escape and the title bar's close box answer as Cancel.
    void reject() override;

protected:
    // Escape in a number field, which refuses the key, still cancels the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    FormLayout* form_ = nullptr;
    // The units shown: g/cc per density unit shown (its own until told), cgs per
    // susceptibility unit shown.
    DisplayUnits units_{1, 1, 1};
    QLabel* staticText1_ = nullptr;
    QLineEdit* labelEditField_ = nullptr;
    QLabel* staticText2_ = nullptr;
    EditNumberField* densityEditField_ = nullptr;
    QLabel* staticText3_ = nullptr;
    EditNumberField* susceptibilityEF_ = nullptr;
    UnixButton* cancelButton_ = nullptr;
    UnixButton* okButton_ = nullptr;
};

} // namespace veltrano
