// The ambient field entries (latitude or inclination, intensity, azimuth, declination) and the View flags.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"

#include "model/DipoleField.h"
#include "model/Angles.h"
#include "model/NumberText.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <limits>
#include <optional>

namespace veltrano {

namespace {

constexpr double D = Utilities::degToRad;

// The entry's number by the rule of every number field; none (after a beep) when its text is
// no whole number, or a number beyond `limit` either way (a latitude or an inclination beyond
// 90 degrees), and the entry then shows the stored value again.
std::optional<double> fieldValue(const QLineEdit* field, double limit = std::numeric_limits<double>::infinity())
{
    std::optional<double> v = typedNumber(field->text().toStdString());
    if (v && std::abs(*v) > limit)
        v.reset();
    if (!v)
        dialogs().beep();
    return v;
}

// The largest latitude and inclination either way, in degrees.
constexpr double kRightAngle = 90;

QString text(double value)
{
    return QString::fromStdString(Str(value));
}

// Puts a value into an entry: whole as `whole`, or, when derived from another value, to the
// precision of the lists; either cut to the entry's width when too wide for it. The text shown is
// remembered, so that leaving the entry as it was put there keeps every digit of the stored value.
void showField(const ModelTable& model, QLineEdit* field, const QString& whole, double shown, bool derived)
{
    giveFieldText(*field, derived ? model.formattedString(shown) : whole);
}

// True while an entry shows a value as it was put there, with nothing typed into it since.
bool showsDerived(const QLineEdit* field)
{
    return showsGivenText(*field);
}

// An angle stored in radians as its entry shows it in degrees: the shortest text that commits
// back to the stored value.
QString degrees(double stored)
{
    return QString::fromStdString(Str(degreesShown(stored)));
}


// Widths of the bodies list's columns ID, Body, Density, Suscept., Rem. Inten.,
// Rem. Decl., Rem. Incl., Color for the View marks in force: the shares add up to the
// list's width, so that the list never scrolls sideways.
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
        return QStringLiteral("0,40%,0,40%,0,0,0,20%");
    if (!gravity && !induced && remanent)
        return QStringLiteral("0,24%,0,0,22%,22%,22%,10%");
    // Gravity alone, or nothing: Body, Density, Color.
    return QStringLiteral("0,40%,40%,0,0,0,0,20%");
}

} // namespace

bool ModelTable::commitFieldValue(const QLineEdit* field, double AmbientField::*stored, double unit, double limit)
{
    if (showsDerived(field))
        return false;
    const std::optional<double> typed = fieldValue(field, limit);
    if (!typed)
        return false;
    const double v = *typed;
    const double now = document().field().*stored;
    // The entry shows the stored value in its unit: either way of comparing may find it unchanged.
    if (v == now / unit || v * unit == now)
        return false;
    // A value whose stored form would not be finite is refused like text that is no number.
    if (!finiteValue(v * unit)) {
        dialogs().beep();
        return false;
    }
    return takeFieldEdit([&] {
        AmbientField f = document().field();
        f.*stored = v * unit;
        document().enterField(f);
    });
}

bool ModelTable::takeFieldEdit(const std::function<void()>& set)
{
    bool taken = false;
    // What the operation keeps for Cancel (the model, and the field entries and the derived
    // field shown) is what a field the stations cannot compute puts back.
    const bool done = runCancellable([&] { taken = takeEdit(0, set); });
    return done && taken;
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
    const AmbientField& field = document().field();
    if (field.useMagDecInc) {
        // The field holds the inclination.
        commitFieldValue(EditLatitude(), &AmbientField::MagInclination, D, kRightAngle);
        document().setLatitude(dipoleLatitude(field.MagInclination));
        derived_.latitude = field.latitude;
        showField(*this, EditLatitude(), degrees(field.MagInclination), field.MagInclination / D,
            field.MagInclination == derived_.inclination);
        return;
    }
    if (showsDerived(EditLatitude()))
        return;
    const std::optional<double> typed = fieldValue(EditLatitude(), kRightAngle);
    if (!typed) {
        showField(*this, EditLatitude(), text(field.latitude), field.latitude, field.latitude == derived_.latitude);
        return;
    }
    const double v = *typed;
    if (v == field.latitude) {
        // The field shows what is stored, whatever was typed.
        showField(*this, EditLatitude(), text(v), v, false);
        return;
    }
    // The latitude and the field it gives; a field the stations cannot compute the model in,
    // or a cancelled recomputation, gives them all back, and the field as derived.
    const double inclination = dipoleInclination(v);
    const double intensity = dipoleIntensity(v);
    const bool taken = takeFieldEdit([&] {
        AmbientField f = document().field();
        f.latitude = v;
        f.MagDeclination = 0;
        f.MagInclination = inclination;
        f.MagIntensity = intensity;
        document().enterField(f);
        derived_.inclination = inclination;
        derived_.intensity = intensity;
    });
    showField(*this, EditLatitude(), text(field.latitude), field.latitude, taken ? false : field.latitude == derived_.latitude);
}

// Each entry shows what is stored after a commit, whatever was typed.
void ModelTable::EditFieldInten_LostFocus()
{
    const AmbientField& field = document().field();
    commitFieldValue(EditFieldInten(), &AmbientField::MagIntensity, 1);
    showField(*this, EditFieldInten(), text(field.MagIntensity), field.MagIntensity,
        field.MagIntensity == derived_.intensity);
}

void ModelTable::EditAzimuth_LostFocus()
{
    commitFieldValue(EditAzimuth(), &AmbientField::ProfileAzimuth, D);
    giveFieldText(*EditAzimuth(), degrees(document().field().ProfileAzimuth));
}

void ModelTable::EditDeclination_LostFocus()
{
    commitFieldValue(EditDeclination(), &AmbientField::MagDeclination, D);
    giveFieldText(*EditDeclination(), degrees(document().field().MagDeclination));
}

bool ModelTable::fieldFromLatitude()
{
    AmbientField field = document().field();
    const double inclination = dipoleInclination(field.latitude);
    const double intensity = dipoleIntensity(field.latitude);
    derived_.inclination = inclination;
    derived_.intensity = intensity;
    if (field.MagDeclination == 0 && field.MagInclination == inclination
        && field.MagIntensity == intensity)
        return false;
    field.MagDeclination = 0;
    field.MagInclination = inclination;
    field.MagIntensity = intensity;
    document().setField(field);
    return true;
}

void ModelTable::setMagView()
{
    // In latitude mode the window shows a latitude, and the field computed with is the
    // dipole field of that latitude, whatever set the field before (the defaults, the
    // preferences file, the direct mode).
    // The field put back with a cancelled change stays as it was kept.
    const AmbientField& field = document().field();
    if (!puttingBack_ && !field.useMagDecInc)
        fieldFromLatitude();

    const bool gravity = doc_.view().useGravity;
    const bool induced = doc_.view().useInduced;
    const bool remanent = doc_.view().useRemanent;
    const bool magnetic = induced || remanent;
    const bool direct = field.useMagDecInc;

    LatitudeText()->setVisible(magnetic);
    EditLatitude()->setVisible(magnetic);
    FieldIntenText()->setVisible(magnetic && direct);
    EditFieldInten()->setVisible(magnetic && direct);
    AzimuthText()->setVisible(magnetic);
    EditAzimuth()->setVisible(magnetic);
    DeclinationText()->setVisible(magnetic && direct);
    EditDeclination()->setVisible(magnetic && direct);
    if (magnetic) {
        Raised showing(loading);
        if (direct) {
            LatitudeText()->setText(QStringLiteral("Inclination:"));
            showField(*this, EditFieldInten(), text(field.MagIntensity), field.MagIntensity,
                field.MagIntensity == derived_.intensity);
            showField(*this, EditLatitude(), degrees(field.MagInclination), field.MagInclination / D,
                field.MagInclination == derived_.inclination);
            giveFieldText(*EditDeclination(), degrees(field.MagDeclination));
        } else {
            LatitudeText()->setText(QStringLiteral("Latitude:"));
            showField(*this, EditLatitude(), text(field.latitude), field.latitude, field.latitude == derived_.latitude);
        }
        keepFieldLabelsWhole();
    }
    // The data windows are shown or hidden by the marks; put back, each shows as it did
    // (showPutBack), never hidden or shown on the way.
    if (!puttingBack_ && magneticWindow() && magneticWindow()->window()) {
        QWidget* w = magneticWindow()->window();
        if (!magnetic && w->isVisible())
            w->hide();
        else if (magnetic)
            w->show();
    }

    ListBox1()->setColumnWidths(columnWidthsFor(gravity, induced, remanent));

    if (!puttingBack_ && gravityWindow() && gravityWindow()->window())
        gravityWindow()->window()->setVisible(gravity);
}

bool ModelTable::toggleView(bool ViewMarks::*mark)
{
    // Cancelling the magnetic stations' recomputation leaves the mark as it was; the menu's
    // marks follow the document's.
    runCancellable([this, mark] {
        doc_.setViewMark(mark, !(doc_.view().*mark));
        setMagView();
    });
    return true;
}

bool ModelTable::_ViewGravity_Action()
{
    return toggleView(&ViewMarks::useGravity);
}

bool ModelTable::_ViewMagnetics_Action()
{
    return toggleView(&ViewMarks::useInduced);
}

bool ModelTable::_ViewRemanentMag_Action()
{
    return toggleView(&ViewMarks::useRemanent);
}

} // namespace veltrano
