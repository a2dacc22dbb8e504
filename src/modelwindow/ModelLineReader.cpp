#include "modelwindow/ModelLineReader.h"

#include "modelwindow/ModelFileFormat.h"

#include "platform/KeyedLines.h"
#include "platform/SafeFileWrite.h"

#include "model/Angles.h"
#include "model/DipoleField.h"
#include "model/NumberText.h"
#include "model/PolygonThing.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace veltrano {

namespace {

// The comma-separated fields of a line, as splitFields gives them, as views into it.
void splitInto(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// What a field holds: a missing or empty one reads 0, as the format says; any other text must be
// one whole finite number ("nan", "inf", 1e309, hex, "6<NUL>50" are none). None otherwise.
std::optional<double> fieldValue(const std::vector<std::string_view>& f, std::size_t i)
{
    if (i < 1 || i > f.size() || f[i - 1].empty())
        return 0.0;
    return typedNumber(f[i - 1]);
}

// A value read into what it sets, which keeps what it held when there is none.
template <typename T>
void setRead(T& into, const std::optional<double>& value)
{
    if (value)
        into = *value;
}

} // namespace

// What the reader holds until the file is read, in a namespace of its own (the reader's state
// holds them).
namespace modellines {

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
        BodyNotComputed,   // a body read and not taken: the stations cannot compute its anomaly
        ValueNotNumber,    // a line of one value skipped: its value is no number
        ColourNotNumber,   // a colour line skipped: a value is no number
        KindCount
    };

    void add(Kind kind, int64_t line, std::string_view detail = {})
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
            {"1 body was skipped: its anomaly could not be computed at every station",
                "%1 bodies were skipped: their anomalies could not be computed at every station"},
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
    static QString shown(std::string_view text)
    {
        constexpr std::size_t most = 24;
        std::string cut(text.substr(0, most));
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
        int64_t line = 0;
        QString detail;
    };
    Seen seen_[KindCount];
};

} // namespace modellines

namespace {

// The most vertices made room for at a body line before they are read: a line may say more
// than follow.
constexpr int32_t kVerticesAhead = 1024;

} // namespace

using modellines::HeldField;
using modellines::Problems;

struct ModelLineReader::State {
    double unit = 1;
    HeldField held;
    Problems problems;
    // The bodies as they are read, and the line of each.
    BodyList read;
    std::vector<int64_t> readLines;
    // True from a body line until its body is added: the colour line of a body that was skipped
    // belongs to no body read.
    bool skippedBody = false;
    // The body whose vertex lines are being read (null between bodies), its line and the
    // vertices its line says.
    BodyRef body;
    int64_t bodyLine = 0;
    int32_t said = 0;
    // The fields of the line at hand.
    std::vector<std::string_view> fields;
};

ModelLineReader::ModelLineReader(double distanceUnit) : state_(std::make_unique<State>())
{
    state_->unit = distanceUnit;
}

ModelLineReader::~ModelLineReader() = default;

void ModelLineReader::take(std::string_view line)
{
    ++lines_;
    State& s = *state_;
    if (s.body) {
        splitInto(line, s.fields);
        // Any other line (the body's colour line, the next body line) ends the run and is read
        // for itself: only an X line is a vertex.
        if (!isKey(s.fields[0], "X")) {
            endBody(true);
            readLine(line);
            return;
        }
        const std::optional<double> x = fieldValue(s.fields, 2);
        const std::optional<double> z = fieldValue(s.fields, 4);
        if (!x || !z) {
            // The body is skipped; the rest of its vertex lines are read as lines of no key.
            s.problems.add(Problems::BodyNotNumber, s.bodyLine);
            s.body.reset();
            s.skippedBody = true;
            return;
        }
        PolygonThing& p = *s.body->myShape;
        p.x_raw.append(*x);
        p.y_raw.append(*z);
        ++verticesRead_;
        if (p.x_raw.ubound() >= s.said)
            endBody(false);
        return;
    }
    readLine(line);
}

void ModelLineReader::finish()
{
    // The file ends inside the vertex run: the body keeps the vertices read.
    if (state_->body)
        endBody(true);
}

void ModelLineReader::endBody(bool endedEarly)
{
    State& s = *state_;
    BodyRef b = std::move(s.body);
    PolygonThing& p = *b->myShape;
    // No vertex at all (as a save cut off after a body line leaves it): the body is dropped,
    // so that no body without vertices is kept.
    if (p.x_raw.ubound() < 1) {
        s.problems.add(Problems::BodyWithoutVertex, s.bodyLine);
        s.skippedBody = true;
        return;
    }
    if (endedEarly) {
        s.problems.add(Problems::BodyCutShort, s.bodyLine);
        // What was made room for and not read is given back.
        p.x_raw.storage().shrink_to_fit();
        p.y_raw.storage().shrink_to_fit();
    }
    // Metres as read, into the display unit of the Units menu.
    p.rescale_raw(s.unit);
    s.read.append(std::move(b));
    s.readLines.push_back(s.bodyLine);
    s.skippedBody = false;
}

// The line at hand, split at its commas, as the reading of its key takes it.
struct ModelLineReader::Line {
    const std::vector<std::string_view>& fields;
    int64_t number;
    State& state;

    // The value of a line of one value, its second field: its size alone with `magnitude`, times
    // `scale`. None when it is no number: the line is skipped, and counted.
    std::optional<double> value(double scale = 1, bool magnitude = false) const
    {
        const std::optional<double> v = fieldValue(fields, 2);
        if (!v) {
            state.problems.add(Problems::ValueNotNumber, number);
            return v;
        }
        return (magnitude ? std::fabs(*v) : *v) * scale;
    }

    // A field line: its value held until the file is read, counted among the field's lines.
    void hold(double& into, double scale, bool magnitude = false) const
    {
        if (const std::optional<double> v = value(scale, magnitude)) {
            into = *v;
            ++state.held.lines;
        }
    }
};

void ModelLineReader::readLine(std::string_view text)
{
    // What a line does, by its key, its first field (read without regard to letter case), as the
    // model file's page of the help lists the records. A line of any other key is passed over
    // (a station line, say); the vertex lines after a body line are taken as they come (take).
    using Read = void (*)(ModelLineReader&, const Line&);
    struct Record {
        const char* key;
        Read read;
    };
    static constexpr Record records[] = {
        {"LeftEdge", [](ModelLineReader& r, const Line& l) { setRead(r.left_, l.value()); }},
        {"RightEdge", [](ModelLineReader& r, const Line& l) { setRead(r.right_, l.value()); }},
        {"Bottom", [](ModelLineReader& r, const Line& l) { setRead(r.bottom_, l.value(1, true)); }},
        {"ProfileAzimuth", [](ModelLineReader& r, const Line& l) { setRead(r.azimuth_, l.value(degToRad)); }},
        {"Latitude", [](ModelLineReader&, const Line& l) { setRead(l.state.held.latitude, l.value()); }},
        {"MagIntensity", [](ModelLineReader&, const Line& l) { l.hold(l.state.held.intensity, 1, true); }},
        {"MagInclination", [](ModelLineReader&, const Line& l) { l.hold(l.state.held.inclination, degToRad); }},
        {"MagDeclination", [](ModelLineReader&, const Line& l) { l.hold(l.state.held.declination, degToRad); }},
        // The older key, in radians.
        {"Declination", [](ModelLineReader&, const Line& l) { l.hold(l.state.held.declination, 1); }},
        {"Body", [](ModelLineReader& r, const Line& l) { r.beginBody(l); }},
        {"Color", [](ModelLineReader& r, const Line& l) { r.readColour(l); }},
    };
    State& s = *state_;
    splitInto(text, s.fields);
    const Line line{s.fields, lines_, s};
    for (const Record& record : records) {
        if (isKey(s.fields[0], record.key)) {
            record.read(*this, line);
            return;
        }
    }
}

void ModelLineReader::beginBody(const Line& line)
{
    State& s = *state_;
    const std::vector<std::string_view>& f = line.fields;
    ++bodiesBegun_;
    s.skippedBody = true;
    if (f.size() < 5) {
        s.problems.add(Problems::BodyTooShort, line.number);
        return;
    }
    // A body needs a vertex: a count of 0, below 0, with a fraction or no number skips it.
    const std::optional<int32_t> count = f[4].empty() ? std::optional<int32_t>(0) : typedInteger(f[4]);
    if (!count || *count < 1) {
        s.problems.add(Problems::BodyCount, line.number, f[4]);
        return;
    }
    const std::optional<double> density = fieldValue(f, 3);
    const std::optional<double> susceptibility = fieldValue(f, 4);
    const std::optional<double> remanence = fieldValue(f, 6);
    const std::optional<double> remDec = fieldValue(f, 7);
    const std::optional<double> remInc = fieldValue(f, 8);
    if (!density || !susceptibility || !remanence || !remDec || !remInc) {
        s.problems.add(Problems::BodyNotNumber, line.number);
        return;
    }
    auto b = std::make_shared<body>();
    b->density = *density;
    b->susceptibility = *susceptibility;
    b->remanence = *remanence;
    b->remDec = *remDec;
    b->remInc = *remInc;
    auto p = std::make_shared<PolygonThing>();
    p->label = std::string(f[1]);
    const auto room = static_cast<std::size_t>(std::min(*count, kVerticesAhead)) + 1;
    p->x_raw.storage().reserve(room);
    p->y_raw.storage().reserve(room);
    b->myShape = std::move(p);
    s.body = std::move(b);
    s.bodyLine = line.number;
    s.said = *count;
}

void ModelLineReader::readColour(const Line& line)
{
    State& s = *state_;
    // The colour line of a body that was skipped belongs to no body read.
    if (s.skippedBody)
        return;
    const std::optional<double> red = fieldValue(line.fields, 2);
    const std::optional<double> green = fieldValue(line.fields, 3);
    const std::optional<double> blue = fieldValue(line.fields, 4);
    if (!red || !green || !blue) {
        s.problems.add(Problems::ColourNotNumber, line.number);
        return;
    }
    if (s.read.ubound() >= 1) {
        s.read[s.read.ubound()]->myShape->myColor = Color{modelfile::colourComponent(toInt32(*red)),
            modelfile::colourComponent(toInt32(*green)), modelfile::colourComponent(toInt32(*blue))};
    }
}

BodyList ModelLineReader::takeBodies()
{
    return std::exchange(state_->read, BodyList{});
}

std::optional<AmbientField> ModelLineReader::field(AmbientField ambient) const
{
    const HeldField& held = state_->held;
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

void ModelLineReader::refuse(const std::vector<int32_t>& bodies)
{
    State& s = *state_;
    for (const int32_t i : bodies)
        if (i >= 1 && static_cast<std::size_t>(i) <= s.readLines.size())
            s.problems.add(Problems::BodyNotComputed, s.readLines[static_cast<std::size_t>(i - 1)]);
}

QString ModelLineReader::problems(const QString& path) const
{
    return state_->problems.message(path);
}

} // namespace veltrano
