// A number typed into a cell or a field of the real windows, where the cell or field shows a
// stored value rounded (3 significant digits, a field too narrow, a mean worked out): a cell or
// field the user only passes through keeps every digit, the stored number typed whole changes
// nothing, and the text shown typed (or pasted with Edit > Paste) is stored as typed, every
// view following it (each compared with windows built afresh over the same model).
#include "ViewsFollowFixture.h"

#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/MenuBarModel.h"
#include "platform/MenuItem.h"
#include "platform/MenuRouter.h"
#include "platform/UnixButton.h"
#include "section/SectionWindow.h"

#include "model/Angles.h"
#include "model/NumberText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>

using namespace veltrano;
using namespace veltrano::testing;

void preferences(ModelTable& m, int digits, bool errors);

namespace {

// Where a value shows: a cell of a list, or a field; and the window it is in.
struct TypedPlace {
    QWidget* window = nullptr;
    EditableList* list = nullptr;
    int row = 0;
    int column = 0;
    QLineEdit* field = nullptr;

    QString shown() const { return list ? list->Cell(row, column) : field->text(); }
};

enum class TypedBy { Keys, Paste };

// The text replaces what the cell or field holds, by keys or by Edit > Paste, and is committed
// (Return in a cell, Tab out of a field); an empty text opens the cell or enters the field and
// leaves it with no key typed.
void typedEnter(const TypedPlace& p, const QString& text, TypedBy by = TypedBy::Keys)
{
    activate(p.window);
    QLineEdit* editor = p.field;
    if (p.list) {
        clickCell(*p.list, p.row, p.column);
        editor = p.list->activeEditor();
        ASSERT_TRUE(editor);
    } else {
        editor->setFocus(Qt::TabFocusReason);
    }
    ASSERT_TRUE(editor->hasFocus());
    if (!text.isEmpty()) {
        editor->selectAll();
        if (by == TypedBy::Keys) {
            QTest::keyClicks(editor, text);
        } else {
            QGuiApplication::clipboard()->setText(text);
            MenuRouter::instance().updateMenus();
            MenuBarModel* bar = MenuRouter::instance().currentBar();
            ASSERT_TRUE(bar);
            MenuItem* paste = bar->item(QStringLiteral("EditPaste"));
            ASSERT_TRUE(paste && paste->enabled());
            paste->action()->trigger();
        }
        ASSERT_EQ(editor->text(), text);
    }
    QTest::keyClick(editor, p.list ? Qt::Key_Return : Qt::Key_Tab);
    if (p.list)
        ASSERT_FALSE(p.list->isEditing());
    else
        ASSERT_FALSE(p.field->hasFocus());
}

// A number of many digits near the one the text shows: its digits and more.
QString longerNumber(const QString& shown)
{
    const QString longer = shown + (shown.contains(QLatin1Char('.')) ? QStringLiteral("12345678901")
                                                                      : QStringLiteral(".12345678901"));
    return QString::fromStdString(Str(Val(longer.toStdString())));
}

struct TypedCase {
    const char* what;
    // Puts the unrounded value in place (typed whole, or worked out by the program) and says
    // where it shows and the text that is the stored number whole.
    std::function<TypedPlace(Program&, QString& whole)> place;
    // The value stored, and what a number typed there stores.
    std::function<double(const Program&)> stored;
    std::function<double(const Program&, double typed)> storedOf;
    TypedBy by = TypedBy::Keys;
};

// A cell of a station window's first row: its station's value made one of many digits by keys.
TypedPlace stationCell(StationWindow& w, int column, QString& whole)
{
    TypedPlace p{&w, w.DataListBox(), 0, column, nullptr};
    whole = longerNumber(p.shown());
    typedEnter(p, whole);
    return p;
}

int32_t firstStation(const StationWindow& w)
{
    return w.stationOfRow(0);
}

double unitOf(const Program& p)
{
    return p.model->document().units().distanceUnit;
}

const body& firstBody(const Program& p)
{
    return *p.model->document().bodies()(1);
}

// A cell of the model window's lists, made one of many digits by keys.
TypedPlace modelCell(Program& p, EditableList& list, int row, int column, QString& whole)
{
    TypedPlace place{p.model, &list, row, column, nullptr};
    whole = longerNumber(place.shown());
    typedEnter(place, whole);
    return place;
}

// The offset field of a station window after Use Mean Offset: the mean at the lists' digits.
TypedPlace meanOffset(StationWindow& w, QString& whole)
{
    activate(&w);
    QTest::mouseClick(w.CalcOffsetButton(), Qt::LeftButton);
    whole = QString::fromStdString(Str(w.stations().DCOffset()));
    return TypedPlace{&w, nullptr, 0, 0, w.DCOffsetEF()};
}

const TypedCase typedCases[] = {
    {"gravity X", [](Program& p, QString& whole) { return stationCell(*p.gravity, 1, whole); },
        [](const Program& p) { return p.gravity->stations().x(firstStation(*p.gravity)); },
        [](const Program& p, double v) { return unitOf(p) * v; }},
    {"gravity Z", [](Program& p, QString& whole) { return stationCell(*p.gravity, 2, whole); },
        [](const Program& p) { return p.gravity->stations().z(firstStation(*p.gravity)); },
        [](const Program& p, double v) { return unitOf(p) * -v; }},
    {"gravity Observed", [](Program& p, QString& whole) { return stationCell(*p.gravity, 3, whole); },
        [](const Program& p) { return p.gravity->station(firstStation(*p.gravity)).observed; },
        [](const Program&, double v) { return v; }},
    {"magnetic X, pasted", [](Program& p, QString& whole) { return stationCell(*p.magnetic, 1, whole); },
        [](const Program& p) { return p.magnetic->stations().x(firstStation(*p.magnetic)); },
        [](const Program& p, double v) { return unitOf(p) * v; }, TypedBy::Paste},
    {"magnetic Z", [](Program& p, QString& whole) { return stationCell(*p.magnetic, 2, whole); },
        [](const Program& p) { return p.magnetic->stations().z(firstStation(*p.magnetic)); },
        [](const Program& p, double v) { return unitOf(p) * -v; }},
    {"bodies list density", [](Program& p, QString& whole) { return modelCell(p, *p.model->ListBox1(), 0, 2, whole); },
        [](const Program& p) { return firstBody(p).density; },
        [](const Program& p, double v) { return p.model->document().units().densityStored(v); }},
    {"bodies list Rem. Decl., pasted",
        [](Program& p, QString& whole) { return modelCell(p, *p.model->ListBox1(), 0, 5, whole); },
        [](const Program& p) { return firstBody(p).remDec; },
        [](const Program&, double v) { return v * degToRad; }, TypedBy::Paste},
    {"vertex list X",
        [](Program& p, QString& whole) {
            activate(p.model);
            clickCell(*p.model->ListBox1(), 0, 1); // body 1's vertices
            QTest::keyClick(p.model->ListBox1()->activeEditor(), Qt::Key_Escape);
            return modelCell(p, *p.model->GeometryListBox(), 1, 0, whole);
        },
        [](const Program& p) { return firstBody(p).myShape->x_raw(2); },
        [](const Program&, double v) { return v; }},
    {"vertex list depth", [](Program& p, QString& whole) { return modelCell(p, *p.model->GeometryListBox(), 1, 1, whole); },
        [](const Program& p) { return firstBody(p).myShape->y_raw(2); },
        [](const Program&, double v) { return -v; }},
    {"section Top, too long for its field",
        [](Program& p, QString& whole) {
            TypedPlace place{p.section, nullptr, 0, 0, p.section->TopEF()};
            whole = longerNumber(place.shown());
            typedEnter(place, whole);
            return place;
        },
        [](const Program& p) { return p.model->document().edges().topEdge; },
        [](const Program& p, double v) { return v * unitOf(p); }},
    {"gravity offset, the mean", [](Program& p, QString& whole) { return meanOffset(*p.gravity, whole); },
        [](const Program& p) { return p.gravity->stations().DCOffset(); },
        [](const Program&, double v) { return v; }},
    {"magnetic offset, the mean, pasted", [](Program& p, QString& whole) { return meanOffset(*p.magnetic, whole); },
        [](const Program& p) { return p.magnetic->stations().DCOffset(); },
        [](const Program&, double v) { return v; }, TypedBy::Paste},
};

} // namespace

// "1.23" typed into a cell showing 1.2345678 as "1.23" was not taken: the list raised no commit
// for a text that ended as it began, and a field took its text as the one it was given.
TEST_F(ViewsFollow, ANumberTypedAsItShowsIsStoredAsTyped)
{
    preferences(*program.model, 3, false);
    step(QStringLiteral("Preferences: digits 3, OK"));
    for (const TypedCase& c : typedCases) {
        SCOPED_TRACE(c.what);
        QString whole;
        const TypedPlace place = c.place(program, whole);
        ASSERT_FALSE(HasFatalFailure());
        const double stored = c.stored(program);
        ASSERT_EQ(stored, c.storedOf(program, Val(whole.toStdString()))) << whole.toStdString();
        const QString shown = place.shown();
        const std::optional<double> typed = typedNumber(shown.toStdString());
        ASSERT_TRUE(typed) << shown.toStdString();
        ASSERT_NE(c.storedOf(program, *typed), stored) << "the text shown rounds the value: " << shown.toStdString();

        typedEnter(place, QString());
        EXPECT_EQ(c.stored(program), stored) << "passed through with no key typed";
        EXPECT_EQ(place.shown(), shown);
        typedEnter(place, whole, c.by);
        EXPECT_EQ(c.stored(program), stored) << "the stored number typed whole";

        typedEnter(place, shown, c.by);
        EXPECT_EQ(c.stored(program), c.storedOf(program, *typed)) << "typed as shown: " << shown.toStdString();
        step(QStringLiteral("%1: \"%2\" typed as shown").arg(QLatin1String(c.what), shown));
    }
}
