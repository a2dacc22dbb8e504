// The delimited-text import: the delimiter rules, the fields of a line, the import
// dialog, and the stations the Import command reads into the gravity data window.
#include "data/DataWindowFixture.h"

#include "data/DelimitedText.h"
#include "data/StationLines.h"
#include "data/ImportDelimitedWindow.h"

#include "platform/MenuItem.h"
#include "platform/ScriptedDialogs.h"

#include "model/NumberText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

TEST(Delimiter, AnEmptyEntryAndBackslashTAreATabAndAnythingElseIsAsTyped)
{
    const std::vector<std::pair<QString, QString>> cases{{"", "\t"}, {"\\t", "\t"}, {"\\T", "\t"}, {"\t", "\t"},
        {" ", " "}, {",", ","}, {", ", ", "}, {";", ";"}, {"t", "t"}};
    for (const auto& [entry, delimiter] : cases)
        EXPECT_EQ(delimiterFromEntry(entry), delimiter) << entry.toStdString();
}

TEST(DelimitedFields, SplitAtTheDelimiterTakenWhole)
{
    using Fields = std::vector<std::string_view>;
    struct Case {
        std::string line;
        std::string delimiter;
        Fields fields;
    };
    const std::vector<Case> cases{
        {"100,5,1.2", ",", {"100", "5", "1.2"}},
        {"1\t\t2", "\t", {"1", "", "2"}},
        {"1,2,3", ", ", {"1,2,3"}},
        {"1, 2, 3", ", ", {"1", "2", "3"}},
        // Characters that a pattern would read as operators split as themselves.
        {"1.5.2", ".", {"1", "5", "2"}},
        {"1|2*3", "|", {"1", "2*3"}},
        {"a(b", "(", {"a", "b"}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"1,2", "", {"1,2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitDelimited(c.line, c.delimiter), c.fields) << c.line << " by '" << c.delimiter << "'";
    // A reader keeps one list for all its lines: each line's fields replace the last line's,
    // a short line after a long one included.
    Fields kept{"left", "over", "from", "before"};
    for (const Case& c : cases) {
        splitDelimited(c.line, c.delimiter, static_cast<std::size_t>(-1), kept);
        EXPECT_EQ(kept, c.fields) << c.line << " by '" << c.delimiter << "' into a kept list";
    }
    splitDelimited("1,2", ",", 0, kept);
    EXPECT_TRUE(kept.empty());
}

// A field is a number only when the whole of it is one (blanks around it aside) and it lies
// within the range of a double: text, a decimal comma, nan, inf, hex and a number of ten million
// digits are no number, never 0.
TEST(DelimitedFields, AFieldIsANumberOnlyWhenItIsOneWholeAndFinite)
{
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"100", 100}, {" -5.5\t", -5.5}, {"+1e3", 1000}, {".5", 0.5}, {"1.", 1}, {"-9999", -9999}, {"0", 0},
        {"1.7976931348623157e308", 1.7976931348623157e308}, {"4.9e-324", 4.9e-324},
        {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt}, {"5x", std::nullopt},
        {"1,5", std::nullopt}, {"1e", std::nullopt}, {"1e309", std::nullopt}, {"-1e309", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt}, {"0x1p3", std::nullopt},
        {"1 2", std::nullopt}, {"1e-400", std::nullopt}, {"--1", std::nullopt}, {".", std::nullopt}, {"Elevation", std::nullopt},
        {std::string(10000000, '9'), std::nullopt}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(typedNumber(text), value) << text.substr(0, 40);
}

// A reader splits only the fields it uses: a line of ten million commas is split into a few.
TEST(DelimitedFields, ALimitSplitsOnlyTheFieldsAsked)
{
    EXPECT_EQ(splitDelimited("1,2,3,4", ",", 2), (std::vector<std::string_view>{"1", "2"}));
    EXPECT_EQ(splitDelimited("1,2", ",", 5), (std::vector<std::string_view>{"1", "2"}));
    EXPECT_EQ(splitDelimited("1, 2, 3", ", ", 2), (std::vector<std::string_view>{"1", "2"}));
    EXPECT_TRUE(splitDelimited("1,2", ",", 0).empty());
    const std::string commas(10000000, ',');
    EXPECT_EQ(splitDelimited(commas, ",", 6).size(), 6u);
}

TEST(DelimitedFields, BothPositionColumnsMissingMeanNoPosition)
{
    auto at = [](double x, double z, double df, double ef) {
        const std::optional<StationPosition> p = positionFromColumns(x, z, df, ef);
        EXPECT_TRUE(p);
        return p ? std::vector<double>{p->x, p->z} : std::vector<double>{};
    };
    EXPECT_EQ(at(100, 5, 1, 1), (std::vector<double>{100, -5}));
    EXPECT_EQ(at(100, 5, 1000, 1), (std::vector<double>{100000, -5}));
    EXPECT_EQ(at(100, 5, 1000, 1000), (std::vector<double>{100000, -5000}));
    EXPECT_EQ(at(-9999, -9999, 1000, 1000), (std::vector<double>{kMissingValue, kMissingValue}));
    // One missing coordinate alone is a number like any other.
    EXPECT_EQ(at(-9999, 5, 1, 1), (std::vector<double>{-9999, -5}));
    EXPECT_EQ(at(100, -9999, 1, 1), (std::vector<double>{100, 9999}));
    EXPECT_EQ(at(1e306, 1, 1, 1000), (std::vector<double>{1e306, -1000}));
    // Kilometres beyond the range of a double in metres are no position at all.
    EXPECT_FALSE(positionFromColumns(1e306, 1, 1000, 1));
    EXPECT_FALSE(positionFromColumns(1, -1e306, 1, 1000));
}

class ImportCommand : public DataWindowFixture {
protected:
    // Imports `path` through File > Import Delimited Text..., filling the dialog with `fill` and pressing OK.
    void import(const QString& path, const std::function<void(ImportDelimitedWindow&)>& fill = {})
    {
        // Stations not in a file (an import's included) are asked about first: they may go.
        if (w->hasUnsavedStations())
            dialogs.buttonAnswers.push_back(DialogButton::Alternate);
        dialogs.openAnswers.push_back(path);
        dialogs.modalAnswers.push_back([this, fill](QDialog& d) {
            auto& dialog = dynamic_cast<ImportDelimitedWindow&>(d);
            seen = &dialog;
            if (fill)
                fill(dialog);
            QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
            return 0;
        });
        EXPECT_TRUE(w->_FileImport_Action());
    }
    std::vector<double> stationValues(int32_t k)
    {
        const Measurement& s = w->stations()(k);
        return {s.x, s.z, s.ObsAnomaly, s.ObsError};
    }

    QTemporaryDir dir;
    QPointer<ImportDelimitedWindow> seen;
};

TEST_F(ImportCommand, ALineInMetresGivesAStationAtItsPositionAndElevation)
{
    openData();
    import(write("one.csv", "100,5,1.2\n"));
    ASSERT_EQ(list().ListCount(), 1);
    EXPECT_EQ(stationValues(1), (std::vector<double>{100, -5, 1.2, 0}));
    EXPECT_EQ(cell(0, 1), f(100));
    EXPECT_EQ(cell(0, 2), f(5));
    EXPECT_EQ(cell(0, 3), f(1.2));
    EXPECT_EQ(w->titleText(), QStringLiteral("one.csv"));
    // The stations are in no data file yet.
    EXPECT_TRUE(w->isWindowModified());
    w->Event_EnableMenuItems();
    EXPECT_TRUE(w->FileSaveModel()->enabled());
    EXPECT_TRUE(seen.isNull()) << "the dialog is closed after use";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ImportCommand, KilometresInEitherPopupScaleDistancesAndElevationsApart)
{
    openData();
    const QString path = write("one.csv", "100,5,1.2\n");
    import(path, [](ImportDelimitedWindow& d) { d.UnitsPopup()->setCurrentIndex(1); });
    EXPECT_EQ(stationValues(1), (std::vector<double>{100000, -5, 1.2, 0}));
    import(path, [](ImportDelimitedWindow& d) {
        d.UnitsPopup()->setCurrentIndex(1);
        d.ElevUnitsPopup()->setCurrentIndex(1);
    });
    EXPECT_EQ(stationValues(1), (std::vector<double>{100000, -5000, 1.2, 0}));
}

// A heading, a blank line and lines that lack a chosen column or hold no number there are
// skipped, never read as 0; one message after the read says how many and why.
TEST_F(ImportCommand, HeadingsBlankLinesAndLinesWithoutTheColumnsAreSkippedAndCounted)
{
    settings.useErrorBars = true;
    openData();
    const QString path = fixture("delimited_heading_blank_line_and_missing_values.csv");
    import(path);
    ASSERT_EQ(list().ListCount(), 3);
    EXPECT_EQ(stationValues(1), (std::vector<double>{100, -5, 1.2, 0}));
    EXPECT_EQ(stationValues(2), (std::vector<double>{300, 10, -9999, 0}));
    EXPECT_EQ(cell(1, 3), QString()) << "no observed value";
    EXPECT_EQ(stationValues(3), (std::vector<double>{-9999, -9999, 4.5, 0})) << "no position";
    EXPECT_EQ(cell(2, 1), QString());
    EXPECT_EQ(w->stations()(3).totalCalcAnomaly, 4.5);
    EXPECT_EQ(column(4), QStringList(3, QString())) << "an imported station has no error to show";
    EXPECT_EQ(dialogs.messages(), QStringList({readProblems(path, {"2 lines of this file were skipped:\n"
                                                                   "1 line with no number in column 1\n"
                                                                   "1 line with nothing on them"})}));
}

// Data column 7 on a file of three columns: no line has it, so none is read, and the window
// keeps its stations; the message says so.
TEST_F(ImportCommand, AColumnThatNoLineHasReadsNothingAndChangesNothing)
{
    openData();
    editCell(0, 3, "5");
    import(fixture("delimited_data_column_beyond_the_lines.csv"), [](ImportDelimitedWindow& d) { d.ColGEF()->setText("7"); });
    EXPECT_EQ(list().ListCount(), 11);
    EXPECT_EQ(w->stations()(1).ObsAnomaly, 5);
    EXPECT_NE(w->titleText(), QStringLiteral("delimited_data_column_beyond_the_lines.csv"));
    EXPECT_EQ(dialogs.messages(),
        QStringList({noneRead(fixture("delimited_data_column_beyond_the_lines.csv"),
            {"4 lines of this file were skipped:\n"
             "1 line with no number in column 1\n"
             "3 lines with no column 7"})}));
}

// Values that are no finite number in the reading rules, and kilometres that overflow once in
// metres, skip their line, counted in the one message; no station is moved to 0.
TEST_F(ImportCommand, ValuesThatAreNoFiniteNumberSkipTheirLine)
{
    openData();
    import(fixture("delimited_values_that_are_no_number.csv"), [](ImportDelimitedWindow& d) {
        d.DelimeterEF()->setText(";");
        d.UnitsPopup()->setCurrentIndex(1);
    });
    ASSERT_EQ(list().ListCount(), 2);
    EXPECT_EQ(stationValues(1), (std::vector<double>{1000, -2, 3, 0}));
    EXPECT_EQ(stationValues(2), (std::vector<double>{1e300 * 1000, -5, 6, 0}));
    EXPECT_EQ(dialogs.messages(),
        QStringList({readProblems(fixture("delimited_values_that_are_no_number.csv"),
            {"9 lines of this file were skipped:\n"
             "6 lines with no number in column 1\n"
             "1 line with no number in column 3\n"
             "1 line with no number in column 2\n"
             "1 line with a position beyond the largest number once in metres"})}));
}

TEST_F(ImportCommand, ColumnsDelimitersAndSkippedLinesAreTheDialogs)
{
    openData();
    import(write("reordered.csv", "1.2,5,100\n"), [](ImportDelimitedWindow& d) {
        d.ColXEF()->setText("3");
        d.ColZEF()->setText("2");
        d.ColGEF()->setText("1");
    });
    EXPECT_EQ(stationValues(1), (std::vector<double>{100, -5, 1.2, 0}));

    import(write("tabs.txt", "100\t\t5\t1.2\n"), [](ImportDelimitedWindow& d) {
        d.DelimeterEF()->setText("");
        d.ColZEF()->setText("3");
        d.ColGEF()->setText("4");
    });
    EXPECT_EQ(stationValues(1), (std::vector<double>{100, -5, 1.2, 0})) << "two tabs enclose an empty field";

    const QString commaBlank = write("comma-blank.csv", "1, 2, 3\n4,5,6\n");
    import(commaBlank, [](ImportDelimitedWindow& d) { d.DelimeterEF()->setText(", "); });
    ASSERT_EQ(list().ListCount(), 1) << "commas alone do not split: the second line is one field";
    EXPECT_EQ(stationValues(1), (std::vector<double>{1, -2, 3, 0}));
    EXPECT_EQ(dialogs.messages(),
        QStringList({readProblems(commaBlank, {"1 line of this file was skipped:\n1 line with no number in column 1"})}));

    QByteArray twelve;
    for (int k = 1; k <= 12; ++k)
        twelve += QByteArray::number(k) + ",0,1\n";
    const QString path = write("twelve.csv", twelve);
    import(path, [](ImportDelimitedWindow& d) { d.LinesSkipEF()->setText("2"); });
    EXPECT_EQ(list().ListCount(), 10);
    EXPECT_EQ(w->stations()(1).x, 3);
    import(path, [](ImportDelimitedWindow& d) { d.LinesSkipEF()->setText("-3"); });
    EXPECT_EQ(list().ListCount(), 12);
    // Skipping more lines than the file holds reads no station, at once: nothing changes.
    import(path, [](ImportDelimitedWindow& d) { d.LinesSkipEF()->setText("2000000000"); });
    EXPECT_EQ(list().ListCount(), 12);
    EXPECT_EQ(w->EditNumMeasurements()->text(), QStringLiteral("12"));
    EXPECT_EQ(dialogs.messages().last(), noneRead(path));
}

TEST_F(ImportCommand, AColumnOfZeroImportsNothingAndSaysNothing)
{
    openData();
    for (const char* column : {"0", "", "-1", "x"}) {
        import(write("one.csv", "100,5,1.2\n"), [column](ImportDelimitedWindow& d) { d.ColGEF()->setText(column); });
        EXPECT_EQ(list().ListCount(), 11) << column;
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(seen.isNull());
}

TEST_F(ImportCommand, NoFileOrAnUnreadableOneNeverShowsTheDialog)
{
    openData();
    EXPECT_TRUE(w->_FileImport_Action());
    dialogs.openAnswers.push_back(dir.filePath("no such file.csv"));
    EXPECT_TRUE(w->_FileImport_Action());
    EXPECT_EQ(dialogs.count("modal"), 0);
    EXPECT_EQ(dialogs.messages(), QStringList({cannotRead(dir.filePath("no such file.csv"), "No such file")}));
    EXPECT_EQ(list().ListCount(), 11);
}

TEST_F(ImportCommand, CancelImportsNothingAndEveryUseStartsFromTheDefaults)
{
    openData();
    const QString path = write("one.csv", "100,5,1.2\n");
    dialogs.openAnswers.push_back(path);
    dialogs.modalAnswers.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<ImportDelimitedWindow&>(d);
        dialog.DelimeterEF()->setText(";");
        dialog.ColXEF()->setText("7");
        dialog.UnitsPopup()->setCurrentIndex(1);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_TRUE(w->_FileImport_Action());
    EXPECT_EQ(list().ListCount(), 11);

    QStringList defaults;
    import(path, [&defaults](ImportDelimitedWindow& d) {
        EXPECT_FALSE(d.isOK);
        defaults << d.DelimeterEF()->text() << d.LinesSkipEF()->text() << d.ColXEF()->text() << d.ColZEF()->text()
                 << d.ColGEF()->text() << d.UnitsPopup()->currentText() << d.ElevUnitsPopup()->currentText();
    });
    EXPECT_EQ(defaults, QStringList({",", "0", "1", "2", "3", "meters (m)", "meters (m)"}));
}

TEST_F(ImportCommand, TheGravityImportHidesTheMagneticRowsAndClosesTheGap)
{
    openData();
    QStringList shown;
    QRect units, ok;
    int height = 0;
    import(write("one.csv", "100,5,1.2\n"), [&](ImportDelimitedWindow& d) {
        d.show();
        for (QWidget* c : std::initializer_list<QWidget*>{d.HorizStatText(), d.VertStaticText(), d.ColHorizEF(),
                 d.ColVertEF(), d.ColGEF(), d.UnitsPopup()})
            if (c->isVisible())
                shown << c->objectName();
        units = d.UnitsPopup()->geometry();
        ok = d.OKButton()->geometry();
        height = d.height();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Delimited text import"));
        EXPECT_EQ(d.StaticTextData()->text(), QStringLiteral("Column with data:"));
        EXPECT_TRUE(d.OKButton()->isDefault());
    });
    EXPECT_EQ(shown, QStringList({"ColGEF", "UnitsPopup"}));
    EXPECT_EQ(height, ImportDelimitedWindow::gravityHeight);
    EXPECT_EQ(units, QRect(118, 183, 146, 20));
    EXPECT_EQ(ok, QRect(171, 249, 80, 20));
}

// A tab delimiter is typed as \t (or the field left empty); the field takes two characters.
TEST(ImportDialog, ATabDelimiterIsTypedAsBackslashTAndEscapeCancels)
{
    ImportDelimitedWindow& d = ImportDelimitedWindow::instance();
    d.setMagneticRows(true);
    EXPECT_EQ(d.height(), ImportDelimitedWindow::fullHeight);
    d.show();
    d.activateWindow();
    d.DelimeterEF()->setFocus();
    d.DelimeterEF()->selectAll();
    QTest::keyClicks(d.DelimeterEF(), "\\t");
    EXPECT_EQ(d.delimiter(), QStringLiteral("\t"));
    QTest::keyClick(d.DelimeterEF(), Qt::Key_Backspace);
    QTest::keyClick(d.DelimeterEF(), Qt::Key_Backspace);
    EXPECT_EQ(d.delimiter(), QStringLiteral("\t")) << "an empty field";
    QTest::keyClicks(d.DelimeterEF(), "xyz");
    EXPECT_EQ(d.DelimeterEF()->text(), QStringLiteral("xy")) << "two characters at most";
    d.isOK = true;
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isOK);
    EXPECT_FALSE(d.isVisible());
    const DelimitedImport a = d.answers();
    EXPECT_EQ(a.horizColumn, 4);
    EXPECT_EQ(a.vertColumn, 5);
    ImportDelimitedWindow::closeInstance();
    EXPECT_EQ(ImportDelimitedWindow::existing(), nullptr);
}

// Tab and Shift+Tab move the focus on and back from every field of the dialog, the delimiter's
// too, round from the last to the first; the proposed comma stays. Tab went from Distance units
// to Cancel, OK and only then Elevation units: the focus follows the form as it is laid out, from
// top to bottom (left to right in a row), the Cancel and OK buttons last.
TEST(ImportDialog, TabAndShiftTabMoveTheFocusFromEveryField)
{
    for (const bool magnetic : {false, true}) {
        SCOPED_TRACE(magnetic ? "magnetic import" : "gravity import");
        ImportDelimitedWindow& d = ImportDelimitedWindow::instance();
        d.setMagneticRows(magnetic);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        std::vector<QWidget*> order;
        for (QWidget* w : d.findChildren<QWidget*>())
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w->parentWidget() == d.DelimeterEF()->parentWidget())
                order.push_back(w);
        std::sort(order.begin(), order.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->geometry().top(), a->geometry().left()) < std::pair(b->geometry().top(), b->geometry().left());
        });
        std::vector<QWidget*> fields{d.DelimeterEF(), d.LinesSkipEF(), d.ColXEF(), d.ColZEF(), d.ColGEF()};
        if (magnetic)
            fields.insert(fields.end(), {d.ColHorizEF(), d.ColVertEF()});
        fields.insert(fields.end(), {d.UnitsPopup(), d.ElevUnitsPopup(), d.CancelButton(), d.OKButton()});
        ASSERT_EQ(order, fields) << "the form's controls, top to bottom";
        for (std::size_t i = 0; i < order.size(); ++i) {
            QWidget* from = order[i];
            QWidget* next = order[(i + 1) % order.size()];
            from->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), from) << from->objectName().toStdString();
            QTest::keyClick(from, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << "Tab from " << from->objectName().toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), from) << "Shift+Tab from " << next->objectName().toStdString();
        }
        EXPECT_EQ(d.DelimeterEF()->text(), QStringLiteral(","));
        EXPECT_EQ(d.answers().delimiter, QStringLiteral(","));
        ImportDelimitedWindow::closeInstance();
    }
}

} // namespace

// Escape cancels the dialog from every field, the number fields too, which refuse the key.
TEST(ImportDialog, EscapeCancelsFromEveryNumberField)
{
    for (const char* name : {"LinesSkipEF", "ColXEF", "ColZEF", "ColGEF", "ColHorizEF", "ColVertEF"}) {
        ImportDelimitedWindow& d = ImportDelimitedWindow::instance();
        d.setMagneticRows(true);
        d.show();
        auto* field = d.findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(field, nullptr) << name;
        d.isOK = true;
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(d.isOK) << name;
        EXPECT_FALSE(d.isVisible()) << name;
        ImportDelimitedWindow::closeInstance();
    }
}

// OK refuses a line count or column that is not a whole number: a beep, the field shows its text
// as it was, and the dialog stays open until every field holds one.
TEST(ImportDialog, OkRefusesAFieldThatIsNoWholeNumber)
{
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    ImportDelimitedWindow& d = ImportDelimitedWindow::instance();
    d.setMagneticRows(true);
    d.show();
    d.ColXEF()->setText("2,5");
    d.ColZEF()->setText("2.5");
    d.LinesSkipEF()->setText("1");
    QTest::mouseClick(d.OKButton(), Qt::LeftButton);
    EXPECT_FALSE(d.isOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialogs.count("beep"), 2);
    EXPECT_EQ(d.ColXEF()->text(), "1");
    EXPECT_EQ(d.ColZEF()->text(), "2");
    EXPECT_EQ(d.LinesSkipEF()->text(), "1");
    QTest::mouseClick(d.OKButton(), Qt::LeftButton);
    EXPECT_TRUE(d.isOK);
    EXPECT_EQ(d.answers().linesToSkip, 1);
    ImportDelimitedWindow::closeInstance();
}
