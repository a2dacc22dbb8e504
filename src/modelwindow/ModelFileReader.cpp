// Reading a model file into the model window, replacing the model it held.
#include "modelwindow/ModelTable.h"

#include "modelwindow/ModelFileFormat.h"

#include "common/Settings.h"
#include "common/StationWork.h"
#include "common/WindowHelpers.h"
#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/KeyedLines.h"
#include "platform/TextLines.h"
#include "platform/UnixButton.h"

#include "model/DipoleField.h"
#include "model/NumberText.h"

#include <QFileInfo>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano {

namespace {

// Field i of a line (1-based as the format counts them); a missing field reads 0.
double field(const std::vector<std::string>& f, std::size_t i)
{
    return i >= 1 && i <= f.size() ? Val(f[i - 1]) : 0.0;
}

// The field values held back until the whole file is read.
struct HeldField {
    double latitude = -999; // below -998: no Latitude line
    double intensity = 0;
    double inclination = 0;
    double declination = 0;
    int lines = 0; // MagIntensity, MagInclination, MagDeclination and Declination lines
};

// Each kind of complaint about a file is shown once; its repeats are counted and told in one
// closing message, so that a long faulty file does not bring a message box for every line.
class Complaints {
public:
    explicit Complaints(QWidget* parent) : parent_(parent) {}
    void say(const QString& kind, const QString& text)
    {
        for (auto& [seen, more] : kinds_)
            if (seen == kind) {
                ++more;
                return;
            }
        kinds_.emplace_back(kind, 0);
        dialogs().message(parent_, text);
    }
    void finish()
    {
        for (const auto& [kind, more] : kinds_)
            if (more > 0)
                dialogs().message(parent_, QStringLiteral("%1 more times in this file: %2").arg(more).arg(kind));
        kinds_.clear();
    }

private:
    QWidget* parent_;
    std::vector<std::pair<QString, long long>> kinds_;
};

} // namespace

bool ModelTable::OpenModel(const QString& path, bool* stopped)
{
    // The file is read whole before anything changes: one that cannot be read
    // leaves the model as it was.
    std::vector<std::string> lines;
    if (path.isEmpty() || !readTextLines(path, lines))
        return false;
    // The stations' values for the file's bodies (at most one a body line) must fit the
    // memory allowed before any is made.
    int64_t bodyLines = 0;
    for (const std::string& line : lines)
        if (isKey(std::string_view(line).substr(0, line.find(',')), "Body"))
            ++bodyLines;
    bool read = false;
    const bool done = bodiesFit(bodyLines, fileWork(QStringLiteral("Reading the model"), path))
        && runCancellable([&] { read = readModelLines(lines, path); });
    if (stopped)
        *stopped = !done;
    return done && read;
}

bool ModelTable::readModelLines(std::vector<std::string>& lines, const QString& path)
{
    Raised reading(loading);
    // The station windows are told of the bodies once, at the end.
    Raised quiet(readingBodies_);
    const double D = Utilities::degToRad;
    rightEdge = 100;
    leftEdge = 0;
    bottom = 100;
    bodies.clear();
    ListBox1()->DeleteAllRows();
    // No body is shown until one is read: the vertex list must not point at a body that is gone.
    GeometryListBox()->DeleteAllRows();
    showBody = 0;
    DeleteBodyButton()->setEnabled(false);
    lastAddedBody = 0;
    HeldField held;
    Complaints complaints(this);

    std::size_t next = 0;
    while (next < lines.size()) {
        const std::vector<std::string> f = splitFields(lines[next++]);
        const std::string& key = f[0];
        if (isKey(key, "LeftEdge")) {
            leftEdge = field(f, 2);
        } else if (isKey(key, "RightEdge")) {
            rightEdge = field(f, 2);
        } else if (isKey(key, "Bottom")) {
            bottom = std::fabs(field(f, 2));
        } else if (isKey(key, "ProfileAzimuth")) {
            Utilities::ProfileAzimuth = field(f, 2) * D;
        } else if (isKey(key, "Latitude")) {
            held.latitude = field(f, 2);
        } else if (isKey(key, "MagIntensity")) {
            held.intensity = std::fabs(field(f, 2));
            ++held.lines;
        } else if (isKey(key, "MagInclination")) {
            held.inclination = field(f, 2) * D;
            ++held.lines;
        } else if (isKey(key, "MagDeclination")) {
            held.declination = field(f, 2) * D;
            ++held.lines;
        } else if (isKey(key, "Declination")) {
            held.declination = field(f, 2); // the older key: radians
            ++held.lines;
        } else if (isKey(key, "Body")) {
            const int32_t count = f.size() < 5 ? 0 : toInt32(field(f, 5));
            // A body needs a vertex; one without is skipped like a short line.
            if (count < 1) {
                const QString tooShort = QStringLiteral("A body line was too short and was ignored");
                complaints.say(tooShort, tooShort);
                continue;
            }
            auto b = std::make_shared<body>();
            b->density = field(f, 3);
            b->susceptibility = field(f, 4);
            b->remanence = field(f, 6);
            b->remDec = field(f, 7);
            b->remInc = field(f, 8);
            auto p = std::make_shared<PolygonThing>();
            p->label = f[1];
            const QString pointsKind = QStringLiteral("Error getting points for shape number");
            const QString pointsError = pointsKind + QStringLiteral(" %1").arg(bodies.ubound() + 1);
            for (int32_t j = 1; j <= count; ++j) {
                // The file ends inside the vertex run: the body keeps the vertices read.
                if (next >= lines.size()) {
                    complaints.say(pointsKind, pointsError);
                    break;
                }
                const std::vector<std::string> v = splitFields(lines[next++]);
                if (!isKey(v[0], "X"))
                    complaints.say(pointsKind, pointsError);
                p->x_raw.append(field(v, 2));
                p->y_raw.append(field(v, 4));
            }
            // The file ends before the body's first vertex (as a cut-off save leaves it): the body is
            // dropped like one whose count is below 1, so that no body without vertices is kept.
            if (p->x_raw.ubound() < 1)
                continue;
            b->myShape = p;
            // Metres as read, into the display unit of the Units menu.
            p->rescale_raw(distanceUnit);
            addBody(b);
            ++lastAddedBody;
        } else if (isKey(key, "Color")) {
            if (bodies.ubound() >= 1 && bodies[bodies.ubound()]->myShape) {
                Color& c = bodies[bodies.ubound()]->myShape->myColor;
                c.red = modelfile::colourComponent(toInt32(field(f, 2)));
                c.green = modelfile::colourComponent(toInt32(field(f, 3)));
                c.blue = modelfile::colourComponent(toInt32(field(f, 4)));
            }
        }
    }

    complaints.finish();

    if (held.latitude > -998) {
        // The field follows from the latitude, as when a latitude is typed in.
        latitude = held.latitude;
        Utilities::MagDeclination = 0;
        Utilities::MagInclination = dipoleInclination(latitude);
        Utilities::MagIntensity = dipoleIntensity(latitude);
        derived_.inclination = Utilities::MagInclination;
        derived_.intensity = Utilities::MagIntensity;
        Utilities::useMagDecInc = false;
        setMagView();
    } else if (held.lines > 2) {
        Utilities::MagDeclination = held.declination;
        Utilities::MagIntensity = held.intensity;
        Utilities::MagInclination = held.inclination;
        // The latitude a later switch to latitude mode shows is this field's.
        latitude = dipoleLatitude(held.inclination);
        derived_.latitude = latitude;
        Utilities::useMagDecInc = true;
        setMagView();
    }
    // The azimuth entry shows what the file set, so that leaving it unedited keeps it.
    EditAzimuth()->setText(QString::fromStdString(
        StrConverted(Utilities::ProfileAzimuth, saturated(Utilities::ProfileAzimuth / D), [](double t) { return t * Utilities::degToRad; })));

    setTitleText(QFileInfo(path).fileName());
    updatePhones();
    // The stations still hold the shares of the bodies that were replaced.
    quiet.lower();
    notifyNewModel();
    changed = false;
    Utilities::SetWindowModified(this, false);
    return true;
}

} // namespace veltrano
