// The delimited-text import: the delimiter rules, the fields of a line, the import
// dialog, and the stations the Import command reads into the gravity data window.
#include "data/DataWindowFixture.h"

#include "data/DelimitedText.h"
#include "data/ImportDelimitedWindow.h"

#include "platform/MenuItem.h"
#include "platform/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <string>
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
}

TEST(DelimitedFields, ColumnsCountFromOneAndOutsideTheLineReadZero)
{
    const std::vector<std::string_view> fields{"100", "", "abc", "5x", "-9999"};
    EXPECT_EQ(columnValue(fields, 1), 100);
    EXPECT_EQ(columnValue(fields, 2), 0);
    EXPECT_EQ(columnValue(fields, 3), 0);
    EXPECT_EQ(columnValue(fields, 4), 5);
    EXPECT_EQ(columnValue(fields, 5), -9999);
    EXPECT_EQ(columnValue(fields, 6), 0);
    EXPECT_EQ(columnValue(fields, 0), 0);
    EXPECT_EQ(columnValue(fields, -2147483647 - 1), 0);
}

TEST(DelimitedFields, SkippingStopsAtTheEndOfTheFile)
{
    EXPECT_EQ(firstLineAfterSkip(12, 2), 2u);
    EXPECT_EQ(firstLineAfterSkip(12, 0), 0u);
    EXPECT_EQ(firstLineAfterSkip(12, -3), 0u);
    EXPECT_EQ(firstLineAfterSkip(12, 2147483647), 12u);
}

TEST(DelimitedFields, BothPositionColumnsMissingMeanNoPosition)
{
    auto at = [](double x, double z, double df, double ef) {
        const StationPosition p = positionFromColumns(x, z, df, ef);
        return std::vector<double>{p.x, p.z};
    };
    EXPECT_EQ(at(100, 5, 1, 1), (std::vector<double>{100, -5}));
    EXPECT_EQ(at(100, 5, 1000, 1), (std::vector<double>{100000, -5}));
    EXPECT_EQ(at(100, 5, 1000, 1000), (std::vector<double>{100000, -5000}));
    EXPECT_EQ(at(-9999, -9999, 1000, 1000), (std::vector<double>{-9999, -9999}));
    // One missing coordinate alone is a number like any other.
    EXPECT_EQ(at(-9999, 5, 1, 1), (std::vector<double>{-9999, -5}));
    EXPECT_EQ(at(100, -9999, 1, 1), (std::vector<double>{100, 9999}));
    // Kilometres beyond the range of a double in metres read 0, as such a number does.
    EXPECT_EQ(at(1e306, -1e306, 1000, 1000), (std::vector<double>{0, 0}));
    EXPECT_EQ(at(1e306, 1, 1, 1000), (std::vector<double>{1e306, -1000}));
}

class ImportCommand : public DataWindowFixture {
protected:
    // Imports `path` through File > Import Delimited Text..., filling the dialog with `fill` and pressing OK.
    void import(const QString& path, const std::function<void(ImportDelimitedWindow&)>& fill = {})
    {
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
        const Measurement& s = w->myMeasurements(k);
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
    EXPECT_FALSE(w->isWindowModified());
    w->Event_EnableMenuItems();
    EXPECT_FALSE(w->FileSaveModel()->enabled());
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

TEST_F(ImportCommand, HeadingsBlankLinesAndMissingValuesAreStationsAsTheFileHasThem)
{
    Utilities::useErrorBars = true;
    openData();
    import(fixture("delimited_heading_blank_line_and_missing_values.csv"));
    ASSERT_EQ(list().ListCount(), 5);
    EXPECT_EQ(stationValues(1), (std::vector<double>{0, 0, 0, 0})) << "a heading that is not skipped";
    EXPECT_EQ(stationValues(2), (std::vector<double>{100, -5, 1.2, 0}));
    EXPECT_EQ(stationValues(3), (std::vector<double>{0, 0, 0, 0})) << "a blank line";
    EXPECT_EQ(stationValues(4), (std::vector<double>{300, 10, -9999, 0}));
    EXPECT_EQ(cell(3, 3), QString()) << "no observed value";
    EXPECT_EQ(stationValues(5), (std::vector<double>{-9999, -9999, 4.5, 0})) << "no position";
    EXPECT_EQ(cell(4, 1), QString());
    EXPECT_EQ(w->myMeasurements(5).totalCalcAnomaly, 4.5);
    EXPECT_EQ(column(4), QStringList(5, f(0))) << "every imported station shows the formatted 0 as its error";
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

    import(write("tabs.txt", "100\t\t5\t1.2\n"), [](ImportDelimitedWindow& d) { d.DelimeterEF()->setText(""); });
    EXPECT_EQ(stationValues(1), (std::vector<double>{100, 0, 5, 0})) << "two tabs enclose an empty field";

    import(write("comma-blank.csv", "1, 2, 3\n4,5,6\n"), [](ImportDelimitedWindow& d) { d.DelimeterEF()->setText(", "); });
    EXPECT_EQ(stationValues(1), (std::vector<double>{1, -2, 3, 0}));
    EXPECT_EQ(stationValues(2), (std::vector<double>{4, 0, 0, 0})) << "commas alone do not split";

    QByteArray twelve;
    for (int k = 1; k <= 12; ++k)
        twelve += QByteArray::number(k) + ",0,1\n";
    const QString path = write("twelve.csv", twelve);
    import(path, [](ImportDelimitedWindow& d) { d.LinesSkipEF()->setText("2"); });
    EXPECT_EQ(list().ListCount(), 10);
    EXPECT_EQ(w->myMeasurements(1).x, 3);
    import(path, [](ImportDelimitedWindow& d) { d.LinesSkipEF()->setText("-3"); });
    EXPECT_EQ(list().ListCount(), 12);
    // Skipping more lines than the file holds leaves no station, at once.
    import(path, [](ImportDelimitedWindow& d) { d.LinesSkipEF()->setText("2000000000"); });
    EXPECT_EQ(list().ListCount(), 0);
    EXPECT_EQ(w->EditNumMeasurements()->text(), QStringLiteral("0"));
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
    EXPECT_EQ(dialogs.messages(), QStringList({"Appears that this file cannot be read at present.  Perhaps it is open "
                                               "elsewhere or permissions are incorrect."}));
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

TEST(ImportDialog, TheTabKeyTypesATabIntoTheDelimiterAndEscapeCancels)
{
    ImportDelimitedWindow& d = ImportDelimitedWindow::instance();
    d.setMagneticRows(true);
    EXPECT_EQ(d.height(), ImportDelimitedWindow::fullHeight);
    d.show();
    d.activateWindow();
    d.DelimeterEF()->setFocus();
    d.DelimeterEF()->clear();
    QTest::keyClick(d.DelimeterEF(), Qt::Key_Tab);
    QTest::keyClicks(d.DelimeterEF(), "xyz");
    EXPECT_EQ(d.DelimeterEF()->text(), QStringLiteral("\tx")) << "two characters at most";
    EXPECT_EQ(d.delimiter(), QStringLiteral("\tx"));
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
