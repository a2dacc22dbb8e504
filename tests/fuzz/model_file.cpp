// The model file reader, through the model window in metres and in kilometres
// (the second with SI and kg/m^3 too). Whatever the file holds:
//  - reading never crashes, and no value that is not finite reaches a cell or a file;
//  - the model read, saved and read again is the same model bit for bit, and
//    the file saved is a fixed point (saving it again writes the same bytes);
//  - a file that cannot be read leaves the window as it was;
//  - a body added after reading gets finite vertices.
#include "FuzzSupport.h"
#include "QtHost.h"

#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/ScriptedDialogs.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace veltrano;

namespace {

// Everything the model file holds, and what the window shows of it, as text:
// numbers by their bits, so that "the same" means bit for bit. A zero is a
// zero: the file writes -0 as "0" on purpose.
std::string modelState(const ModelTable& m)
{
    const AmbientField& field = m.document().field();
    std::string s;
    auto number = [&s](const char* name, double v) {
        s += name;
        s += '=';
        s += fuzz::bitsText(v == 0 ? 0.0 : v);
        s += '\n';
    };
    number("leftEdge", m.document().edges().leftEdge);
    number("rightEdge", m.document().edges().rightEdge);
    number("bottom", m.document().edges().bottom);
    number("ProfileAzimuth", field.ProfileAzimuth);
    if (field.useMagDecInc) {
        s += "direct field\n";
        number("MagIntensity", field.MagIntensity);
        number("MagInclination", field.MagInclination);
        number("MagDeclination", field.MagDeclination);
    } else {
        number("latitude", field.latitude);
    }
    for (int32_t i = 1; i <= m.document().bodies().ubound(); ++i) {
        const body& b = *m.document().bodies()[i];
        s += "body " + std::to_string(i) + " \"" + (b.myShape ? b.myShape->label : std::string("(no shape)")) + "\"\n";
        number("density", b.density);
        number("susceptibility", b.susceptibility);
        number("remanence", b.remanence);
        number("remDec", b.remDec);
        number("remInc", b.remInc);
        if (!b.myShape)
            continue;
        const PolygonThing& p = *b.myShape;
        s += "colour " + std::to_string(p.myColor.red) + " " + std::to_string(p.myColor.green) + " "
            + std::to_string(p.myColor.blue) + "\n";
        for (int32_t k = 1; k <= p.x_raw.ubound(); ++k) {
            number("x", p.x_raw[k]);
            number("y", k <= p.y_raw.ubound() ? p.y_raw[k] : -1.0);
        }
    }
    return s;
}

std::string cells(const EditableList& list)
{
    std::string s;
    for (int r = 0; r < list.ListCount(); ++r) {
        for (int c = 0; c < list.ColumnCount(); ++c)
            s += list.Cell(r, c).toStdString() + "|";
        s += '\n';
    }
    return s;
}

// The window as the user sees it: the model, both lists, the field entries, the title.
std::string windowState(ModelTable& m)
{
    return modelState(m) + cells(*m.ListBox1()) + cells(*m.GeometryListBox()) + m.titleText().toStdString() + "\n"
        + (m.document().changed() ? "changed\n" : "saved\n");
}

bool allFinite(const ModelTable& m)
{
    const AmbientField& field = m.document().field();
    std::vector<double> values{m.document().edges().leftEdge, m.document().edges().rightEdge, m.document().edges().bottom, field.latitude, field.ProfileAzimuth,
        field.MagIntensity, field.MagInclination, field.MagDeclination};
    for (const BodyRef& b : m.document().bodies()) {
        values.insert(values.end(), {b->density, b->susceptibility, b->remanence, b->remDec, b->remInc});
        if (b->myShape) {
            values.insert(values.end(), b->myShape->x_raw.begin(), b->myShape->x_raw.end());
            values.insert(values.end(), b->myShape->y_raw.begin(), b->myShape->y_raw.end());
        }
    }
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Text that a number that is not finite would be written as.
bool nonFiniteText(const std::string& text)
{
    return text == "inf" || text == "-inf" || text == "nan" || text == "-nan";
}

// A cell of a number column showing a number that is not finite (labels may say anything).
std::string nonFiniteCell(const EditableList& list, std::initializer_list<int> textColumns)
{
    for (int r = 0; r < list.ListCount(); ++r)
        for (int c = 0; c < list.ColumnCount(); ++c)
            if (std::find(textColumns.begin(), textColumns.end(), c) == textColumns.end()
                && nonFiniteText(list.Cell(r, c).toStdString()))
                return "row " + std::to_string(r) + " column " + std::to_string(c) + ": " + list.Cell(r, c).toStdString();
    return {};
}

// A field of the model file holding a number that is not finite (a body's label may say anything).
bool fileShowsNonFinite(const QByteArray& file)
{
    for (const QByteArray& line : file.split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        for (int i = 0; i < fields.size(); ++i)
            if (!(i == 1 && fields[0] == "Body") && nonFiniteText(fields[i].toStdString()))
                return true;
    }
    return false;
}

void checkShown(ModelTable& m, const std::string& when)
{
    FUZZ_CHECK(allFinite(m), "a value that is not finite in the model " + when + "\n" + modelState(m));
    // The bodies list: ID, label, five numbers, the colour swatch.
    const std::string cell = nonFiniteCell(*m.ListBox1(), {1, 7}) + nonFiniteCell(*m.GeometryListBox(), {});
    FUZZ_CHECK(cell.empty(), "a cell that is not a finite number " + when + ": " + cell);
}

// The window as opened, with no preferences, in one distance unit.
void reset(ModelTable& m, bool kilometres)
{
    AmbientField latitudeMode = m.document().field();
    latitudeMode.useMagDecInc = false;
    m.document().setField(latitudeMode);
    fuzz::hostSettings().significantDigits = 3;
    m.Event_Open();
    if (kilometres) {
        m.changeTokm();
        m.changeToSI();
        m.changeTokgPerm3();
    }
    m.setTitleText(QStringLiteral("Model Table"));
}

void readInWindow(ModelTable& m, const QString& input, bool kilometres)
{
    const char* unit = kilometres ? " (km)" : " (m)";
    reset(m, kilometres);

    FUZZ_CHECK(m.OpenModel(input), std::string("the model file is read") + unit);
    checkShown(m, std::string("after reading") + unit);
    const std::string read = modelState(m);

    const QString saved = fuzz::hostPath("saved.txt");
    FUZZ_CHECK(m.SaveModel(saved), std::string("the model is saved") + unit);
    const QByteArray first = fuzz::readFile(saved);
    FUZZ_CHECK(!fileShowsNonFinite(first), "the file saved holds a number that is not finite\n" + first.toStdString());

    FUZZ_CHECK(m.OpenModel(saved), std::string("the saved model is read") + unit);
    const std::string again = modelState(m);
    FUZZ_CHECK(again == read, std::string("saved and read again, the model differs") + unit + "\nread:\n" + read
            + "read again:\n" + again + "file saved:\n" + first.toStdString());
    FUZZ_CHECK(m.SaveModel(saved), std::string("the model is saved again") + unit);
    const QByteArray second = fuzz::readFile(saved);
    FUZZ_CHECK(second == first, std::string("the saved file is not a fixed point") + unit + "\nfirst:\n"
            + first.toStdString() + "second:\n" + second.toStdString());

    // A file that cannot be read changes nothing.
    const std::string before = windowState(m);
    FUZZ_CHECK(!m.OpenModel(fuzz::hostPath("no such file.txt")), "a missing file is read");
    FUZZ_CHECK(windowState(m) == before, std::string("a failed read changed the window") + unit);

    // A body added with the Add button fits the section just read.
    m.AddBodyButton_Action();
    checkShown(m, std::string("after adding a body") + unit);
    FUZZ_CHECK(m.SaveModel(saved), std::string("the model with a new body is saved") + unit);
    FUZZ_CHECK(!fileShowsNonFinite(fuzz::readFile(saved)), "the file saved after adding a body holds a number that is not finite");
}

ModelTable* window = nullptr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!window)
        window = new ModelTable;
    const QString input = fuzz::writeInput("model.txt", data, size);
    readInWindow(*window, input, false);
    readInWindow(*window, input, true);
    return 0;
}
