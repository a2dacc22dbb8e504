// The ambient field entries (latitude or inclination, intensity, azimuth, declination) and the View flags.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/MenuItem.h"

#include "model/DipoleField.h"
#include "model/NumberText.h"

#include <QLabel>
#include <QLineEdit>

namespace veltrano {

namespace {

constexpr double D = Utilities::degToRad;

double fieldValue(const QLineEdit* field)
{
    return Val(field->text().toStdString());
}

QString text(double value)
{
    return QString::fromStdString(Str(value));
}


// Widths of the bodies list's columns ID, Body, Density, Suscept., Rem. Inten.,
// Rem. Decl., Rem. Incl., Color for the View marks in force.
QString columnWidthsFor(bool gravity, bool induced, bool remanent)
{
    if (gravity && induced && !remanent)
        return QStringLiteral("0,27%,27%,27%,0,0,0,19%");
    if (gravity && !induced && remanent)
        return QStringLiteral("0,18%,18%,0,18%,18%,18%,10%");
    if (gravity && induced && remanent)
        return QStringLiteral("0,15%,15%,15%,15%,15%,15%,10%");
    if (!gravity && induced && remanent)
        return QStringLiteral("0,18%,0,18%,18%,18%,18%,10%");
    if (!gravity && induced && !remanent)
        return QStringLiteral("0,40%,0,40%,0,0,0,30%");
    if (!gravity && !induced && remanent)
        return QStringLiteral("0,24%,0,0,22%,22%,22%,10%");
    // Gravity alone, or nothing: Body, Density, Color.
    return QStringLiteral("0,40%,40%,0,0,0,0,30%");
}

} // namespace

void ModelTable::commitFieldValue(const QLineEdit* field, double& stored, double unit)
{
    const double v = fieldValue(field);
    if (v == stored / unit)
        return;
    stored = v * unit;
    if (myMagWindow)
        myMagWindow->updateAllBodies();
}

void ModelTable::commitFocusedField()
{
    // A command that saves, copies, prints or closes acts on what the entries show.
    QWidget* focused = focusWidget();
    if (!focused || !focused->isVisible())
        return;
    if (focused == EditLatitude())
        EditLatitude_LostFocus();
    else if (focused == EditFieldInten())
        EditFieldInten_LostFocus();
    else if (focused == EditAzimuth())
        EditAzimuth_LostFocus();
    else if (focused == EditDeclination())
        EditDeclination_LostFocus();
}

void ModelTable::EditLatitude_LostFocus()
{
    if (Utilities::useMagDecInc) {
        // The field holds the inclination.
        commitFieldValue(EditLatitude(), Utilities::MagInclination, D);
        latitude = dipoleLatitude(Utilities::MagInclination);
        return;
    }
    const double v = fieldValue(EditLatitude());
    if (v == latitude)
        return;
    latitude = v;
    Utilities::MagDeclination = 0;
    Utilities::MagInclination = dipoleInclination(v);
    Utilities::MagIntensity = dipoleIntensity(v);
    if (myMagWindow)
        myMagWindow->updateAllBodies();
}

void ModelTable::EditFieldInten_LostFocus()
{
    commitFieldValue(EditFieldInten(), Utilities::MagIntensity, 1);
}

void ModelTable::EditAzimuth_LostFocus()
{
    commitFieldValue(EditAzimuth(), Utilities::ProfileAzimuth, D);
}

void ModelTable::EditDeclination_LostFocus()
{
    commitFieldValue(EditDeclination(), Utilities::MagDeclination, D);
}

void ModelTable::setMagView()
{
    check("ViewGravity", useGravity);
    check("ViewMagnetics", useInduced);
    check("ViewRemanentMag", useRemanent);
    // From here on the marks, which now equal the flags, decide.
    const bool gravity = checked("ViewGravity");
    const bool induced = checked("ViewMagnetics");
    const bool remanent = checked("ViewRemanentMag");
    const bool magnetic = induced || remanent;
    const bool direct = Utilities::useMagDecInc;

    LatitudeText()->setVisible(magnetic);
    EditLatitude()->setVisible(magnetic);
    FieldIntenText()->setVisible(magnetic && direct);
    EditFieldInten()->setVisible(magnetic && direct);
    AzimuthText()->setVisible(magnetic);
    EditAzimuth()->setVisible(magnetic);
    DeclinationText()->setVisible(magnetic && direct);
    EditDeclination()->setVisible(magnetic && direct);
    if (magnetic) {
        loading = true;
        if (direct) {
            LatitudeText()->setText(QStringLiteral("Inclination:"));
            EditFieldInten()->setText(text(Utilities::MagIntensity));
            EditLatitude()->setText(text(Utilities::MagInclination / D));
            EditDeclination()->setText(text(Utilities::MagDeclination / D));
        } else {
            LatitudeText()->setText(QStringLiteral("Latitude:"));
            EditLatitude()->setText(text(latitude));
        }
        loading = false;
    }
    if (myMagWindow && myMagWindow->window()) {
        QWidget* w = myMagWindow->window();
        if (!magnetic && w->isVisible())
            w->hide();
        else if (magnetic)
            w->show();
    }

    ListBox1()->setColumnWidths(columnWidthsFor(gravity, induced, remanent));

    if (myDataWindow && myDataWindow->window())
        myDataWindow->window()->setVisible(gravity);

    if (mySectionWindow && !reloadSection())
        dialogs().message(this, QStringLiteral("Error updating model to section"));
}

bool ModelTable::_ViewGravity_Action()
{
    useGravity = !useGravity;
    check("ViewGravity", useGravity);
    setMagView();
    return true;
}

bool ModelTable::_ViewMagnetics_Action()
{
    useInduced = !useInduced;
    check("ViewMagnetics", useInduced);
    setMagView();
    if (myMagWindow)
        myMagWindow->updateAllBodies();
    return true;
}

bool ModelTable::_ViewRemanentMag_Action()
{
    useRemanent = !useRemanent;
    check("ViewRemanentMag", useRemanent);
    setMagView();
    if (myMagWindow)
        myMagWindow->updateAllBodies();
    return true;
}

} // namespace veltrano
