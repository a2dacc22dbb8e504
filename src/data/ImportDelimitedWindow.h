// The import dialog: how to read a delimited text file of stations. It only collects the
// answers; the gravity and magnetic data windows read the file themselves.
#pragma once

#include "data/DelimitedText.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class EditNumberField;

// Used in this order: instance(), setMagneticRows (and, for magnetic data, the text of
// StaticTextData), showModal(), then, when isOK, the fields or answers(); at last
// closeInstance(), so that the next use starts from the form's defaults.
class ImportDelimitedWindow : public QDialog {
    Q_OBJECT
public:
    // The one import dialog, made on first use with the form's defaults.
    static ImportDelimitedWindow& instance();
    static ImportDelimitedWindow* makeInstance();
    static ImportDelimitedWindow* existing();
    // Ends the instance; the next instance() builds the form anew.
    static void closeInstance();

    // The form's heights with and without the magnetic rows.
    static constexpr int fullHeight = 346;
    static constexpr int gravityHeight = 284;

    ImportDelimitedWindow();
    ~ImportDelimitedWindow() override;

    // True once OK was pressed; False when new and after Cancel.
    bool isOK = false;

    // ---- The controls. ----
    QLabel* StaticText1() const { return staticText1_; }
    QLineEdit* DelimeterEF() const { return delimeterEF_; }
    QLabel* StaticText2() const { return staticText2_; }
    QLabel* StaticText3() const { return staticText3_; }
    QLabel* StaticText4() const { return staticText4_; }
    QPushButton* OKButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QLabel* StaticText5() const { return staticText5_; }
    QLabel* StaticTextData() const { return staticTextData_; }
    EditNumberField* LinesSkipEF() const { return linesSkipEF_; }
    EditNumberField* ColXEF() const { return colXEF_; }
    EditNumberField* ColZEF() const { return colZEF_; }
    EditNumberField* ColGEF() const { return colGEF_; }
    QLabel* HorizStatText() const { return horizStatText_; }
    QLabel* VertStaticText() const { return vertStaticText_; }
    EditNumberField* ColHorizEF() const { return colHorizEF_; }
    QLineEdit* ColVertEF() const { return colVertEF_; }
    QComboBox* UnitsPopup() const { return unitsPopup_; }
    QLabel* UnitLabel1() const { return unitLabel1_; }
    QLabel* UnitLabel2() const { return unitLabel2_; }
    QComboBox* ElevUnitsPopup() const { return elevUnitsPopup_; }

    void OKButton_Action();
    void CancelButton_Action();

    // Shows or hides the four magnetic controls and gives the form the height that matches.
    void setMagneticRows(bool shown);
    // Shows the dialog modally (through the dialog seam) until OK or Cancel hides it; returns isOK.
    bool showModal();

    // ---- The answers. ----
    // The delimiter the entry stands for (see delimiterFromEntry).
    QString delimiter() const;
    // A field's text as a whole number: its numeric value made a 32-bit integer, 0 for no number.
    static int32_t wholeNumber(const QLineEdit* field);
    // Lines to skip and the five columns.
    std::vector<QLineEdit*> numberFields() const;
    // Metres in one unit of a popup's choice: 1 for "meters (m)", 1000 for any other.
    static double unitFactor(const QComboBox* popup);
    // Every answer at once; the horizontal and vertical columns only mean something while
    // the magnetic rows are shown.
    DelimitedImport answers() const;

    // Escape and the close box answer as Cancel.
    void reject() override;

protected:
    // Escape cancels from the number fields, which refuse the key themselves.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    QLabel* staticText1_ = nullptr;
    QLineEdit* delimeterEF_ = nullptr;
    QLabel* staticText2_ = nullptr;
    QLabel* staticText3_ = nullptr;
    QLabel* staticText4_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* staticText5_ = nullptr;
    QLabel* staticTextData_ = nullptr;
    EditNumberField* linesSkipEF_ = nullptr;
    EditNumberField* colXEF_ = nullptr;
    EditNumberField* colZEF_ = nullptr;
    EditNumberField* colGEF_ = nullptr;
    QLabel* horizStatText_ = nullptr;
    QLabel* vertStaticText_ = nullptr;
    EditNumberField* colHorizEF_ = nullptr;
    QLineEdit* colVertEF_ = nullptr;
    QComboBox* unitsPopup_ = nullptr;
    QLabel* unitLabel1_ = nullptr;
    QLabel* unitLabel2_ = nullptr;
    QComboBox* elevUnitsPopup_ = nullptr;
};

} // namespace veltrano
