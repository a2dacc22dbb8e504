// Text typed or pasted into every kind of number cell and field, committed as the windows commit
// it: the station cells X, Z, Observed and Error of the gravity and the magnetic data windows, in
// metres and in kilometres; the body cells (density, susceptibility, remanence and its
// directions); the vertex cells; the field parameters; the offsets; the count fields; the
// section's bounds. Each line of the input is one edit: its first byte chooses the cell or field
// (and the row), the rest of the line is the text. After every edit:
//  - no value stored is NaN or infinite;
//  - every cell shows its stored value as its column formats it (a station without a position
//    may show a coordinate that waits for the other one), and every field holds a number;
// and at the end the model and both station lists, saved and read again, keep every value bit
// for bit.
#include "FuzzSupport.h"
#include "QtHost.h"

#include "common/Settings.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "section/SectionWindow.h"

#include "model/MissingValue.h"
#include "model/NumberText.h"

#include <QApplication>
#include <QLineEdit>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

using namespace veltrano;
using namespace veltrano::fuzz;

namespace {

constexpr double D = Utilities::degToRad;

// A value as the windows' cells show it, to the digits of the preferences.
QString formatted(double x)
{
    return ModelTable::formattedString(x, hostSettings().significantDigits);
}

// The model every input starts from: one magnetised body, both kinds of field in view.
constexpr char modelText[] = "LeftEdge,0\nRightEdge,1000\nBottom,500\n"
                             "Body,Block,0.1,0.01,2,0.5,0.5,0\n"
                             "X,200,Z,-100\nX,400,Z,-100\nX,400,Z,-300\nX,200,Z,-300\nColor,200,60,60\n";
// The same model with the field given directly (inclination, intensity, declination).
constexpr char directModelText[] = "LeftEdge,0\nRightEdge,1000\nBottom,500\nMagInclination,60\nMagIntensity,50000\n"
                                   "MagDeclination,10\nBody,Block,0.1,0.01,2,0.5,0.5,0\n"
                                   "X,200,Z,-100\nX,400,Z,-100\nX,400,Z,-300\nX,200,Z,-300\nColor,200,60,60\n";
constexpr char gravityText[] = "Gravity,100,0,1.5,0.1\nGravity,300,-5,2.5,0.2\nGravity,700,0,-1,0.3\n";
constexpr char magneticText[] = "Magnetics,100,0,1,2,3,0.1,0.1,0.1\nMagnetics,300,-5,4,5,6,0.2,0.2,0.2\n"
                                "Magnetics,700,0,-1,-2,-3,0.3,0.3,0.3\n";

// A station's observed value and error as the window keeps them (what the Observed and Error
// cells show), reached through the window's own protected accessors.
struct StationValues : StationWindow {
    static double observed(const StationWindow& w, int32_t k) { return (w.*&StationValues::observedValue)(k); }
    static double error(const StationWindow& w, int32_t k) { return (w.*&StationValues::errorValue)(k); }
};

struct Host {
    ModelTable* model = nullptr;
    DataWindow* gravity = nullptr;
    MagneticsWindow* magnetic = nullptr;
    SectionWindow* section = nullptr;
};

QString writeText(const char* name, std::string_view text)
{
    return writeInput(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

Host& host();

// Deletes the windows while the application object still stands, the section window first:
// each leaves no link behind in the others.
void closeWindows()
{
    Host& h = host();
    delete h.section;
    delete h.magnetic;
    delete h.gravity;
    delete h.model;
    h = Host();
}

Host& host()
{
    static Host h;
    if (h.model)
        return h;
    installDataWindowMaker();
    installMagWindowMaker();
    installSectionWindowMaker();
    h.model = ModelTable::makeInstance();
    h.model->document().setView({true, true, true});
    h.model->setMagView();
    h.model->OpenDataWindow();
    h.model->OpenMagWindow();
    h.gravity = dynamic_cast<DataWindow*>(h.model->gravityWindow());
    h.magnetic = dynamic_cast<MagneticsWindow*>(h.model->magneticWindow());
    h.section = dynamic_cast<SectionWindow*>(h.model->OpenSectionWindow());
    FUZZ_CHECK(h.gravity && h.magnetic && h.section, "the data and section windows open");
    hostSettings().useErrorBars = true;
    h.gravity->changeErrorsView();
    h.magnetic->changeErrorsView();
    // At exit the windows go, then the application object.
    endAtExit(closeWindows);
    return h;
}

// Every input starts from the same model and stations, in metres; `direct`: the field given
// directly rather than by a latitude.
void reset(Host& h, bool direct)
{
    h.model->changeToMeters();
    h.model->document().markSaved();
    FUZZ_CHECK(h.model->OpenModel(writeText("start model.txt", direct ? directModelText : modelText)),
        "the model is read");
    h.model->showBodyVertices(1);
    h.gravity->OpenData(writeText("start gravity.txt", gravityText));
    h.magnetic->OpenData(writeText("start magnetic.txt", magneticText));
}

// Commits text into a cell as the list does when an edit ends.
void commitCell(EditableList& list, int row, int column, const QString& text)
{
    if (row < 0 || row >= list.ListCount())
        return;
    list.EditCell(row, column);
    QLineEdit* editor = list.activeEditor();
    if (!editor)
        return;
    editor->setText(text);
    list.commitPendingEdit();
}

// Puts text into a field and commits it as its focus loss does.
template <class Commit>
void commitField(QLineEdit* field, const QString& text, Commit commit)
{
    field->setText(text);
    commit();
}

void finite(double value, const std::string& what)
{
    FUZZ_CHECK(std::isfinite(value), what + " is not finite: " + bitsText(value));
}

std::string q(const QString& s)
{
    return s.toStdString();
}

// The cells of a station list against the stations, as the columns format them.
template <class Window>
void checkStations(Window& w, const char* name, double unit,
    const std::function<double(int32_t)>& observed, const std::function<double(int32_t)>& error)
{
    const EditableList& list = *w.DataListBox();
    FUZZ_CHECK(list.ListCount() == w.numMeasurements, std::string(name) + ": one row per station");
    for (int row = 0; row < list.ListCount(); ++row) {
        const int32_t k = w.stationOfRow(row);
        const auto& m = w.stations()(k);
        finite(m.x, std::string(name) + " x");
        finite(m.z, std::string(name) + " z");
        finite(observed(k), std::string(name) + " observed");
        finite(error(k), std::string(name) + " error");
        const bool placed = !(isMissingValue(m.x) && isMissingValue(m.z));
        const QString x = list.Cell(row, 1);
        const QString z = list.Cell(row, 2);
        if (placed) {
            FUZZ_CHECK(x == formatted(m.x / unit) && z == formatted(-m.z / unit),
                std::string(name) + ": a position cell shows another value: " + q(x) + " " + q(z) + " for "
                    + bitsText(m.x) + " " + bitsText(m.z));
        } else {
            // A coordinate typed while the other is empty waits for it: a number, or nothing.
            for (const QString& c : {x, z})
                FUZZ_CHECK(c.isEmpty() || typedNumber(q(c)), std::string(name) + ": a waiting coordinate " + q(c));
        }
        const double o = observed(k);
        const QString oShown = isMissingValue(o) ? QString() : formatted(o);
        FUZZ_CHECK(list.Cell(row, 3) == oShown,
            std::string(name) + ": the Observed cell shows " + q(list.Cell(row, 3)) + " for " + bitsText(o));
    }
}

void checkField(const QLineEdit* field, double stored, double unit, const char* name)
{
    finite(stored, name);
    const QString text = field->text();
    const std::optional<double> shown = typedNumber(q(text));
    FUZZ_CHECK(shown && (*shown * unit == stored || *shown == stored / unit
                            || text == formatted(stored / unit)),
        std::string(name) + " shows " + q(text) + " for " + bitsText(stored));
}

void checkAll(Host& h)
{
    ModelTable& m = *h.model;
    const double du = m.document().units().distanceUnit;
    checkStations(*h.gravity, "gravity", du, [&](int32_t k) { return h.gravity->stations()(k).ObsAnomaly; },
        [&](int32_t k) { return h.gravity->stations()(k).ObsError; });
    {
        const EditableList& list = *h.gravity->DataListBox();
        for (int row = 0; row < list.ListCount(); ++row) {
            const double e = h.gravity->stations()(h.gravity->stationOfRow(row)).ObsError;
            FUZZ_CHECK(list.Cell(row, 4) == (e > 0 ? formatted(e) : QString()),
                "gravity: the Error cell shows " + q(list.Cell(row, 4)) + " for " + bitsText(e));
        }
    }
    for (const MagMeasurement& s : h.magnetic->stations()) {
        finite(s.x, "magnetic x");
        finite(s.z, "magnetic z");
        for (const Vector3dRef& v : {s.ObsAnomaly, s.ObsError, s.totalCalcAnomaly})
            if (v) {
                finite(v->x, "a magnetic component");
                finite(v->y, "a magnetic component");
                finite(v->z, "a magnetic component");
            }
    }
    checkStations(*h.magnetic, "magnetic", du, [&](int32_t k) { return StationValues::observed(*h.magnetic, k); },
        [&](int32_t k) { return StationValues::error(*h.magnetic, k); });
    {
        const EditableList& list = *h.magnetic->DataListBox();
        for (int row = 0; row < list.ListCount(); ++row) {
            const double e = StationValues::error(*h.magnetic, h.magnetic->stationOfRow(row));
            FUZZ_CHECK(list.Cell(row, 4) == (isMissingValue(e) ? QString() : formatted(e)),
                "magnetic: the Error cell shows " + q(list.Cell(row, 4)) + " for " + bitsText(e));
        }
    }
    // The bodies and the vertices of the body shown.
    const bool cgs = m.document().units().susceptibilityUnit == 1;
    const EditableList& bodies = *m.ListBox1();
    for (int row = 0; row < bodies.ListCount(); ++row) {
        const int32_t i = toInt32(Val(q(bodies.Cell(row, 0))));
        if (i < 1 || i > m.document().bodies().ubound() || !m.document().bodies()[i])
            continue;
        const body& b = *m.document().bodies()[i];
        const double values[] = {b.density / m.document().units().densityUnit, b.susceptibility / m.document().units().susceptibilityUnit,
            cgs ? b.remanence : b.remanence * 1000, b.remDec / D, b.remInc / D};
        for (int c = 2; c <= 6; ++c) {
            finite(values[c - 2], "a body value");
            FUZZ_CHECK(bodies.Cell(row, c) == formatted(values[c - 2]),
                "a body cell shows " + q(bodies.Cell(row, c)) + " for " + bitsText(values[c - 2]));
        }
        for (int32_t k = 1; k <= b.myShape->x_raw.ubound(); ++k) {
            finite(b.myShape->x_raw(k), "a vertex x");
            finite(b.myShape->y_raw(k), "a vertex z");
            finite(b.myShape->x_raw(k) * du, "a vertex x in metres");
            finite(b.myShape->y_raw(k) * du, "a vertex z in metres");
        }
    }
    if (const body* b = m.showBody() >= 1 && m.showBody() <= m.document().bodies().ubound() ? m.document().bodies()[m.showBody()].get() : nullptr) {
        const EditableList& vertices = *m.GeometryListBox();
        for (int row = 0; row < vertices.ListCount() && row < b->myShape->x_raw.ubound(); ++row) {
            const double x = b->myShape->x_raw(row + 1);
            const double z = -b->myShape->y_raw(row + 1);
            FUZZ_CHECK(vertices.Cell(row, 0) == formatted(x)
                    && vertices.Cell(row, 1) == formatted(z),
                "a vertex cell shows " + q(vertices.Cell(row, 0)) + " " + q(vertices.Cell(row, 1)) + " for "
                    + bitsText(x) + " " + bitsText(z));
            const QString dip = vertices.Cell(row, 2);
            FUZZ_CHECK(dip.indexOf(QStringLiteral("nan"), 0, Qt::CaseInsensitive) < 0
                    && dip.indexOf(QStringLiteral("inf"), 0, Qt::CaseInsensitive) < 0,
                "a dip cell shows " + q(dip));
        }
    }
    // The field parameters, the offsets, the counts and the section's bounds.
    // The intensity and declination entries are there only while the field is given directly.
    const AmbientField& field = m.document().field();
    if (field.useMagDecInc) {
        checkField(m.EditLatitude(), field.MagInclination, D, "the inclination");
        checkField(m.EditFieldInten(), field.MagIntensity, 1, "the intensity");
        checkField(m.EditDeclination(), field.MagDeclination, D, "the declination");
    } else {
        checkField(m.EditLatitude(), field.latitude, 1, "the latitude");
    }
    checkField(m.EditAzimuth(), field.ProfileAzimuth, D, "the azimuth");
    finite(field.MagIntensity, "the intensity");
    finite(field.MagDeclination, "the declination");
    finite(field.MagInclination, "the inclination");
    finite(h.gravity->dcOffset(), "the gravity offset");
    finite(h.magnetic->dcOffset(), "the magnetic offset");
    for (StationWindow* w : {static_cast<StationWindow*>(h.gravity), static_cast<StationWindow*>(h.magnetic)})
        // A count taken keeps its text ("09" is 9); one refused shows the count again.
        FUZZ_CHECK(typedInteger(q(w->EditNumMeasurements()->text())) == w->numMeasurements,
            "the count field shows " + q(w->EditNumMeasurements()->text()) + " for "
                + std::to_string(w->numMeasurements));
    for (double edge : {m.document().edges().leftEdge, m.document().edges().rightEdge, m.document().edges().bottom, m.document().edges().topEdge})
        finite(edge, "a section bound");
    FUZZ_CHECK(m.document().edges().leftEdge < m.document().edges().rightEdge, "the left edge is left of the right one");
}

// The model's values by their bits, as the model file keeps them.
std::string modelState(const ModelTable& m)
{
    const AmbientField& field = m.document().field();
    std::string s;
    auto n = [&s](double v) {
        s += bitsText(v == 0 ? 0.0 : v);
        s += ' ';
    };
    n(m.document().edges().leftEdge);
    n(m.document().edges().rightEdge);
    n(m.document().edges().bottom);
    n(field.latitude);
    n(field.MagIntensity);
    n(field.MagInclination);
    n(field.MagDeclination);
    n(field.ProfileAzimuth);
    s += '\n';
    for (int32_t i = 1; i <= m.document().bodies().ubound(); ++i) {
        if (!m.document().bodies()[i])
            continue;
        const body& b = *m.document().bodies()[i];
        for (double v : {b.density, b.susceptibility, b.remanence, b.remDec, b.remInc})
            n(v);
        const double du = m.document().units().distanceUnit;
        for (int32_t k = 1; k <= b.myShape->x_raw.ubound(); ++k) {
            n(b.myShape->x_raw(k) * du);
            n(b.myShape->y_raw(k) * du);
        }
        s += '\n';
    }
    return s;
}

template <class Window>
std::string stationState(const Window& w)
{
    std::string s = std::to_string(w.numMeasurements) + "\n";
    for (int32_t k = 1; k <= w.numMeasurements; ++k) {
        for (double v : {w.stations()(k).x, w.stations()(k).z, StationValues::observed(w, k), StationValues::error(w, k)})
            s += bitsText(v == 0 ? 0.0 : v) + " ";
        s += '\n';
    }
    return s;
}

template <class Window>
void roundTrip(Window& w, const char* name)
{
    const std::string before = stationState(w);
    const QString path = hostPath(name);
    FUZZ_CHECK(w.SaveData(path), std::string(name) + " is saved");
    w.OpenData(path);
    const std::string after = stationState(w);
    FUZZ_CHECK(after == before, std::string(name) + " saved and read again differs\nbefore:\n" + before
            + "after:\n" + after + "file:\n" + readFile(path).toStdString());
}

void roundTrips(Host& h)
{
    ModelTable& m = *h.model;
    const std::string before = modelState(m);
    const QString path = hostPath("typed model.txt");
    FUZZ_CHECK(m.SaveModel(path), "the model is saved");
    m.document().markSaved();
    FUZZ_CHECK(m.OpenModel(path), "the saved model is read");
    const std::string after = modelState(m);
    FUZZ_CHECK(after == before, "the model saved and read again differs\nbefore:\n" + before + "after:\n" + after
            + "file:\n" + readFile(path).toStdString());
    roundTrip(*h.gravity, "typed gravity.txt");
    roundTrip(*h.magnetic, "typed magnetic.txt");
}

// One edit: what the selector byte chooses gets the text.
void edit(Host& h, uint8_t selector, const QString& text)
{
    ModelTable& m = *h.model;
    const int kind = selector % 16;
    const int more = selector / 16;
    switch (kind) {
    case 0: case 1: case 2: case 3:
        commitCell(*h.gravity->DataListBox(), more % 3, kind + 1, text);
        break;
    case 4: case 5: case 6: case 7:
        commitCell(*h.magnetic->DataListBox(), more % 3, kind - 3, text);
        break;
    case 8:
        commitCell(*m.ListBox1(), 0, 2 + more % 5, text);
        break;
    case 9:
        commitCell(*m.GeometryListBox(), (more / 2) % 4, more % 2, text);
        break;
    case 10: {
        QLineEdit* fields[] = {m.EditLatitude(), m.EditFieldInten(), m.EditAzimuth(), m.EditDeclination()};
        // Only the entries there are take text.
        if (fields[more % 4]->isHidden())
            break;
        commitField(fields[more % 4], text, [&] {
            switch (more % 4) {
            case 0: m.EditLatitude_LostFocus(); break;
            case 1: m.EditFieldInten_LostFocus(); break;
            case 2: m.EditAzimuth_LostFocus(); break;
            default: m.EditDeclination_LostFocus(); break;
            }
        });
        break;
    }
    case 11:
        if (more % 2 == 0)
            commitField(h.gravity->DCOffsetEF(), text, [&] { h.gravity->DCOffsetEF_LostFocus(); });
        else
            commitField(h.magnetic->DCOffsetEF(), text, [&] { h.magnetic->DCOffsetEF_LostFocus(); });
        break;
    case 12: {
        // Counts up to a few hundred: a larger one only costs time (the limit has its own test).
        const std::optional<int32_t> n = typedInteger(q(text));
        if (n && *n > 300)
            break;
        StationWindow* w = more % 2 == 0 ? static_cast<StationWindow*>(h.gravity) : h.magnetic;
        commitField(w->EditNumMeasurements(), text, [&] { w->EditNumMeasurements_LostFocus(); });
        break;
    }
    case 13: {
        SectionWindow& s = *h.section;
        switch (more % 4) {
        case 0: commitField(s.LeftEF(), text, [&] { s.LeftEF_LostFocus(); }); break;
        case 1: commitField(s.RightEF(), text, [&] { s.RightEF_LostFocus(); }); break;
        case 2: commitField(s.BottomEF(), text, [&] { s.BottomEF_LostFocus(); }); break;
        default: commitField(s.TopEF(), text, [&] { s.TopEF_LostFocus(); }); break;
        }
        break;
    }
    case 14:
        if (more % 2 == 0)
            m.changeTokm();
        else
            m.changeToMeters();
        break;
    default:
        // Starts again from the model whose field is given directly, or by a latitude.
        reset(h, more % 2 == 0);
        break;
    }
    QApplication::processEvents();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Host& h = host();
    reset(h, false);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // At most 64 edits an input, each a line.
    for (int edits = 0; !input.empty() && edits < 64; ++edits) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.empty())
            continue;
        const QString text = QString::fromUtf8(line.data() + 1, static_cast<qsizetype>(line.size() - 1));
        edit(h, static_cast<uint8_t>(line[0]), text);
        checkAll(h);
    }
    roundTrips(h);
    return 0;
}
