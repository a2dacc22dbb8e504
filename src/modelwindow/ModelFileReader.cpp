// Reading a model file into the model window, replacing the model it held.
#include "modelwindow/ModelTable.h"

#include "modelwindow/ModelFileFormat.h"

#include "common/Settings.h"
#include "common/StationWork.h"
#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/KeyedLines.h"
#include "platform/LongWork.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextLines.h"
#include "platform/UnixButton.h"

#include "model/DipoleField.h"
#include "model/NumberText.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano {

namespace {

// What a field holds: a missing or empty one reads 0, as the format says; any other text must be
// one whole finite number ("nan", "inf", 1e309, hex, "6<NUL>50" are none). None otherwise.
std::optional<double> field(const std::vector<std::string>& f, std::size_t i)
{
    if (i < 1 || i > f.size() || f[i - 1].empty())
        return 0.0;
    return typedNumber(f[i - 1]);
}

// The field values held back until the whole file is read.
struct HeldField {
    double latitude = -999; // below -998: no Latitude line
    double intensity = 0;
    double inclination = 0;
    double declination = 0;
    int lines = 0; // MagIntensity, MagInclination, MagDeclination and Declination lines
};

// What of a file could not be read as it stands, counted by kind, for one message after the read
// that names the file: each kind with its count and the line where it was first met.
class Problems {
public:
    enum Kind {
        BodyNotNumber,     // a body skipped: a value of its body line or of a vertex line is no number
        BodyTooShort,      // a body skipped: its line has fewer than 5 fields
        BodyCount,         // a body skipped: its number of vertices is not a positive whole number
        BodyWithoutVertex, // a body skipped: its vertex lines end before the first
        BodyCutShort,      // a body kept with fewer vertices than its line gives: its vertex lines end early
        ValueNotNumber,    // a line of one value skipped: its value is no number
        ColourNotNumber,   // a colour line skipped: a value is no number
        KindCount
    };

    void add(Kind kind, std::size_t line, const std::string& detail = {})
    {
        Seen& seen = seen_[kind];
        if (seen.count++ == 0) {
            seen.line = line;
            seen.detail = shown(detail);
        }
    }

    // Empty when the whole file was read.
    QString message(const QString& path) const
    {
        // One text for a single case and one for several (%1 the count, %2 the detail).
        static const char* const texts[KindCount][2] = {
            {"1 body was skipped: a value in its body line or in one of its vertex lines is not a number",
                "%1 bodies were skipped: a value in the body line or in one of the vertex lines is not a number"},
            {"1 body was skipped: its body line has fewer than 5 fields",
                "%1 bodies were skipped: their body lines have fewer than 5 fields"},
            {"1 body was skipped: its number of vertices, \"%2\", is not a positive whole number",
                "%1 bodies were skipped: their numbers of vertices (the first \"%2\") are not positive whole numbers"},
            {"1 body was skipped: the file has no vertex line after its body line",
                "%1 bodies were skipped: the file has no vertex line after their body lines"},
            {"1 body has fewer vertex lines than its body line says and keeps those read",
                "%1 bodies have fewer vertex lines than their body lines say and keep those read"},
            {"1 line was skipped: its value is not a number", "%1 lines were skipped: their value is not a number"},
            {"1 colour line was skipped: a value in it is not a number",
                "%1 colour lines were skipped: a value in each is not a number"},
        };
        QStringList lines;
        for (int k = 0; k < KindCount; ++k) {
            const Seen& seen = seen_[k];
            if (seen.count == 0)
                continue;
            QString line = QString::fromLatin1(texts[k][seen.count == 1 ? 0 : 1]);
            if (line.contains(QLatin1String("%1")))
                line = line.arg(seen.count);
            if (line.contains(QLatin1String("%2")))
                line = line.arg(seen.detail);
            line += seen.count == 1 ? QStringLiteral(" (line %1)").arg(seen.line)
                                    : QStringLiteral(" (the first at line %1)").arg(seen.line);
            lines << line;
        }
        return lines.isEmpty() ? QString() : readProblemsMessage(path, lines);
    }

private:
    // A field as the message quotes it: control characters (a NUL, say) as "?", a long one cut.
    static QString shown(const std::string& text)
    {
        constexpr std::size_t most = 24;
        std::string cut = text.substr(0, most);
        for (char& c : cut)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = '?';
        QString out = QString::fromStdString(cut);
        if (text.size() > most)
            out += QStringLiteral("...");
        return out;
    }

    struct Seen {
        long long count = 0;
        std::size_t line = 0;
        QString detail;
    };
    Seen seen_[KindCount];
};

// The most bodies and vertices a model file's lines can give.
struct ModelSize {
    int64_t bodies = 0;
    int64_t vertices = 0;
};

ModelSize modelSize(const std::vector<std::string>& lines)
{
    ModelSize size;
    int64_t said = 0;  // the vertices the last body line says
    int64_t after = 0; // the lines after it
    const auto endBody = [&] { size.vertices += std::min(said, after); };
    for (const std::string& line : lines) {
        if (!isKey(std::string_view(line).substr(0, line.find(',')), "Body")) {
            ++after;
            continue;
        }
        endBody();
        ++size.bodies;
        const std::vector<std::string> f = splitFields(line);
        const std::optional<int32_t> count = f.size() >= 5 ? typedInteger(f[4]) : std::nullopt;
        said = count ? std::max<int64_t>(*count, 0) : 0;
        after = 0;
    }
    endBody();
    return size;
}

// A body read is in the model once it is whole: the model's bodies are replaced by those of
// the file at its end, and the wait cursor and the progress dialog come between pieces of
// this many lines.
constexpr std::size_t kLinesAPiece = 4096;

// Reads a line of one value (an edge, the azimuth, a field value) into the document or into
// `held`; a value that is no number skips the line. False for a line of any other key.
bool readValueLine(ModelDocument& doc, HeldField& held, Problems& problems, const std::vector<std::string>& f,
    std::size_t lineNumber)
{
    const std::string& key = f[0];
    const double D = Utilities::degToRad;
    const auto value = [&f, &problems, lineNumber] {
        const std::optional<double> v = field(f, 2);
        if (!v)
            problems.add(Problems::ValueNotNumber, lineNumber);
        return v;
    };
    // A field value held until the file is read, counted among the field's lines.
    const auto hold = [&value, &held](double& into, double scale, bool magnitude) {
        if (const std::optional<double> v = value()) {
            into = (magnitude ? std::fabs(*v) : *v) * scale;
            ++held.lines;
        }
    };
    if (isKey(key, "LeftEdge")) {
        if (const std::optional<double> v = value())
            doc.setEdge(&SectionEdges::leftEdge, *v);
    } else if (isKey(key, "RightEdge")) {
        if (const std::optional<double> v = value())
            doc.setEdge(&SectionEdges::rightEdge, *v);
    } else if (isKey(key, "Bottom")) {
        if (const std::optional<double> v = value())
            doc.setEdge(&SectionEdges::bottom, std::fabs(*v));
    } else if (isKey(key, "ProfileAzimuth")) {
        if (const std::optional<double> v = value()) {
            AmbientField ambient = doc.field();
            ambient.ProfileAzimuth = *v * D;
            doc.setField(ambient);
        }
    } else if (isKey(key, "Latitude")) {
        if (const std::optional<double> v = value())
            held.latitude = *v;
    } else if (isKey(key, "MagIntensity")) {
        hold(held.intensity, 1, true);
    } else if (isKey(key, "MagInclination")) {
        hold(held.inclination, D, false);
    } else if (isKey(key, "MagDeclination")) {
        hold(held.declination, D, false);
    } else if (isKey(key, "Declination")) {
        hold(held.declination, 1, false); // the older key: radians
    } else {
        return false;
    }
    return true;
}

// The body of the body line `f` (line `lineNumber`) with the vertex lines from `next` on, which
// it moves past the vertices read; its polygon in metres. Null, the problem counted, when the
// body is skipped.
BodyRef readBody(const std::vector<std::string>& lines, std::size_t& next, const std::vector<std::string>& f,
    std::size_t lineNumber, Problems& problems)
{
    if (f.size() < 5) {
        problems.add(Problems::BodyTooShort, lineNumber);
        return nullptr;
    }
    // A body needs a vertex: a count of 0, below 0, with a fraction or no number skips it.
    const std::optional<int32_t> count = f[4].empty() ? std::optional<int32_t>(0) : typedInteger(f[4]);
    if (!count || *count < 1) {
        problems.add(Problems::BodyCount, lineNumber, f[4]);
        return nullptr;
    }
    const std::optional<double> density = field(f, 3);
    const std::optional<double> susceptibility = field(f, 4);
    const std::optional<double> remanence = field(f, 6);
    const std::optional<double> remDec = field(f, 7);
    const std::optional<double> remInc = field(f, 8);
    if (!density || !susceptibility || !remanence || !remDec || !remInc) {
        problems.add(Problems::BodyNotNumber, lineNumber);
        return nullptr;
    }
    auto b = std::make_shared<body>();
    b->density = *density;
    b->susceptibility = *susceptibility;
    b->remanence = *remanence;
    b->remDec = *remDec;
    b->remInc = *remInc;
    auto p = std::make_shared<PolygonThing>();
    p->label = f[1];
    bool endedEarly = false;
    for (int32_t j = 1; j <= *count; ++j) {
        // The file ends inside the vertex run: the body keeps the vertices read.
        if (next >= lines.size()) {
            endedEarly = true;
            break;
        }
        const std::vector<std::string> v = splitFields(lines[next]);
        // Any other line (the body's colour line, the next body line) ends the run and is
        // read for itself: only an X line is a vertex.
        if (!isKey(v[0], "X")) {
            endedEarly = true;
            break;
        }
        ++next;
        const std::optional<double> x = field(v, 2);
        const std::optional<double> z = field(v, 4);
        if (!x || !z) {
            problems.add(Problems::BodyNotNumber, lineNumber);
            return nullptr;
        }
        p->x_raw.append(*x);
        p->y_raw.append(*z);
    }
    // No vertex at all (as a save cut off after a body line leaves it): the body is dropped,
    // so that no body without vertices is kept.
    if (p->x_raw.ubound() < 1) {
        problems.add(Problems::BodyWithoutVertex, lineNumber);
        return nullptr;
    }
    if (endedEarly)
        problems.add(Problems::BodyCutShort, lineNumber);
    b->myShape = p;
    return b;
}

// Gives the last body read the colour of the colour line `f`.
void readColour(const std::vector<std::string>& f, std::size_t lineNumber, Problems& problems, BodyList& read)
{
    const std::optional<double> red = field(f, 2);
    const std::optional<double> green = field(f, 3);
    const std::optional<double> blue = field(f, 4);
    if (!red || !green || !blue) {
        problems.add(Problems::ColourNotNumber, lineNumber);
        return;
    }
    if (read.ubound() >= 1) {
        read[read.ubound()]->myShape->myColor = Color{modelfile::colourComponent(toInt32(*red)),
            modelfile::colourComponent(toInt32(*green)), modelfile::colourComponent(toInt32(*blue))};
    }
}

// The ambient field the held field lines give, from `ambient`: with a Latitude line, the
// latitude's dipole field (as when a latitude is typed in); with three or more of the other
// field lines, their field and the latitude a later switch to latitude mode shows. None when
// the file gives no field.
std::optional<AmbientField> fieldRead(const HeldField& held, AmbientField ambient)
{
    if (held.latitude > -998) {
        ambient.latitude = held.latitude;
        ambient.MagDeclination = 0;
        ambient.MagInclination = dipoleInclination(ambient.latitude);
        ambient.MagIntensity = dipoleIntensity(ambient.latitude);
        ambient.useMagDecInc = false;
        return ambient;
    }
    if (held.lines > 2) {
        ambient.MagDeclination = held.declination;
        ambient.MagIntensity = held.intensity;
        ambient.MagInclination = held.inclination;
        ambient.latitude = dipoleLatitude(held.inclination);
        ambient.useMagDecInc = true;
        return ambient;
    }
    return std::nullopt;
}

} // namespace

bool ModelTable::OpenModel(const QString& path, bool* stopped)
{
    // The file is read whole before anything changes: one that cannot be read
    // leaves the model as it was.
    std::vector<std::string> lines;
    if (path.isEmpty() || !readTextLines(path, lines))
        return false;
    // The file's bodies (at most one a body line) with their vertices (at most as many as
    // the line says, one a line up to the next body line), and the stations' values for
    // them, must fit the memory allowed before any is made.
    const ModelSize size = modelSize(lines);
    bool read = false;
    const bool done = bodiesFit(size.bodies, fileWork(QStringLiteral("Reading the model"), path), size.vertices)
        && runCancellable([&] { read = readModelLines(lines, path); });
    if (stopped)
        *stopped = !done;
    if (done && read)
        modelFile_ = path;
    return done && read;
}

bool ModelTable::readModelLines(std::vector<std::string>& lines, const QString& path)
{
    const LongWork::Stage readingStage(QStringLiteral("Reading the model…"));
    Raised reading(loading);
    // The stations compute the model once it is read whole.
    ModelDocument::Read modelRead(doc_);
    SectionEdges edges = doc_.edges();
    edges.rightEdge = 100;
    edges.leftEdge = 0;
    edges.bottom = 100;
    doc_.setEdges(edges);
    HeldField held;
    Problems problems;
    // The bodies as they are read; they replace the model's once the file is read.
    BodyList read;
    // True from a body line until its body is added: the colour line of a body that was skipped
    // belongs to no body read.
    bool skippedBody = false;

    std::size_t next = 0;
    std::size_t pieceEnd = kLinesAPiece;
    while (next < lines.size()) {
        if (next >= pieceEnd) {
            pieceEnd = next + kLinesAPiece;
            LongWork::step(static_cast<int64_t>(next), static_cast<int64_t>(lines.size()));
        }
        const std::size_t lineNumber = next + 1;
        const std::vector<std::string> f = splitFields(lines[next++]);
        const std::string& key = f[0];
        if (readValueLine(doc_, held, problems, f, lineNumber))
            continue;
        if (isKey(key, "Body")) {
            BodyRef b = readBody(lines, next, f, lineNumber, problems);
            skippedBody = !b;
            if (b) {
                // Metres as read, into the display unit of the Units menu.
                b->myShape->rescale_raw(doc_.units().distanceUnit);
                read.append(std::move(b));
            }
        } else if (isKey(key, "Color") && !skippedBody) {
            readColour(f, lineNumber, problems, read);
        }
    }
    takeReadBodies(std::move(read));

    const QString problemText = problems.message(path);
    if (!problemText.isEmpty())
        dialogs().message(this, problemText);

    if (const std::optional<AmbientField> ambient = fieldRead(held, document().field())) {
        // What the entries of the other mode show follows from the field read.
        if (ambient->useMagDecInc) {
            derived_.latitude = ambient->latitude;
        } else {
            derived_.inclination = ambient->MagInclination;
            derived_.intensity = ambient->MagIntensity;
        }
        document().setField(*ambient);
        setMagView();
    }
    // The azimuth entry shows what the file set, so that leaving it unedited keeps it.
    const double azimuth = document().field().ProfileAzimuth;
    giveFieldText(*EditAzimuth(), QString::fromStdString(StrConverted(azimuth,
        saturated(azimuth / Utilities::degToRad), [](double t) { return t * Utilities::degToRad; })));

    setTitleText(QFileInfo(path).fileName());
    // The stations still hold the shares of the bodies that were replaced.
    const LongWork::Stage computingStage(stationWorkText(stationLoad()));
    modelRead.done();
    markSaved();
    return true;
}

void ModelTable::takeReadBodies(BodyList&& read)
{
    const int32_t n = read.ubound();
    doc_.replaceBodies(std::move(read));
    doc_.setLastAddedBody(n);
    // The vertex list must not point at a body that is gone.
    GeometryListBox()->DeleteAllRows();
    shownBody_ = 0;
    DeleteBodyButton()->setEnabled(false);
    if (n < 1)
        return;
    // The last body read is selected and shown, as a body added is.
    ListBox1()->setListIndex(n - 1);
    showBodyVertices(n);
    enableDeleteButton();
}

} // namespace veltrano
