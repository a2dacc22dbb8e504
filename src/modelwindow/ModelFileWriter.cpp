// Writing the model file, and File > Save Model.
#include "modelwindow/ModelTable.h"

#include "modelwindow/ModelFileFormat.h"
#include "modelwindow/ModelFileText.h"

#include "common/DialogFilters.h"
#include "common/KeptLines.h"
#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "platform/Dialogs.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextLines.h"

#include "model/Angles.h"
#include "model/NumberText.h"

#include <QFileInfo>

#include <string>

namespace veltrano {

namespace {

void line(std::string& out, const std::string& text)
{
    out += text;
    out += '\n'; // the platform's line end
}

std::string number(double value)
{
    return Str(value);
}

// An angle the reader reads in degrees and stores in radians: the text that reads back to exactly
// the stored value (a value too large for degrees as the largest there is, never "inf").
std::string degreesText(double stored)
{
    return Str(degreesShown(stored));
}

// The declination in degrees when a text of degrees reads back to exactly the stored value;
// otherwise (a file's older key gave it in radians) under that key, in radians as it was read.
std::string declinationLine(double stored, double D)
{
    const std::string degrees = degreesText(stored);
    if (Val(degrees) * D == stored)
        return "MagDeclination," + degrees;
    return "Declination," + Str(stored);
}

// A distance in the display unit, written in metres, which the reader divides by `unit`.
std::string metres(double stored, double unit)
{
    return StrConverted(stored, saturated(stored * unit), [unit](double text) { return unit == 1 ? text : text / unit; });
}

} // namespace

// The whole model as the file holds it: edges and bottom in metres, azimuth and
// field angles in degrees, then each body with its vertices and its colour.
std::string modelFileText(const ModelTable& m)
{
    const double D = Utilities::degToRad;
    const ModelDocument& doc = m.document();
    std::string out;
    line(out, "LeftEdge," + number(doc.edges().leftEdge));
    line(out, "RightEdge," + number(doc.edges().rightEdge));
    line(out, "Bottom," + number(doc.edges().bottom));
    const AmbientField& field = doc.field();
    line(out, "ProfileAzimuth," + degreesText(field.ProfileAzimuth));
    if (field.useMagDecInc) {
        line(out, "MagIntensity," + number(field.MagIntensity));
        line(out, "MagInclination," + degreesText(field.MagInclination));
        line(out, declinationLine(field.MagDeclination, D));
    } else {
        line(out, "Latitude," + number(field.latitude));
    }
    for (int32_t i = 1; i <= doc.bodies().ubound(); ++i) {
        const body& b = *doc.bodies()[i];
        static const PolygonThing noShape;
        const PolygonThing& p = b.myShape ? *b.myShape : noShape;
        const int32_t count = p.x_raw.ubound();
        line(out, "Body," + modelfile::labelField(p.label) + "," + number(b.density) + "," + number(b.susceptibility) + ","
                + Str(count) + "," + number(b.remanence) + "," + number(b.remDec) + "," + number(b.remInc));
        for (int32_t j = 1; j <= count; ++j)
            line(out, "X," + metres(p.x_raw[j], doc.units().distanceUnit) + ",Z," + metres(p.y_raw[j], doc.units().distanceUnit));
        line(out, "Color," + Str(modelfile::colourComponent(p.myColor.red)) + ","
                + Str(modelfile::colourComponent(p.myColor.green)) + ","
                + Str(modelfile::colourComponent(p.myColor.blue)));
    }
    return out;
}

bool ModelTable::SaveModel(const QString& path)
{
    std::string text = modelFileText(*this);
    // A file that holds stations (beside a model, or alone) keeps them, after the model, as it
    // held them: a model saved over it never takes them away.
    if (QFileInfo(path).isFile()) {
        std::string stations;
        if (!Utilities::keptLines(path, Utilities::SavedContent::Model, stations)) {
            dialogs().message(this,
                fileMessage(QStringLiteral("The model was not saved: this file cannot be read, and the stations "
                                           "it may hold would be lost"),
                    path, whyUnreadable(path)));
            return false;
        }
        text += stations;
    }
    // Written beside the old file and put in its place only once complete, so a
    // failed save never leaves a half-written model behind.
    QString reason;
    if (!writeFileSafely(path, QByteArray::fromStdString(text), &reason)) {
        dialogs().message(this, fileMessage(QStringLiteral("Trouble saving this file"), path, reason));
        return false;
    }
    markSaved();
    setTitleText(QFileInfo(path).fileName());
    modelFile_ = path;
    return true;
}

bool ModelTable::_FileSaveModel_Action()
{
    commitFocusedField();
    FileTypes::_Initialize();
    // A model read from a file or saved to one goes back there unless the user chooses another.
    const QString path = dialogs().saveFile(this,
        modelFile_.isEmpty() ? QStringLiteral("myVeltranoModel.txt") : modelFile_, FileTypes::pApplicationText->filter());
    if (path.isEmpty())
        return false;
    return SaveModel(path);
}

QString ModelTable::titleText() const
{
    return Utilities::titleWithoutMark(this);
}

void ModelTable::setTitleText(const QString& text)
{
    Utilities::setTitleKeepingMark(this, text);
}

} // namespace veltrano
