// The import dialog's form, its two buttons and the answers it gives.
#include "data/ImportDelimitedWindow.h"

#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "platform/FormLayout.h"
#include "platform/WindowList.h"

#include "model/NumberText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace veltrano {

namespace {

constexpr int designWidth = 284;

QLabel* label(const QString& text, const char* name)
{
    auto* l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    // The style sheet fixes the text colour whatever the palette is.
    l->setStyleSheet(QStringLiteral("color: black"));
    return l;
}

EditNumberField* numberField(const QString& text, const char* name)
{
    auto* f = new EditNumberField;
    f->setObjectName(QLatin1String(name));
    f->setText(text);
    return f;
}

QComboBox* unitsPopup(const char* name, const QString& helpTag)
{
    auto* p = new QComboBox;
    p->setObjectName(QLatin1String(name));
    // unitFactor() goes by the order of these items: index 0 is meters, index 1 kilometers.
    p->addItems({QStringLiteral("meters (m)"), QStringLiteral("kilometers (km)")});
    p->setCurrentIndex(0);
    p->setToolTip(helpTag);
    return p;
}

} // namespace

ImportDelimitedWindow& ImportDelimitedWindow::instance()
{
    return ImplicitInstance<ImportDelimitedWindow>::get();
}

// Made without a parent, so no parent widget deletes it; closeInstance() does.
ImportDelimitedWindow* ImportDelimitedWindow::makeInstance()
{
    return new ImportDelimitedWindow;
}

ImportDelimitedWindow* ImportDelimitedWindow::existing()
{
    return ImplicitInstance<ImportDelimitedWindow>::existing();
}

// The answers are read from the dialog's fields, so answers() must be called before this. Deleting
// a null pointer does nothing.
void ImportDelimitedWindow::closeInstance()
{
    // Called by the command that showed it, after the modal show has returned.
    delete existing();
}

ImportDelimitedWindow::ImportDelimitedWindow()
{
    Layout();
    CreateControls();
}

// The fields are child widgets that outlast this destructor's body. Taking the filter off first
// keeps their last events from reaching a dialog that is already partly destroyed.
ImportDelimitedWindow::~ImportDelimitedWindow()
{
    for (QLineEdit* field : numberFields())
        if (field)
            field->removeEventFilter(this);
}

void ImportDelimitedWindow::Layout()
{
    setObjectName(QStringLiteral("ImportDelimitedWindow"));
    setWindowTitle(QStringLiteral("Delimited text import"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Starts at the full height with the magnetic rows; setMagneticRows() changes it for the
    // import at hand.
    setFixedSize(designWidth, fullHeight);
}

void ImportDelimitedWindow::CreateControls()
{
    _CreateControls0();
}

void ImportDelimitedWindow::_CreateControls0()
{
    auto* form = new FormLayout(this, QSize(designWidth, fullHeight));
    // The entry rows are locked to the top edge; the unit rows and the buttons to the bottom edge,
    // because the window's height differs between the two imports.
    const int top = LockLeft | LockTop;
    const int bottom = LockLeft | LockBottom;
    staticText1_ = form->place(label(QStringLiteral("Import Delimited Text File"), "StaticText1"), 19, 16, 245, 20, top);
    staticText1_->setFont(pixelFont(QStringLiteral("System"), 12, true));
    staticText1_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    delimeterEF_ = form->place(new QLineEdit(QStringLiteral(",")), 217, 49, 40, 22, top);
    delimeterEF_->setObjectName(QStringLiteral("DelimeterEF"));
    // Two characters are just enough for \t, so a delimiter has at most two.
    delimeterEF_->setMaxLength(2);
    // Tab moves on from this field as from every other: a tab is given as \t or an empty field.
    delimeterEF_->setToolTip(QStringLiteral("Type \\t, or leave the field empty, for a tab."));
    staticText2_ = form->place(
        label(QStringLiteral("Data field delimiter \n  (\\t or blank for tab)"), "StaticText2"), 17, 42, 188, 42, top);
    staticText3_ = form->place(label(QStringLiteral("Lines to skip:"), "StaticText3"), 17, 75, 195, 20, top);
    staticText4_ = form->place(label(QStringLiteral("Column with X position:"), "StaticText4"), 17, 102, 195, 20, top);
    okButton_ = form->place(new QPushButton(QStringLiteral("OK")), 171, 311, 80, 20, bottom);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    cancelButton_ = form->place(new QPushButton(QStringLiteral("Cancel")), 39, 311, 80, 20, bottom);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    staticText5_ = form->place(label(QStringLiteral("Column with Z position:"), "StaticText5"), 17, 129, 195, 20, top);
    staticTextData_ = form->place(label(QStringLiteral("Column with data:"), "StaticTextData"), 17, 156, 195, 20, top);
    linesSkipEF_ = form->place(numberField(QStringLiteral("0"), "LinesSkipEF"), 217, 76, 40, 22, top);
    colXEF_ = form->place(numberField(QStringLiteral("1"), "ColXEF"), 217, 103, 40, 22, top);
    colZEF_ = form->place(numberField(QStringLiteral("2"), "ColZEF"), 217, 130, 40, 22, top);
    colGEF_ = form->place(numberField(QStringLiteral("3"), "ColGEF"), 217, 157, 40, 22, top);
    horizStatText_ = form->place(label(QStringLiteral("Horiz Magn Field Column:"), "HorizStatText"), 17, 183, 195, 20, top);
    vertStaticText_
        = form->place(label(QStringLiteral("Vertical Magn. Field Column:"), "VertStaticText"), 17, 210, 195, 20, top);
    colHorizEF_ = form->place(numberField(QStringLiteral("4"), "ColHorizEF"), 217, 184, 40, 22, top);
    // A plain line edit, yet it is listed in numberFields() and so gets the same Escape handling
    // and whole-number check as the others.
    colVertEF_ = form->place(new QLineEdit(QStringLiteral("5")), 217, 211, 40, 22, top);
    colVertEF_->setObjectName(QStringLiteral("ColVertEF"));
    unitsPopup_ = form->place(
        unitsPopup("UnitsPopup", QStringLiteral("Choose the units your distances are in.")), 118, 245, 146, 20, bottom);
    unitLabel1_ = form->place(label(QStringLiteral("Distance units:"), "UnitLabel1"), 17, 246, 100, 20, bottom);
    unitLabel2_ = form->place(label(QStringLiteral("Elevation units:"), "UnitLabel2"), 17, 278, 103, 20, bottom);
    elevUnitsPopup_ = form->place(
        unitsPopup("ElevUnitsPopup", QStringLiteral("Choose the units for elevations (Z) of input points.")), 121, 279,
        143, 20, bottom);

    // The heading is left out of this list because it has its own bold font.
    const QFont font = pixelFont(QStringLiteral("System"), 12);
    for (QWidget* w : std::initializer_list<QWidget*>{delimeterEF_, staticText2_, staticText3_, staticText4_, okButton_,
             cancelButton_, staticText5_, staticTextData_, linesSkipEF_, colXEF_, colZEF_, colGEF_, horizStatText_,
             vertStaticText_, colHorizEF_, colVertEF_, unitsPopup_, unitLabel1_, unitLabel2_, elevUnitsPopup_})
        w->setFont(font);

    // In a dialog, Qt makes push buttons auto-default, and one with the focus would take over the
    // Enter key. With that off, OK stays the default button wherever the focus is.
    okButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    okButton_->setDefault(true);
    // Each call puts its second widget right after its first, so the calls form a chain and must
    // stay in this order. A new field has to be linked in between its neighbours.
    setTabOrder(delimeterEF_, linesSkipEF_);
    setTabOrder(linesSkipEF_, colXEF_);
    setTabOrder(colXEF_, colZEF_);
    setTabOrder(colZEF_, colGEF_);
    setTabOrder(colGEF_, colHorizEF_);
    setTabOrder(colHorizEF_, colVertEF_);
    // The focus follows the form from top to bottom, then Cancel and OK.
    setTabOrder(colVertEF_, unitsPopup_);
    setTabOrder(unitsPopup_, elevUnitsPopup_);
    setTabOrder(elevUnitsPopup_, cancelButton_);
    setTabOrder(cancelButton_, okButton_);
    // Escape cancels from every field, the number fields too, which refuse the key themselves.
    for (QLineEdit* field : numberFields()) {
        keepFieldText(*field);
        // The delimiter field needs no filter, as it is not among the number fields.
        field->installEventFilter(this);
    }
    connect(okButton_, &QPushButton::clicked, this, &ImportDelimitedWindow::OKButton_Action);
    connect(cancelButton_, &QPushButton::clicked, this, &ImportDelimitedWindow::CancelButton_Action);
}

// Stores the outcome in isOK and hides the dialog without deleting it, so the caller can still
// read the fields.
void ImportDelimitedWindow::OKButton_Action()
{
    // Lines to skip and the columns are whole numbers, or the dialog stays open with the
    // refused fields showing their texts as they were before.
    bool taken = true;
    // fieldTakesText() stands before `&& taken` so that it runs for every field; the other way
    // round, checking would stop at the first refusal. Hidden magnetic fields are checked too;
    // they start with 4 and 5.
    for (QLineEdit* field : numberFields())
        taken = fieldTakesText(*field, true, false) && taken;
    if (!taken)
        return;
    isOK = true;
    hide();
}

void ImportDelimitedWindow::CancelButton_Action()
{
    isOK = false;
    hide();
}

// Escape and the title bar's close button come here, so both count as Cancel. isOK is cleared
// before QDialog::reject() sets the dialog's result and sends its signals.
void ImportDelimitedWindow::reject()
{
    CancelButton_Action();
    QDialog::reject();
}

// Call it before showModal(). Hiding the rows does not clear them: answers() still carries their
// column numbers, which a gravity read ignores.
void ImportDelimitedWindow::setMagneticRows(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{vertStaticText_, horizStatText_, colHorizEF_, colVertEF_})
        w->setVisible(shown);
    setFixedSize(designWidth, shown ? fullHeight : gravityHeight);
}

bool ImportDelimitedWindow::showModal()
{
    // The buttons' handlers set isOK while this runs, so it is read only afterwards. The result is
    // isOK, not the dialog's result code, which OK does not set.
    dialogs().runModal(*this);
    return isOK;
}

// The one list behind the Escape filter, its removal in the destructor and the check on OK. A new
// number field belongs here to get all three.
std::vector<QLineEdit*> ImportDelimitedWindow::numberFields() const
{
    return {linesSkipEF_, colXEF_, colZEF_, colGEF_, colHorizEF_, colVertEF_};
}

bool ImportDelimitedWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape with a modifier key held is left to the field.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            reject();
            // True ends the event here, so the field never sees the key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString ImportDelimitedWindow::delimiter() const
{
    return delimiterFromEntry(delimeterEF_->text());
}

int32_t ImportDelimitedWindow::wholeNumber(const QLineEdit* field)
{
    // Text that is no integer reads as 0: no lines to skip, or a column that does not exist, as
    // columns count from 1.
    return typedInteger(field->text().toStdString()).value_or(0);
}

double ImportDelimitedWindow::unitFactor(const QComboBox* popup)
{
    // Metres in one unit of the file: a distance of 2.5 with kilometers chosen becomes 2500.
    return popup->currentIndex() == 0 ? 1.0 : 1000.0;
}

// Copies every field into a plain structure, which stays valid after the dialog is deleted. Ranges
// are not checked here; importAnswered() tests the columns a gravity import needs.
DelimitedImport ImportDelimitedWindow::answers() const
{
    DelimitedImport a;
    a.delimiter = delimiter();
    a.linesToSkip = wholeNumber(linesSkipEF_);
    a.xColumn = wholeNumber(colXEF_);
    a.zColumn = wholeNumber(colZEF_);
    a.dataColumn = wholeNumber(colGEF_);
    a.horizColumn = wholeNumber(colHorizEF_);
    a.vertColumn = wholeNumber(colVertEF_);
    a.distanceFactor = unitFactor(unitsPopup_);
    a.elevationFactor = unitFactor(elevUnitsPopup_);
    return a;
}

} // namespace veltrano
