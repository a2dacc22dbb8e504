// The bodies list: commits with their units, unchanged text, names, key filter, Tab moves, colours, painting.
#include "modelwindow/ModelWindowFixture.h"

#include "modelwindow/BodyColor.h"

#include "platform/EditNumberField.h"

#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <optional>
#include <string>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class BodiesList : public ModelWindowFixture {};

struct CommitCase {
    const char* name;
    bool kgPerM3;
    bool si;
    int column;
    const char* text;
    double body::*field;
    double stored;
    const char* windowTold;
};

// The case as test output shows it (CTest's names carry no parameter values).
void PrintTo(const CommitCase& c, std::ostream* os)
{
    *os << c.name;
}

class BodiesListCommit : public ModelWindowFixture, public ::testing::WithParamInterface<CommitCase> {};

} // namespace

TEST_P(BodiesListCommit, StoresTheTypedValueInTheModelsUnitAndTellsTheWindowItConcerns)
{
    const CommitCase& c = GetParam();
    if (c.kgPerM3)
        m->changeTokgPerm3();
    if (c.si)
        m->changeToSI();
    // The View that shows the column: density with gravity, susceptibility with
    // induced magnetics, the remanence columns with remanent magnetics.
    setView(true, c.column == 3, c.column >= 4);
    addBodies(1);
    openNeighbours();
    markSaved();
    editCell(bodiesList(), 0, c.column, c.text);
    EXPECT_DOUBLE_EQ(m->document().bodies()(1).get()->*c.field, c.stored);
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified());
    // The section hears the body changed: it redraws the polygon and reloads its profiles.
    EXPECT_EQ(callLog(),
        QStringList({QString(c.windowTold) + ".recompute", QString(c.windowTold) + ".calculated", "canvas.Refresh erase", "section.loadModelData"}));
}

INSTANTIATE_TEST_SUITE_P(Units, BodiesListCommit,
    ::testing::Values(
        CommitCase{"DensityGpcc", false, false, 2, "2.67", &body::density, 2.67, "gravity"},
        CommitCase{"DensityKgPerM3", true, false, 2, "2670", &body::density, 2.67, "gravity"},
        CommitCase{"SusceptibilityCgs", false, false, 3, "0.01", &body::susceptibility, 0.01, "magnetic"},
        CommitCase{"SusceptibilitySI", false, true, 3, "1", &body::susceptibility, 0.07957747154594767, "magnetic"},
        CommitCase{"RemanenceEmu", false, false, 4, "5", &body::remanence, 5, "magnetic"},
        CommitCase{"RemanenceAm", false, true, 4, "5", &body::remanence, 0.005, "magnetic"},
        CommitCase{"Declination", false, false, 5, "30", &body::remDec, 0.5235987756666666, "magnetic"},
        CommitCase{"Inclination", false, false, 6, "-45", &body::remInc, -45 * 0.01745329252222222, "magnetic"}),
    [](const ::testing::TestParamInfo<CommitCase>& p) { return std::string(p.param.name); });

TEST_F(BodiesList, PassingThroughCellsStoresNothing)
{
    addBodies(1);
    m->document().setBodyValue(1, ModelDocument::BodyValue::Density, 2.6712);
    bodiesList().setCell(0, 2, m->formattedString(2.6712));
    openNeighbours();
    markSaved();
    clickCell(bodiesList(), 0, 1);
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    clickCell(bodiesList(), 0, 2);
    key(Qt::Key_Return);
    EXPECT_EQ(m->document().bodies()(1)->density, 2.6712) << "the shown rounding is not stored";
    EXPECT_FALSE(m->document().changed());
    EXPECT_FALSE(m->isWindowModified());
    EXPECT_TRUE(callLog().isEmpty()) << callLog().join(", ").toStdString();
}

TEST_F(BodiesList, AValueEqualToTheStoredOneTellsNoWindow)
{
    addBodies(1);
    openNeighbours();
    markSaved();
    editCell(bodiesList(), 0, 2, "0.100");
    EXPECT_EQ(m->document().bodies()(1)->density, 0.1);
    EXPECT_FALSE(m->document().changed());
    EXPECT_TRUE(callLog().isEmpty());

    m->document().restoreSavedState(true);
    editCell(bodiesList(), 0, 2, "0.10");
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified()) << "an unchanged value keeps the unsaved mark";
}

// The unsaved mark is shown exactly while the model holds a change: a value the list refuses or
// one equal to the stored value sets neither, whatever was changed before; a value taken sets both.
TEST_F(BodiesList, TheUnsavedMarkIsShownExactlyWhileTheModelIsChanged)
{
    addBodies(1);
    openNeighbours();
    struct Case {
        const char* typed;
        bool changedBefore;
        bool changedAfter;
    };
    const Case cases[] = {
        {"0,25", false, false},
        {"0,25", true, true},
        {"0.1", false, false},
        {"0.25", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m->document().setBodyValue(1, ModelDocument::BodyValue::Density, 0.1);
        bodiesList().setCell(0, 2, m->formattedString(0.1));
        markSaved();
        if (c.changedBefore)
            m->document().restoreSavedState(true);
        editCell(bodiesList(), 0, 2, c.typed);
        EXPECT_EQ(m->document().changed(), c.changedAfter);
        EXPECT_EQ(m->isWindowModified(), c.changedAfter);
    }
}

TEST_F(BodiesList, ANameIsComparedExactly)
{
    addBodies(1);
    openNeighbours();
    markSaved();
    editCell(bodiesList(), 0, 1, "Granite");
    EXPECT_EQ(m->document().bodies()(1)->myShape->label, "Granite");
    EXPECT_TRUE(m->document().changed());
    EXPECT_EQ(callLog(), QStringList({"canvas.Refresh erase"}));

    markSaved();
    editCell(bodiesList(), 0, 1, "GRANITE");
    EXPECT_EQ(m->document().bodies()(1)->myShape->label, "GRANITE") << "a change of letter case is a change";
    EXPECT_TRUE(m->document().changed());
    EXPECT_EQ(callLog(), QStringList({"canvas.Refresh erase"}));
}

// Text that is not a whole number, or a number whose stored value would not be finite, is
// refused in every number cell with a beep: nothing changes and the cell shows the stored value.
TEST_F(BodiesList, TextThatIsNoWholeNumberIsRefusedAndChangesNothing)
{
    addBodies(1);
    setView(true, true, true);
    m->markSaved();
    m->document().setBodyValue(1, ModelDocument::BodyValue::Density, 0.1);
    const body& b = *m->document().bodies()(1);
    const body before = b;
    // Texts the key filter lets through; letters never reach the cell.
    const QString texts[] = {"0,25", "1e", "1.2.3", "-", "2.5e+", "1e999"};
    for (int column = 2; column <= 6; ++column) {
        for (const QString& text : texts) {
            SCOPED_TRACE(std::to_string(column) + " \"" + text.toStdString() + "\"");
            const int beeps = dialogs.count("beep");
            editCell(bodiesList(), 0, column, text);
            EXPECT_EQ(dialogs.count("beep"), beeps + 1);
        }
    }
    EXPECT_EQ(b.density, before.density);
    EXPECT_EQ(b.susceptibility, before.susceptibility);
    EXPECT_EQ(b.remanence, before.remanence);
    EXPECT_EQ(b.remDec, before.remDec);
    EXPECT_EQ(b.remInc, before.remInc);
    EXPECT_FALSE(m->document().changed());
    EXPECT_EQ(bodiesList().Cell(0, 2), m->formattedString(b.density / m->document().units().densityUnit));
    // Typed "0,25" never becomes 25: the density stays as it was.
    editCell(bodiesList(), 0, 2, "0,25");
    EXPECT_EQ(b.density, 0.1);
}

// Whatever is typed, a committed cell shows the value stored, as the list shows it.
TEST_F(BodiesList, ACellShowsWhatIsStoredAfterAnEdit)
{
    addBodies(1);
    const QString typedTexts[] = {"1.2.3", "-", "", QString(400, '9'), "2.5"};
    for (const QString& typed : typedTexts) {
        SCOPED_TRACE(typed.left(10).toStdString());
        editCell(bodiesList(), 0, 2, typed);
        EXPECT_EQ(bodiesList().Cell(0, 2), m->formattedString(m->document().bodies()(1)->density));
        clickCell(bodiesList(), 0, 1);
        key(Qt::Key_Return);
        ASSERT_GE(vertexList().ListCount(), 1);
        editCell(vertexList(), 0, 0, typed);
        EXPECT_EQ(vertexList().Cell(0, 0), m->formattedString(m->document().bodies()(1)->myShape->x_raw(1)));
    }
    EXPECT_EQ(m->document().bodies()(1)->density, 2.5);
    EXPECT_EQ(m->document().bodies()(1)->myShape->x_raw(1), 2.5);
}

TEST_F(BodiesList, NumericCellsRefuseLettersAndTheNameCellTakesThem)
{
    addBodies(1);
    clickCell(bodiesList(), 0, 2);
    key(Qt::Key_A, Qt::ControlModifier);
    type("2a.6x");
    // Only the digits 0 to 9 count: a number read back must not lose a digit of another script.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("\u0663"), {});
    type("-7");
    key(Qt::Key_Backspace);
    EXPECT_EQ(bodiesList().activeEditor()->text(), "2.6-");
    // The comma, the exponent and the plus sign reach the text, which the commit reads whole.
    type("e+,");
    EXPECT_EQ(bodiesList().activeEditor()->text(), "2.6-e+,");
    key(Qt::Key_Down);
    EXPECT_EQ(bodiesList().editRow(), 0) << "an arrow key stays with the edited cell";
    EXPECT_EQ(bodiesList().editColumn(), 2);
    key(Qt::Key_Escape);
    clickCell(bodiesList(), 0, 1);
    key(Qt::Key_A, Qt::ControlModifier);
    type("Dyke #2");
    EXPECT_EQ(bodiesList().activeEditor()->text(), "Dyke #2");
}

namespace {

struct TabCase {
    const char* name;
    bool gravity, induced, remanent;
    int row, column;
    bool shift;
    int toRow, toColumn;
};

// The case as test output shows it (CTest's names carry no parameter values).
void PrintTo(const TabCase& c, std::ostream* os)
{
    *os << c.name;
}

class BodiesListTab : public ModelWindowFixture, public ::testing::WithParamInterface<TabCase> {};

} // namespace

TEST_P(BodiesListTab, MovesToTheNextCellItsViewAllowsAndSelectsItsText)
{
    const TabCase& c = GetParam();
    addBodies(3);
    setView(c.gravity, c.induced, c.remanent);
    bodiesList().EditCell(c.row, c.column);
    if (c.shift)
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        key(Qt::Key_Tab);
    EXPECT_EQ(bodiesList().editRow(), c.toRow);
    EXPECT_EQ(bodiesList().editColumn(), c.toColumn);
    ASSERT_NE(bodiesList().activeEditor(), nullptr);
    EXPECT_EQ(bodiesList().activeEditor()->selectedText(), bodiesList().Cell(c.toRow, c.toColumn));
}

INSTANTIATE_TEST_SUITE_P(Moves, BodiesListTab,
    ::testing::Values(
        TabCase{"GravityNameToDensity", true, false, false, 0, 1, false, 0, 2},
        TabCase{"GravityDensityToNextName", true, false, false, 0, 2, false, 1, 1},
        TabCase{"GravityLastRowWraps", true, false, false, 2, 2, false, 0, 1},
        TabCase{"GravityBackFromFirstName", true, false, false, 0, 1, true, 2, 2},
        TabCase{"GravityBackToRowAbove", true, false, false, 1, 1, true, 0, 2},
        TabCase{"AllLastColumnToNextName", true, true, true, 0, 6, false, 1, 1},
        TabCase{"AllBackFromFirstName", true, true, true, 0, 1, true, 2, 6},
        TabCase{"InducedSkipsDensity", false, true, false, 0, 1, false, 0, 3},
        TabCase{"InducedToNextName", false, true, false, 0, 3, false, 1, 1},
        TabCase{"RemanentSkipsToIntensity", false, false, true, 0, 1, false, 0, 4},
        TabCase{"RemanentBackToInclination", false, false, true, 1, 1, true, 0, 6},
        TabCase{"NothingButNames", false, false, false, 0, 1, false, 1, 1}),
    [](const ::testing::TestParamInfo<TabCase>& p) { return std::string(p.param.name); });

TEST_F(BodiesList, TabCommitsTheCellItLeaves)
{
    addBodies(2);
    clickCell(bodiesList(), 0, 1);
    key(Qt::Key_A, Qt::ControlModifier);
    type("Basalt");
    key(Qt::Key_Tab);
    EXPECT_EQ(m->document().bodies()(1)->myShape->label, "Basalt");
}

TEST_F(BodiesList, TheColourCellOpensThePickerOnTheRowsBody)
{
    addBodies(2);
    openNeighbours();
    markSaved();
    dialogs.colorAnswers.push_back(std::nullopt);
    const Color before = m->document().bodies()(2)->myShape->myColor;
    clickCell(bodiesList(), 1, 7);
    EXPECT_EQ(m->document().bodies()(2)->myShape->myColor, before);
    EXPECT_EQ(bodiesList().Cell(1, 7), "");
    EXPECT_FALSE(m->document().changed());
    EXPECT_FALSE(callLog().contains("canvas.Refresh erase")) << "a cancelled pick redraws nothing";
    ASSERT_EQ(dialogs.count("color"), 1);
    EXPECT_EQ(dialogs.calls.back().text, "New Color for 2");

    dialogs.colorAnswers.push_back(QColor(10, 20, 30));
    clickCell(bodiesList(), 1, 7);
    EXPECT_EQ(m->document().bodies()(2)->myShape->myColor, (Color{10, 20, 30}));
    EXPECT_EQ(bodiesList().Cell(1, 7), " ");
    EXPECT_TRUE(m->document().changed()) << "the colour is saved with the model";
    EXPECT_TRUE(m->isWindowModified());
    EXPECT_TRUE(callLog().contains("canvas.Refresh erase")) << "the section redraws the body in its colour";
    EXPECT_EQ(m->showBody(), 2);
    EXPECT_FALSE(bodiesList().isEditing());
}

// With gravity alone the columns took 40% + 40% + 30% of the list: a click on the Color cell scrolled
// the list sideways to show the cell whole, and the body names left the view. In every View mode, at
// every width, the columns fit the list: the click leaves the list where it was.
TEST_F(BodiesList, AClickOnTheColourCellLeavesTheListWhereItWas)
{
    addBodies(2);
    EditableList& list = bodiesList();
    for (int view = 0; view < 8; ++view) {
        setView(view & 1, view & 2, view & 4);
        for (int width : {300, 410, 523, 801}) {
            m->resize(width, m->height());
            QApplication::processEvents();
            int columns = 0;
            for (int c = 0; c < list.ColumnCount(); ++c)
                columns += list.isColumnHidden(c) ? 0 : list.columnWidth(c);
            EXPECT_LE(columns, list.viewport()->width()) << "view " << view << ", width " << width;
            dialogs.colorAnswers.push_back(std::nullopt);
            const QRect colour = list.visualRect(list.model()->index(1, 7));
            const int x = std::min(colour.center().x(), list.viewport()->width() - 3);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(x, colour.center().y()));
            ASSERT_EQ(dialogs.count("color"), 1) << "view " << view << ", width " << width;
            dialogs.calls.clear();
            EXPECT_EQ(list.horizontalScrollBar()->value(), 0) << "view " << view << ", width " << width;
            EXPECT_EQ(list.columnViewportPosition(1), 0) << "the names in sight";
        }
    }
}

TEST_F(BodiesList, ABodyAboveAStationShowsPinkBesideItsColour)
{
    // Every column shows with all three Views on.
    setView(true, true, true);
    addBodies(2);
    m->document().setOverhead(1, true);
    bodiesList().setListIndex(-1);
    const QImage image = bodiesList().viewport()->grab().toImage();
    auto pixel = [&](int row, int column) {
        const QRect cell = bodiesList().visualRect(bodiesList().model()->index(row, column));
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(QPoint(cell.right() - 2, cell.top() + 2) * ratio);
    };
    EXPECT_EQ(pixel(0, 1), QColor(255, 192, 192));
    EXPECT_EQ(pixel(0, 6), QColor(255, 192, 192));
    EXPECT_EQ(pixel(0, 7), toQColor(m->document().bodies()(1)->myShape->myColor));
    EXPECT_NE(pixel(1, 1), QColor(255, 192, 192));
    EXPECT_EQ(pixel(1, 7), toQColor(m->document().bodies()(2)->myShape->myColor));
}

TEST_F(BodiesList, TheDocumentsOverheadMarkShowsAsItalicsInThatBodysRowOnly)
{
    // No station window is open: the list shows what the document says.
    setView(true, true, true);
    addBodies(3);
    auto italics = [&](int row) {
        std::string cells;
        for (int column = 0; column < bodiesList().ColumnCount(); ++column)
            cells += bodiesList().CellItalic(row, column) ? '1' : '0';
        return cells;
    };
    const auto columns = static_cast<std::size_t>(bodiesList().ColumnCount());
    const std::string plain(columns, '0');
    const std::string marked = '0' + std::string(columns - 1, '1');

    m->document().setOverhead(2, true);
    EXPECT_EQ(italics(0), plain);
    EXPECT_EQ(italics(1), marked) << "every column but the hidden ID";
    EXPECT_EQ(italics(2), plain);

    m->document().setOverhead(2, false);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(italics(row), plain) << "row " << row;
}

TEST_F(BodiesList, ClickingARowShowsItsVerticesAndTheFocusSetsTheButtons)
{
    addBodies(2);
    m->document().bodies()(1)->myShape->x_raw(1) = 12;
    clickCell(bodiesList(), 0, 1);
    EXPECT_EQ(m->showBody(), 1);
    EXPECT_EQ(vertexList().Cell(0, 0), "12.0");
    EXPECT_TRUE(m->DeleteBodyButton()->isEnabled());

    m->document().bodies()(2)->myShape->x_raw(1) = 7;
    key(Qt::Key_Escape);
    key(Qt::Key_Down);
    EXPECT_EQ(bodiesList().ListIndex(), 1);
    EXPECT_EQ(m->showBody(), 2) << "a row selected from the keyboard is followed";
    EXPECT_EQ(vertexList().Cell(0, 0), "7.00");

    m->document().bodies()(1)->myShape->x_raw(1) = 9;
    bodiesList().setListIndex(0);
    focusVertices();
    EXPECT_EQ(m->AddBodyButton()->text(), "Add Point");
    EXPECT_TRUE(ModelTableInternals::editingPoints(*m));
    bodiesList().setFocus();
    EXPECT_EQ(m->AddBodyButton()->text(), "Add Body");
    EXPECT_EQ(m->DeleteBodyButton()->text(), "Delete Body");
    EXPECT_FALSE(ModelTableInternals::editingPoints(*m));
    EXPECT_EQ(m->showBody(), 1) << "gaining the focus follows the selected row";
    EXPECT_EQ(vertexList().Cell(0, 0), "9.00");
    EXPECT_TRUE(m->DeleteBodyButton()->isEnabled());
    // With magnetics on the field entries show; leaving the list for one of them keeps Delete.
    setView(true, true, false);
    EXPECT_TRUE(m->DeleteBodyButton()->isEnabled());
    m->EditAzimuth()->setFocus();
    ASSERT_TRUE(m->EditAzimuth()->hasFocus());
    EXPECT_TRUE(m->DeleteBodyButton()->isEnabled()) << "it still acts on the selected body";
}

// Delete Body is enabled exactly while a body row is selected, wherever the focus goes, with one
// body as with several.
TEST_F(BodiesList, DeleteBodyIsEnabledExactlyWhileABodyIsSelected)
{
    struct Case {
        int bodies;
        bool selected;
    };
    setView(true, true, false); // the field entries show
    for (const Case c : {Case{1, true}, Case{2, true}, Case{2, false}}) {
        SCOPED_TRACE(::testing::Message() << c.bodies << (c.selected ? " selected" : " none selected"));
        while (bodiesList().ListCount() < c.bodies)
            addBodies(1);
        bodiesList().setFocus();
        bodiesList().setListIndex(c.selected ? 0 : -1);
        for (QWidget* focus : std::initializer_list<QWidget*>{&bodiesList(), m->AddBodyButton(),
                 m->EditAzimuth(), &bodiesList()}) {
            focus->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(focus->hasFocus()) << focus->objectName().toStdString();
            EXPECT_EQ(m->DeleteBodyButton()->isEnabled(), c.selected) << focus->objectName().toStdString();
        }
    }
}

// From the bodies list Tab reaches Add Body and then Delete Body, and Space there deletes the
// selected body.
TEST_F(BodiesList, TabReachesDeleteBodyFromTheBodiesList)
{
    addBodies(2);
    clickCell(bodiesList(), 0, 1);
    key(Qt::Key_Escape);
    ASSERT_EQ(m->showBody(), 1);
    m->AddBodyButton()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    ASSERT_TRUE(m->DeleteBodyButton()->hasFocus()) << "Tab reaches Delete Body";
    key(Qt::Key_Space);
    ASSERT_EQ(m->document().bodies().ubound(), 1);
    EXPECT_EQ(m->document().bodies()(1)->myShape->label, "2");
}

TEST_F(BodiesList, ARowWhoseIdNamesNoBodyStoresNothing)
{
    addBodies(1);
    bodiesList().setCell(0, 0, "9");
    markSaved();
    editCell(bodiesList(), 0, 2, "3");
    EXPECT_EQ(m->document().bodies()(1)->density, 0.1);
    EXPECT_FALSE(m->document().changed());
    dialogs.colorAnswers.push_back(QColor(1, 2, 3));
    clickCell(bodiesList(), 0, 7);
    EXPECT_EQ(dialogs.count("color"), 0) << "no body to pick a colour for";
}

// The list shows the bodies as the document holds them, whoever changes them: row by row as a
// row made afresh for its body, a changed row once the edit is done.
TEST_F(BodiesList, TheRowsFollowTheDocumentWhoeverChangesIt)
{
    ModelDocument& doc = m->document();
    const auto newBody = [](const char* label, double density) {
        auto b = std::make_shared<body>();
        b->density = density;
        b->myShape = std::make_shared<PolygonThing>();
        b->myShape->label = label;
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, -1.0}})
            b->myShape->appendRawPoint(x, y);
        return b;
    };
    const auto shown = [this] {
        std::vector<QStringList> rows;
        for (int r = 0; r < bodiesList().ListCount(); ++r) {
            QStringList cells;
            for (int c = 0; c <= 6; ++c)
                cells << bodiesList().Cell(r, c);
            rows.push_back(cells);
        }
        return rows;
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        QString secondName; // row 1's name; none for one row
    };
    const Step steps[] = {
        {"three bodies added", [&] { for (const char* label : {"A", "B", "C"}) doc.addBody(newBody(label, 0.5)); }, "B"},
        {"one renamed and its density set in one edit",
            [&] {
                const ModelDocument::Edit edit(doc);
                doc.setLabel(2, "Sill");
                doc.setBodyValue(2, ModelDocument::BodyValue::Density, 2.75);
            },
            "Sill"},
        {"the first removed", [&] { doc.removeBody(1); }, "C"},
        {"densities in kg/m^3", [&] { doc.setUnit(&DisplayUnits::densityUnit, 0.001); }, "C"},
        {"the model replaced", [&] {
             BodyList bodies;
             bodies.append(newBody("D", 3));
             doc.replaceBodies(std::move(bodies));
         }, QString()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(shown(), m->bodyRows());
        EXPECT_EQ(bodiesList().Cell(1, 1), step.secondName);
    }
    EXPECT_EQ(bodiesList().Cell(0, 2), "3000");
}

// What the window holds of a body stays on that body when a body before it goes in the same
// edit: the body the vertex list shows, and the row due to show a change made to it. A vertex
// typed afterwards reaches the same body.
TEST_F(BodiesList, WhatTheWindowHoldsOfABodyFollowsItWhenAnEarlierOneGoes)
{
    addBodies(3);
    ModelDocument& doc = m->document();
    bodiesList().setListIndex(2);
    m->showBodyVertices(3);
    const BodyRef third = doc.bodies()(3);
    {
        const ModelDocument::Edit edit(doc);
        doc.setLabel(3, "Sill");
        doc.removeBody(1);
    }
    ASSERT_EQ(doc.bodies()(2), third);
    EXPECT_EQ(m->showBody(), 2);
    ASSERT_EQ(bodiesList().ListCount(), 2);
    EXPECT_EQ(bodiesList().Cell(0, 0), "1") << "each row shows its body's number";
    EXPECT_EQ(bodiesList().Cell(1, 0), "2");
    EXPECT_EQ(bodiesList().Cell(0, 1), "2");
    EXPECT_EQ(bodiesList().Cell(1, 1), "Sill");
    const std::vector<QStringList> rows = m->bodyRows();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c <= 6; ++c)
            EXPECT_EQ(bodiesList().Cell(r, c), rows[static_cast<std::size_t>(r)][c]) << r << ", " << c;

    editCell(vertexList(), 0, 0, "7");
    EXPECT_EQ(third->myShape->x_raw(1), 7);
    EXPECT_EQ(bodiesList().Cell(1, 1), "Sill");
    EXPECT_NE(doc.bodies()(1)->myShape->x_raw(1), 7);
}
