// Importing magnetic stations from delimited text through the shared import dialog.
#include "data/MagWindowFixture.h"

#include "data/ImportDelimitedWindow.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class MagImport : public MagWindowFixture {
protected:
    void SetUp() override
    {
        MagWindowFixture::SetUp();
        openMag();
        ASSERT_TRUE(dir.isValid());
    }
    static QString fixture(const char* name) { return QStringLiteral(VELTRANO_TEST_DATA "/") + QLatin1String(name); }
    QString write(const char* name, const QByteArray& text)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Imports through File > Import Delimited Text..., filling the dialog and pressing OK.
    void import(const QString& path, const std::function<void(ImportDelimitedWindow&)>& fill = {})
    {
        // Stations not in a file (an import's included) are asked about first: they may go.
        if (w->hasUnsavedStations())
            dialogs.buttonAnswers.push_back(DialogButton::Alternate);
        dialogs.openAnswers.push_back(path);
        dialogs.modalAnswers.push_back([this, fill](QDialog& d) {
            auto& dialog = dynamic_cast<ImportDelimitedWindow&>(d);
            seenLabel = dialog.StaticTextData()->text();
            seenHoriz = dialog.ColHorizEF()->isVisibleTo(&dialog);
            if (fill)
                fill(dialog);
            QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
            return 0;
        });
        EXPECT_TRUE(w->_FileImport_Action());
    }
    // x, z and the observed total, horizontal and vertical components of station k.
    std::vector<double> station(int32_t k)
    {
        const MagMeasurement& s = w->stations()(k);
        return {s.x, s.z, s.ObsAnomaly->y, s.ObsAnomaly->x, s.ObsAnomaly->z};
    }
    static void columns(ImportDelimitedWindow& d, const char* x, const char* z, const char* t, const char* h,
        const char* v)
    {
        d.ColXEF()->setText(x);
        d.ColZEF()->setText(z);
        d.ColGEF()->setText(t);
        d.ColHorizEF()->setText(h);
        d.ColVertEF()->setText(v);
    }

    QTemporaryDir dir;
    QString seenLabel;
    bool seenHoriz = false;
};

} // namespace

TEST_F(MagImport, ColumnsGiveThePositionElevationAndTheChosenComponents)
{
    settings.useErrorBars = true;
    w->changeErrorsView();
    linkSection();
    import(write("line.csv", "100,50,48000\n"), [](ImportDelimitedWindow& d) {
        columns(d, "1", "2", "3", "0", "0");
    });
    EXPECT_EQ(seenLabel, QStringLiteral("Total Field Column:"));
    EXPECT_TRUE(seenHoriz) << "the magnetic rows are shown";
    ASSERT_EQ(w->stations().ubound(), 1);
    EXPECT_EQ(station(1), (std::vector<double>{100, -50, 48000, kMissingValue, kMissingValue}));
    EXPECT_EQ(w->stations()(1).ObsError->y, kMissingValue);
    EXPECT_EQ(list().ListCount(), 1);
    EXPECT_EQ(w->EditNumMeasurements()->text(), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 3), f(48000));
    EXPECT_EQ(cell(0, 4), QString()) << "no errors after an import";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("line.csv[*]"));
    EXPECT_TRUE(w->isWindowModified()) << "the stations are in no data file yet";
    EXPECT_EQ(m->document().edges().leftEdge, 0) << "a section window keeps its edges";
    EXPECT_EQ(m->document().edges().rightEdge, 100);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(callLog(), QStringList({"section.loadObservations magnetic " + w->windowTitle(), "section.loadModelData"}));
}

// A component column that a line lacks gives that component no value (-9999), never 0; a blank
// line is skipped and counted.
TEST_F(MagImport, MissingComponentsHaveNoValueAndBlankLinesAreSkipped)
{
    const QString path = write("stations.txt", "x\tz\ttotal\th\tv\n"
                                               "10\t-5\t1\t2\t3\n"
                                               "\n"
                                               "-9999\t-9999\t-9999\t4\n"
                                               "250\t0\t7\t8\t9\r\n");
    import(path, [](ImportDelimitedWindow& d) {
        d.DelimeterEF()->setText("\\t");
        d.LinesSkipEF()->setText("1");
        columns(d, "1", "0", "0", "2", "5");
    });
    ASSERT_EQ(w->stations().ubound(), 3);
    EXPECT_EQ(station(1), (std::vector<double>{10, 0, -9999, -5, 3})) << "no Z column: at the surface";
    EXPECT_EQ(station(2), (std::vector<double>{-9999, 0, -9999, -9999, -9999})) << "a column beyond the line: no value";
    EXPECT_EQ(station(3), (std::vector<double>{250, 0, -9999, 0, 9}));
    EXPECT_EQ(column(3), QStringList(3, "")) << "the total field shown: nothing imported for it";
    choose(MagComponent::Horizontal);
    EXPECT_EQ(column(3), QStringList({f(-5), "", f(0)}));
    // No section window: the edges follow the stations that have an x.
    EXPECT_EQ(m->document().edges().leftEdge, 10);
    EXPECT_EQ(m->document().edges().rightEdge, 250);
    EXPECT_EQ(dialogs.messages(),
        QStringList({readProblems(path, {"1 line of this file was skipped:\n1 line with nothing on them"})}));
}

// The same stations written in metres and in kilometres, each read with the units chosen for it,
// land at the same positions, silently; the units of X and Z are chosen apart.
TEST_F(MagImport, KilometresChosenInThePopupsGiveThePositionsOfTheSameStationsInMetres)
{
    import(write("metres.csv", "12500,250,48000\n-375,1500,47950\n0,0,47900\n"),
        [](ImportDelimitedWindow& d) { columns(d, "1", "2", "3", "0", "0"); });
    ASSERT_EQ(w->stations().ubound(), 3);
    const std::vector<std::vector<double>> inMetres{station(1), station(2), station(3)};
    EXPECT_EQ(inMetres[0], (std::vector<double>{12500, -250, 48000, kMissingValue, kMissingValue}));
    struct Case {
        const char* file;
        int distanceUnit;
        int elevationUnit;
    };
    for (const Case& c : {Case{"12.5,0.25,48000\n-0.375,1.5,47950\n0,0,47900\n", 1, 1},
             Case{"12.5,250,48000\n-0.375,1500,47950\n0,0,47900\n", 1, 0},
             Case{"12500,0.25,48000\n-375,1.5,47950\n0,0,47900\n", 0, 1}}) {
        SCOPED_TRACE(c.file);
        import(write("units.csv", c.file), [&c](ImportDelimitedWindow& d) {
            columns(d, "1", "2", "3", "0", "0");
            d.UnitsPopup()->setCurrentIndex(c.distanceUnit);
            d.ElevUnitsPopup()->setCurrentIndex(c.elevationUnit);
        });
        ASSERT_EQ(w->stations().ubound(), 3);
        EXPECT_EQ((std::vector<std::vector<double>>{station(1), station(2), station(3)}), inMetres);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // No Z column: the stations are at the surface whatever the elevation unit.
    import(write("x-only.csv", "12.5,48000\n"), [](ImportDelimitedWindow& d) {
        columns(d, "1", "0", "2", "0", "0");
        d.UnitsPopup()->setCurrentIndex(1);
        d.ElevUnitsPopup()->setCurrentIndex(1);
    });
    EXPECT_EQ(station(1), (std::vector<double>{12500, 0, 48000, kMissingValue, kMissingValue}));
}

// A heading is skipped by itself (its X holds no number), a component that is text skips its line,
// an empty component is no value, and the lines skipped are told in one message.
TEST_F(MagImport, AHeadingAndTextInAChosenColumnAreSkippedAndCounted)
{
    import(fixture("magnetic_import_heading_and_text_components.csv"), [](ImportDelimitedWindow& d) {
        columns(d, "1", "2", "3", "4", "5");
    });
    ASSERT_EQ(w->stations().ubound(), 2);
    EXPECT_EQ(station(1), (std::vector<double>{0, -10, 48000, -9999, 12}));
    EXPECT_EQ(station(2), (std::vector<double>{20, -10, 48010, 5, -9999}));
    EXPECT_EQ(dialogs.messages(),
        QStringList({readProblems(fixture("magnetic_import_heading_and_text_components.csv"),
            {"3 lines of this file were skipped:\n"
             "1 line with no number in column 1\n"
             "1 line with no number in column 4\n"
             "1 line with no number in column 2"})}));
    // Every line skipped: the stations stay as they were.
    const QString words = write("words.csv", "a,b,c\nd,e,f\n");
    import(words, [](ImportDelimitedWindow& d) { columns(d, "1", "2", "3", "0", "0"); });
    EXPECT_EQ(w->stations().ubound(), 2);
    EXPECT_EQ(dialogs.messages().last(),
        noneRead(words, {"2 lines of this file were skipped:\n2 lines with no number in column 1"}));
}

TEST_F(MagImport, NoDataColumnOrNoStationChangesNothing)
{
    editCell(0, 3, "5");
    import(write("one.csv", "100,5,1.2\n"), [](ImportDelimitedWindow& d) { columns(d, "1", "2", "0", "0", "0"); });
    import(write("one.csv", "100,5,1.2\n"), [](ImportDelimitedWindow& d) { columns(d, "0", "2", "3", "0", "0"); });
    EXPECT_EQ(dialogs.messages(), QStringList(2, "You need a column for one data type and an x coordinate to read a file."));
    import(write("short.csv", "heading\n"), [](ImportDelimitedWindow& d) { d.LinesSkipEF()->setText("3"); });
    EXPECT_EQ(dialogs.messages().size(), 3) << "lines to skip stop at the end of the file: no station";
    EXPECT_EQ(list().ListCount(), 11);
    EXPECT_EQ(w->stations()(1).ObsAnomaly->y, 5);
    EXPECT_TRUE(w->isWindowModified());
    // Only a vertical column is enough.
    import(write("v.csv", "1,2,3,4,5\n"), [](ImportDelimitedWindow& d) { columns(d, "1", "2", "0", "0", "5"); });
    EXPECT_EQ(station(1), (std::vector<double>{1, -2, -9999, -9999, 5}));
}

TEST_F(MagImport, AFileThatCannotBeReadIsSaidAndChangesNothing)
{
    dialogs.openAnswers.push_back(dir.filePath("missing.csv"));
    EXPECT_TRUE(w->_FileImport_Action());
    EXPECT_EQ(dialogs.messages(), QStringList({cannotRead(dir.filePath("missing.csv"), "No such file")}));
    EXPECT_EQ(dialogs.count("modal"), 0);
    EXPECT_EQ(list().ListCount(), 11);
}
