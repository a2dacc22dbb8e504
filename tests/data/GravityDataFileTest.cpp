// The gravity data file: its lines as read, its text as written, and reading and saving
// it through the gravity data window (rows, title, the section's width, failures).
#include "data/DataWindowFixture.h"

#include "data/StationDataFiles.h"

#include "common/AlertWindow.h"
#include "platform/MenuItem.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// The tests compare messages character for character, so a changed word, or a changed count of
// blanks after a full stop, in the reader's texts must be changed here too.
const QString tooShort = QStringLiteral("A gravity measurement line was too short and was ignored");
const QString countDiffers = QStringLiteral("Number of points in file differed from count value.  Was file edited?");
// Holds the count as the file gave it. When a file has several bad count lines the last one is
// named: counts of 0 and then -1 give the single text negative(-1).
QString negative(int count)
{
    return QStringLiteral("The count of measurements in this file, %1, is not a positive whole number").arg(count);
}

// The lines read as the window reads a file's, in one batch.
StationFileContents<Measurement> readGravityDataLines(const std::vector<std::string>& lines)
{
    // The views handed to take() point into the strings of lines, which belong to the caller and
    // outlive finish().
    GravityDataReader reader;
    reader.take(std::vector<std::string_view>(lines.begin(), lines.end()));
    return reader.finish();
}

// One input and all that reading it must give. Fields are counted with the record name, so
// "Gravity,100,5,1.2" has four and an error is the fifth.
struct ReadCase {
    const char* name;
    std::vector<std::string> lines;
    // x, z, observed, error of each station read.
    std::vector<std::vector<double>> stations;
    // Compared as a whole list, so the order of the messages matters as well as their text: a bad
    // count comes first, then the skipped lines, then the differing count.
    QStringList messages;
};

class GravityFileLines : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GravityFileLines, GiveTheirStationsAndMessages)
{
    const ReadCase& c = GetParam();
    const StationFileContents<Measurement> read = readGravityDataLines(c.lines);
    std::vector<std::vector<double>> stations;
    // Each station is flattened to the order used in ReadCase::stations, so that one comparison
    // covers the number of stations, their order and their values.
    for (const Measurement& s : read.stations)
        stations.push_back({s.x, s.z, s.ObsAnomaly, s.ObsError});
    // The doubles are compared exactly. This works because the number read from "1.2" and the
    // literal 1.2 must be the same nearest double.
    EXPECT_EQ(stations, c.stations) << c.name;
    EXPECT_EQ(QStringList(read.messages.begin(), read.messages.end()), c.messages) << c.name;
}

// The count is checked against the stations read, not against the station lines. In "too short"
// there are two station lines, one is skipped, and the remaining one matches the count of 1, so no
// count message follows. In "fields without a number skip the line" seven of eight lines are
// skipped, and the one left differs from the count of 2, so both messages are due.
INSTANTIATE_TEST_SUITE_P(Cases, GravityFileLines,
    ::testing::Values(
        ReadCase{"four fields", {"NumberMeasurements,1", "Gravity,100,5,1.2"}, {{100, 5, 1.2, 0}}, {}},
        ReadCase{"no count line", {"Gravity,100,5,1.2"}, {{100, 5, 1.2, 0}}, {countDiffers}},
        ReadCase{"too short", {"NumberMeasurements,1", "Gravity,100,5", "Gravity,1,2,3"}, {{1, 2, 3, 0}}, {tooShort}},
        ReadCase{"five fields carry the error", {"NumberMeasurements,1", "Gravity,100,5,1.2,0.1"}, {{100, 5, 1.2, 0.1}}, {}},
        ReadCase{"six fields leave the error 0", {"NumberMeasurements,1", "Gravity,100,5,1.2,0.1,7"},
            {{100, 5, 1.2, 0}}, {}},
        ReadCase{"an empty fifth field", {"NumberMeasurements,1", "Gravity,100,5,1.2,"}, {{100, 5, 1.2, 0}}, {}},
        // Each line's own fields: the error of a five-field line is not the next line's.
        ReadCase{"five fields, then four", {"NumberMeasurements,2", "Gravity,1,2,3,0.5", "Gravity,4,5,6"},
            {{1, 2, 3, 0.5}, {4, 5, 6, 0}}, {}},
        // A count far beyond what a window takes reads like any wrong count.
        ReadCase{"a count of two thousand million", {"NumberMeasurements,2000000000", "Gravity,1,2,3"},
            {{1, 2, 3, 0}}, {countDiffers}},
        ReadCase{"letter case", {"NUMBERMEASUREMENTS,2", "gravity,1,2,3", "GRAVITY,4,5,6"},
            {{1, 2, 3, 0}, {4, 5, 6, 0}}, {}},
        ReadCase{"a count of 0", {"NumberMeasurements,0", "Gravity,1,2,3"}, {{1, 2, 3, 0}}, {negative(0), countDiffers}},
        ReadCase{"the last count counts", {"NumberMeasurements,5", "Gravity,1,2,3", "NumberMeasurements,1"},
            {{1, 2, 3, 0}}, {}},
        // A count line followed by magnetic stations and none of these counts those.
        ReadCase{"the magnetic stations' count is theirs",
            {"NumberMeasurements,1", "Gravity,1,2,3", "NumberMeasurements,2", "Magnetic,0,0,1,2,3", "Magnetic,1,0,1,2,3"},
            {{1, 2, 3, 0}}, {}},
        ReadCase{"one count line for both kinds", {"NumberMeasurements,1", "Magnetic,0,0,1,2,3", "Gravity,1,2,3"},
            {{1, 2, 3, 0}}, {}},
        ReadCase{"a leading blank names no record", {"NumberMeasurements,1", " Gravity,9,9,9", "Gravity,1,2,3"},
            {{1, 2, 3, 0}}, {}},
        ReadCase{"model lines and blank lines", {"LeftEdge,0", "", "X,1,Z,2", "NumberMeasurements,1", "Gravity,1,2,3"},
            {{1, 2, 3, 0}}, {}},
        ReadCase{"missing values", {"NumberMeasurements,1", "Gravity,-9999,-9999,-9999,-9999"},
            {{-9999, -9999, -9999, -9999}}, {}},
        ReadCase{"empty fields read 0", {"NumberMeasurements,1", "Gravity,, ,5"}, {{0, 0, 5, 0}}, {}},
        // A field that is not a finite number skips its line, never reading 0.
        ReadCase{"fields without a number skip the line", {"NumberMeasurements,2", "Gravity,1,abc,5", "Gravity,1,2,5x",
            "Gravity,1e309,2,3", "Gravity,nan,2,3", "Gravity,inf,2,3", "Gravity,0x1p3,2,3", "Gravity,1,2,3,-inf",
            "Gravity,1,2,3"}, {{1, 2, 3, 0}},
            {"7 gravity measurement lines held a value that is not a number and were ignored", countDiffers}},
        ReadCase{"one line without a number", {"NumberMeasurements,1", "Gravity,1,2,3", "Gravity,1,2,x"},
            {{1, 2, 3, 0}}, {"A gravity measurement line held a value that is not a number and was ignored"}},
        ReadCase{"a sixth field is not read", {"NumberMeasurements,1", "Gravity,1,2,3,x,y"}, {{1, 2, 3, 0}}, {}},
        // Each kind of problem is told once, with its count.
        ReadCase{"many short lines, one message", {"NumberMeasurements,0", "Gravity,1", "Gravity,2", "Gravity,3",
            "NumberMeasurements,-1", "Gravity,1,2,3"}, {{1, 2, 3, 0}},
            {negative(-1), "3 gravity measurement lines were too short and were ignored", countDiffers}}));

// Three stations that are hard on a writer: a plain one, one whose observed value is the missing
// value -9999, and one without a position whose observed value is so small that default formatting
// would give it an exponent.
OneBased<Measurement> threeStations()
{
    OneBased<Measurement> stations;
    for (const auto& [x, z, obs, err] : std::vector<std::tuple<double, double, double, double>>{
             {0, 0, 123.456, 0.5}, {50.5, -12, -9999, 0}, {-9999, -9999, 1e-7, -9999}}) {
        // A new Measurement for each row, so that nothing set for one station carries over to the
        // next.
        Measurement s;
        s.x = x;
        s.z = z;
        s.ObsAnomaly = obs;
        s.ObsError = err;
        stations.append(s);
    }
    return stations;
}

TEST(GravityFileText, OneCountLineThenOneStationLinePerStationWithTheErrorOnlyWhenAsked)
{
    // The stations do hold errors here (0.5, 0 and -9999), and the flag alone keeps them out of
    // the text. The value 1e-7 must come out as 0.0000001, without an exponent, and the last line
    // ends with a newline too.
    EXPECT_EQ(gravityDataFileText(threeStations(), false),
        "NumberMeasurements,3\nGravity,0,0,123.456\nGravity,50.5,-12,-9999\nGravity,-9999,-9999,0.0000001\n");
    // With the flag set each station line gets its fifth field, even where the error is 0 or the
    // missing value, so the lines keep the same number of fields.
    EXPECT_EQ(gravityDataFileText(threeStations(), true),
        "NumberMeasurements,3\nGravity,0,0,123.456,0.5\nGravity,50.5,-12,-9999,0\nGravity,-9999,-9999,0.0000001,-9999\n");
}

TEST(GravityFileText, ReadsBackAsWritten)
{
    OneBased<Measurement> stations = threeStations();
    // 0.1 + 0.2 is 0.30000000000000004 as a double and needs 17 significant digits. Together with
    // 1/3 below it shows whether the writer rounds: text with fewer digits would read back as a
    // different number.
    stations(1).x = 0.1 + 0.2;
    stations(2).ObsAnomaly = 1.0 / 3.0;
    const std::string text = gravityDataFileText(stations, true);
    std::vector<std::string> lines;
    // Cuts the text at its newlines and drops them, as the reader takes bare lines. For "a\nb\n"
    // start goes 0, 2, 4 and the search from 4 ends the loop. Text after the last newline would be
    // lost, which is why the writer's closing newline matters here.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    const StationFileContents<Measurement> read = readGravityDataLines(lines);
    // An assertion that stops the test, because the loop below indexes stations 1 to 3 of what was
    // read.
    ASSERT_EQ(read.stations.ubound(), 3);
    EXPECT_TRUE(read.messages.empty());
    for (int32_t k = 1; k <= 3; ++k) {
        const Measurement& s = read.stations(k);
        // Exact equality on purpose: a tolerance would hide digits lost in writing or reading.
        EXPECT_EQ(s.x, stations(k).x);
        EXPECT_EQ(s.z, stations(k).z);
        EXPECT_EQ(s.ObsAnomaly, stations(k).ObsAnomaly);
        EXPECT_EQ(s.ObsError, stations(k).ObsError);
    }
}

// Adds to the data window fixture a folder to save into, a writer of small station files and a
// scripted answer to the question about the section's width. GoogleTest builds a new object for
// each test, so neither the folder nor the recorded questions carry over.
class GravityFileWindow : public DataWindowFixture {
protected:
    static QByteArray readBytes(const QString& path)
    {
        // Opened without text mode, so the bytes are compared as they stand on disk. A file that
        // cannot be opened gives an empty array, which then fails the comparison with the expected
        // text.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Stations at these x (depth 0, observed 1).
    QString stationsAt(const char* name, std::initializer_list<int> xs)
    {
        // The count is taken from the list itself, so these files cause no message about a
        // differing count. For {10, 20} the text is
        // "NumberMeasurements,2\nGravity,10,0,1\nGravity,20,0,1\n".
        QByteArray text = "NumberMeasurements," + QByteArray::number(static_cast<int>(xs.size())) + "\n";
        for (int x : xs)
            text += "Gravity," + QByteArray::number(x) + ",0,1\n";
        return write(name, text);
    }
    // Answers the next question box with the button of that caption, recording its text.
    void answerAlert(const QString& caption)
    {
        // Must be called before the action that opens the box, since it just queues the answer.
        // The lambda runs later, so it holds its own copy of the caption.
        dialogs.modalAnswers.push_back([this, caption](QDialog& d) {
            // The cast to a reference throws if some other dialog opens, so an unexpected box
            // cannot be answered by mistake.
            auto& alert = dynamic_cast<AlertWindow&>(d);
            // The caption of the OK button is recorded first and that of the cancel button second,
            // giving for example "... [Yes/No]".
            asked << alert.StaticText1()->text() + " [" + alert.OKButton()->text() + "/"
                    + alert.cancelButton()->text() + "]";
            // Any caption other than the OK button's takes the cancel path, so a misspelt one acts
            // as a refusal.
            if (alert.OKButton()->text() == caption)
                alert.OKButton_Action();
            else
                alert.cancelButton_Action();
            // The value is the same for both buttons: the choice reaches the window through the
            // button action called above.
            return 0;
        });
    }
    bool saveEnabled()
    {
        // The menu items are brought up to date first, so that the state read next belongs to the
        // window as it is now.
        w->Event_EnableMenuItems();
        return w->FileSaveModel()->enabled();
    }

    // Removed with its contents when the fixture goes, so files saved here need no cleaning up.
    QTemporaryDir dir;
    QStringList asked;
};

TEST_F(GravityFileWindow, ReadingAFileBesideAModelShowsItsStationsUnderItsName)
{
    openData();
    w->OpenData(fixture("gravity_data_beside_a_model.txt"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("\n").toStdString();
    EXPECT_EQ(w->titleText(), QStringLiteral("gravity_data_beside_a_model.txt"));
    ASSERT_EQ(list().ListCount(), 3);
    EXPECT_EQ(w->EditNumMeasurements()->text(), QStringLiteral("3"));
    EXPECT_EQ(w->numMeasurements, 3);
    EXPECT_EQ(column(0), QStringList({"1", "2", "3"}));
    // The third station has no position, and its missing x and z show as empty cells rather than
    // as -9999.
    EXPECT_EQ(column(1), QStringList({f(100), f(200), ""}));
    // The column shows the depth with its sign turned: a z of 5 shows as -5 and a z of -10 as 10.
    // The saved text further down has the stored signs again.
    EXPECT_EQ(column(2), QStringList({f(-5), f(10), ""}));
    EXPECT_EQ(column(3), QStringList({f(1.2), "", f(7)}));
    const Measurement& first = w->stations()(1);
    EXPECT_EQ(first.x, 100);
    EXPECT_EQ(first.z, 5);
    EXPECT_EQ(first.ObsAnomaly, 1.2);
    EXPECT_EQ(first.ObsError, 0);
    EXPECT_EQ(w->stations()(2).ObsError, 0.5) << "kept while the error column is off";
    EXPECT_FALSE(w->stations()(3).hasPosition());
    // This station has no position at which to calculate, and its total equals its observed value
    // of 7.
    EXPECT_EQ(w->stations()(3).totalCalcAnomaly, 7);
    // The stations must point at the window's own list, not at the one they were read into.
    EXPECT_EQ(w->stations()(2).owner, &w->stations());
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(w->isWindowModified());
    // Without a section window the edges follow the stations with a position.
    EXPECT_EQ(m->document().edges().leftEdge, 100);
    // The station without a position is left out. Were its x of -9999 counted, the left edge would
    // lie there instead of at 100.
    EXPECT_EQ(m->document().edges().rightEdge, 200);
    // Saved with the error preference off, the errors are not written.
    const QString saved = dir.filePath("saved.txt");
    ASSERT_TRUE(w->SaveData(saved));
    EXPECT_EQ(readBytes(saved), "NumberMeasurements,3\nGravity,100,5,1.2\nGravity,200,-10,-9999\nGravity,-9999,-9999,7\n");
}

TEST_F(GravityFileWindow, TheRowsFollowTheStationsReadAndTheErrorColumnShowsTheirErrors)
{
    // With this on before the window opens, column 4 shows the errors and the read-only column
    // follows it as column 5.
    settings.useErrorBars = true;
    openData();
    // A new window has 11 rows, so the two reads below cover both directions: 3 stations take rows
    // away and 20 add some.
    ASSERT_EQ(list().ListCount(), 11);
    w->OpenData(stationsAt("three.txt", {10, 20, 30}));
    EXPECT_EQ(list().ListCount(), 3);
    EXPECT_EQ(w->EditNumMeasurements()->text(), QStringLiteral("3"));
    EXPECT_EQ(column(4), QStringList(3, QString())) << "a station read without an error shows none, as every error of 0";

    QByteArray text = "NumberMeasurements,20\n";
    // Each station gets its own number as x and as error, so a row showing another station's value
    // is noticed.
    for (int k = 1; k <= 20; ++k)
        text += "Gravity," + QByteArray::number(k) + ",0,1," + QByteArray::number(k) + "\n";
    w->OpenData(write("twenty.txt", text));
    EXPECT_EQ(list().ListCount(), 20);
    EXPECT_EQ(column(0).last(), QStringLiteral("20"));
    // Rows count from 0 and stations from 1, so row 19 shows station 20.
    EXPECT_EQ(cell(19, 4), f(20));
    EXPECT_EQ(cell(19, 5), f(0));
    // The rows a read adds edit like any other; the list stands sorted by ID.
    EXPECT_TRUE(list().model()->index(19, 3).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(list().model()->index(19, 4).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(list().model()->index(19, 5).flags() & Qt::ItemIsEditable);
    // An invalid value for this role means that the added row has no check box.
    EXPECT_FALSE(list().model()->index(19, 0).data(Qt::CheckStateRole).isValid());
    // The list's own record of the sorted column and the arrow in its header are separate states,
    // so both are checked.
    EXPECT_EQ(list().SortedColumn(), 0);
    EXPECT_EQ(list().horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(list().horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

// The list holds no text of its own for its stations: every cell shows its station, after a
// read, after an edit (the stored value as its column formats it) and after a sort.
TEST_F(GravityFileWindow, EveryCellShowsItsStationAndHoldsNoTextOfItsOwn)
{
    settings.useErrorBars = true;
    openData();
    w->OpenData(stationsAt("three.txt", {10, 20, 30}));
    // Lists as "row,column" the cells that have no key to a station or have the key of a station
    // other than their row's. An empty list means that the whole table draws on the stations.
    auto textsOfTheirOwn = [&] {
        QStringList own;
        for (int row = 0; row < list().ListCount(); ++row)
            for (int c = 0; c < list().ColumnCount(); ++c) {
                // Stations count from 1, so the starting value 0 cannot pass for one of them.
                int32_t k = 0;
                if (!list().CellKey(row, c, k) || k != w->stationOfRow(row))
                    own << QStringLiteral("%1,%2").arg(row).arg(c);
            }
        return own;
    };
    EXPECT_EQ(textsOfTheirOwn(), QStringList());
    // The change goes to the station and not through the cell, which shows that the cell asks its
    // station when it is drawn.
    w->stations().edit(2, [](Measurement& s) { s.ObsAnomaly = 7.25; });
    EXPECT_EQ(cell(1, 3), f(7.25)) << "a stored value shows without a write";
    // The typed text differs on purpose from the formatted one: if the cell kept "4.50" it would
    // be found here or by the key check below.
    editCell(0, 3, "4.50");
    EXPECT_EQ(w->stations()(1).ObsAnomaly, 4.5);
    EXPECT_EQ(cell(0, 3), f(4.5));
    editCell(2, 1, "35.0");
    EXPECT_EQ(cell(2, 1), f(35));
    EXPECT_EQ(textsOfTheirOwn(), QStringList()) << "edited cells follow their stations again";
    // The first click sorts by X ascending, the second descending. After the edit above the x
    // values are 10, 20 and 35, so the IDs stand as 3, 2, 1.
    clickHeading(1);
    clickHeading(1);
    ASSERT_EQ(column(0), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(textsOfTheirOwn(), QStringList());
    EXPECT_EQ(cell(0, 1), f(35));
}

TEST_F(GravityFileWindow, ReadsAfterTheListWasSortedRenumberTheRowsInOrder)
{
    openData();
    clickHeading(1);
    clickHeading(1); // descending by X
    // Makes sure the list really is reversed before the read; otherwise the test would pass
    // without having tried anything.
    ASSERT_EQ(cell(0, 0), QStringLiteral("11"));
    w->OpenData(stationsAt("four.txt", {1, 2, 3, 4}));
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(1), QStringList({f(1), f(2), f(3), f(4)}));
}

TEST_F(GravityFileWindow, AMovedBodyAfterAReadOverASortedListReachesEveryRowsOwnStation)
{
    openData();
    addBody({{25, -10}, {55, -10}, {55, -40}, {25, -40}}, 1);
    clickHeading(1);
    clickHeading(1); // descending by X
    // Done while the rows are reversed, so that a link from rows to stations made at this moment
    // would be wrong after the read.
    recomputeBodyAt(*w, 1);
    // The same number of stations read again: the rows go back to the order of the IDs.
    w->OpenData(stationsAt("eleven.txt", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    ASSERT_EQ(cell(0, 0), QStringLiteral("1"));
    // Moving the outline sideways by 7 changes the body's effect at the stations, so values left
    // from before the move differ from those expected below.
    for (double& x : m->document().bodies()(1)->myShape->x_raw)
        x += 7;
    recomputeBodyAt(*w, 1);
    for (int row = 0; row < 11; ++row) {
        // The rows are back in ID order, so row 0 belongs to station 1.
        const Measurement& s = w->stations()(row + 1);
        EXPECT_EQ(cell(row, 0), QString::number(row + 1));
        EXPECT_EQ(cell(row, list().ColumnCount() - 1), f(s.totalCalcAnomaly)) << row;
        // There is one body, so its value at the station's position is the whole total.
        EXPECT_EQ(s.totalCalcAnomaly, m->document().bodies()(1)->gravity(s.x, s.z)) << row;
    }
}

TEST_F(GravityFileWindow, MessagesOfAFaultyFileAreShownAndItsGoodLinesRead)
{
    openData();
    w->OpenData(fixture("gravity_line_too_short.txt"));
    // The list has one entry: the problems of a file come in a single box that also names the
    // file. No count message is due, so the fixture's count agrees with the two stations read.
    EXPECT_EQ(dialogs.messages(), QStringList({readProblems(fixture("gravity_line_too_short.txt"), {tooShort})}));
    EXPECT_EQ(list().ListCount(), 2);
}

// Ten thousand short lines: one message with their count, not one message each.
TEST_F(GravityFileWindow, ManyFaultyLinesGiveOneMessageEach)
{
    openData();
    QByteArray text = "NumberMeasurements,1\nGravity,1,2,3\n";
    // The one good line matches the count of 1, so the 10,002 faulty lines give just the two
    // messages, one for each kind of fault.
    for (int i = 0; i < 10000; ++i)
        text += "Gravity,1,2\n";
    text += "Gravity,x,2,3\nGravity,y,2,3\n";
    const QString path = write("short.txt", text);
    w->OpenData(path);
    EXPECT_EQ(dialogs.messages(),
        QStringList({readProblems(path, {"10000 gravity measurement lines were too short and were ignored",
                                            "2 gravity measurement lines held a value that is not a number and were "
                                            "ignored"})}));
    EXPECT_EQ(list().ListCount(), 1);
}

// A file whose every station line is skipped changes nothing and says so.
TEST_F(GravityFileWindow, AFileWithoutAGoodStationLineChangesNothing)
{
    openData();
    // Gives the window a value and an unsaved change of its own, so that a read that replaced the
    // stations or cleared the modified state would show.
    editCell(0, 3, "5");
    w->OpenData(fixture("gravity_values_that_are_no_number.txt"));
    EXPECT_EQ(dialogs.messages(),
        QStringList({noneRead(fixture("gravity_values_that_are_no_number.txt"),
            {"4 gravity measurement lines held a value that is not a number and were ignored", countDiffers})}));
    EXPECT_EQ(list().ListCount(), 11);
    EXPECT_EQ(w->stations()(1).ObsAnomaly, 5);
    EXPECT_TRUE(w->isWindowModified());
}

// A file of more stations than a window takes: the first 100,000 are read, and a message says
// so; a file of blank lines holds no station and costs no memory for them.
TEST_F(GravityFileWindow, ReadingStopsAtTheCountFieldsLimit)
{
    openData();
    QByteArray text;
    text.reserve(2000000);
    // The loop includes its end and so writes 100,001 lines, one more than the limit. Station k
    // has x = k - 1, which makes 99999 the x of the last station kept.
    for (int i = 0; i <= 100000; ++i)
        text += "Gravity," + QByteArray::number(i) + ",0,1\n";
    const QString many = write("many.txt", text);
    w->OpenData(many);
    EXPECT_EQ(w->stations().ubound(), 100000);
    EXPECT_EQ(list().ListCount(), 100000);
    EXPECT_EQ(w->stations()(100000).x, 99999);
    // The file has no count line, yet the message about the limit is the whole list: no differing
    // count is told beside it.
    EXPECT_EQ(dialogs.messages(), QStringList({readProblems(many, {"This file holds more than 100000 stations, the "
                                                                   "most a window takes: only the first 100000 were "
                                                                   "read."})}));

    // Ten million commas on one station line: only the fields used are split.
    w->OpenData(write("commas.txt", "NumberMeasurements,1\nGravity,1,2,3" + QByteArray(10000000, ',') + "\n"));
    EXPECT_EQ(w->stations().ubound(), 1);
    EXPECT_EQ(w->stations()(1).ObsAnomaly, 3);
}

TEST_F(GravityFileWindow, AFileThatCannotBeReadChangesNothing)
{
    openData();
    editCell(0, 3, "4.5");
    const QStringList before = column(3);
    // Two ways to fail: a path that does not exist, and a folder in place of a file. Each gives
    // its own reason, in this order.
    w->OpenData(dir.filePath("no such file.txt"));
    w->OpenData(dir.path());
    EXPECT_EQ(dialogs.messages(),
        QStringList({cannotRead(dir.filePath("no such file.txt"), "No such file"),
            cannotRead(dir.path(), "Not a regular file")}));
    EXPECT_EQ(list().ListCount(), 11);
    EXPECT_EQ(column(3), before);
    EXPECT_EQ(w->titleText(), QStringLiteral("Gravity Data"));
    // The edit made before the failed reads is still there to be saved.
    EXPECT_TRUE(saveEnabled());
}

TEST_F(GravityFileWindow, StationsBeyondTheEdgesAskToWidenTheSection)
{
    openData();
    // With a section window linked the data window asks before it changes the edges; without one
    // it fits them unasked, as the next test shows.
    linkSection();
    SectionEdges edges = m->document().edges();
    edges.leftEdge = 0;
    edges.rightEdge = 1000;
    m->document().setEdges(edges);
    // The section shows these edges as it hears them; what follows is the file's own doing.
    callLog().clear();
    // "No" is the caption of the cancel button here, so this answer takes the cancel path and the
    // edges stay at 0 and 1000.
    answerAlert("No");
    w->OpenData(stationsAt("wide.txt", {-500, 700, 1500}));
    EXPECT_EQ(asked, QStringList({"Reset width of section window to data? [Yes/No]"}));
    // The box offers two choices through its OK and cancel buttons, so the third button must stay
    // hidden.
    EXPECT_FALSE(AlertWindow::instance().NoButton()->isVisible());
    EXPECT_EQ(m->document().edges().leftEdge, 0);
    EXPECT_EQ(m->document().edges().rightEdge, 1000);
    EXPECT_FALSE(callLog().contains("section.updateBounds"));

    callLog().clear();
    answerAlert("Yes");
    w->OpenData(stationsAt("wide.txt", {-500, 700, 1500}));
    EXPECT_EQ(m->document().edges().leftEdge, -500);
    EXPECT_EQ(m->document().edges().rightEdge, 1500);
    // The order counts: the section gets its new bounds before it loads the observations and the
    // model. The [*] in the title is Qt's placeholder for the mark of a modified window.
    EXPECT_EQ(callLog(), QStringList({"section.updateBounds", "section.loadObservations gravity wide.txt[*]",
                             "section.loadModelData"}));

    // Within the edges: no question, the edges stay.
    asked.clear();
    // 200 to 800 lies within -500 to 1500. The edges are not drawn in to fit the narrower data
    // either.
    w->OpenData(stationsAt("narrow.txt", {200, 800}));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(m->document().edges().leftEdge, -500);
    // No dialog opened for which the test had not prepared an answer.
    EXPECT_EQ(dialogs.unscripted, 0);
}

TEST_F(GravityFileWindow, WithoutASectionTheEdgesFitTheStationsOnlyWhenTheyHaveAWidth)
{
    openData();
    SectionEdges edges = m->document().edges();
    edges.leftEdge = 0;
    edges.rightEdge = 1000;
    m->document().setEdges(edges);
    w->OpenData(stationsAt("narrow.txt", {200, 800}));
    // Without a section the edges also move inwards, from 0 and 1000 to 200 and 800, and no
    // question is asked.
    EXPECT_EQ(m->document().edges().leftEdge, 200);
    EXPECT_EQ(m->document().edges().rightEdge, 800);
    // One station, or none with a position, has no width: the edges stay as they were.
    w->OpenData(stationsAt("one.txt", {300}));
    w->OpenData(write("unplaced.txt", "NumberMeasurements,2\nGravity,-9999,-9999,1\nGravity,-9999,-9999,2\n"));
    EXPECT_EQ(m->document().edges().leftEdge, 200);
    EXPECT_EQ(m->document().edges().rightEdge, 800);
    // The unplaced stations were still read and replaced the earlier one, although the edges did
    // not move.
    EXPECT_EQ(list().ListCount(), 2);
}

TEST_F(GravityFileWindow, SavingNamesTheWindowAndDisablesSave)
{
    settings.useErrorBars = true;
    openData();
    editCell(0, 3, "123.456");
    // Set after the edit, to show that the display's rounding does not reach the file: 123.456
    // must be saved in full.
    settings.significantDigits = 2;
    EXPECT_TRUE(saveEnabled());
    const QString path = dir.filePath("mine.txt");
    dialogs.saveAnswers.push_back(path);
    EXPECT_TRUE(w->_FileSaveModel_Action());
    // The name proposed in the dialog for a window that has not yet been given a file.
    EXPECT_EQ(dialogs.calls.back().text, QStringLiteral("myGravityData.txt"));
    const QByteArray bytes = readBytes(path);
    // The second station was not edited, so its observed value is written as the missing value
    // -9999. The errors of 0 are there because the error preference is on.
    EXPECT_TRUE(bytes.startsWith("NumberMeasurements,11\nGravity,0,0,123.456,0\nGravity,10,0,-9999,0\n"))
        << bytes.toStdString();
    EXPECT_EQ(w->titleText(), QStringLiteral("mine.txt"));
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(w->isWindowModified());
    // A cancelled save dialog writes nothing and reports the command unhandled.
    dialogs.saveAnswers.push_back(QString());
    EXPECT_FALSE(w->_FileSaveModel_Action());
}

TEST_F(GravityFileWindow, AFailedSaveNamesTheFileAndTheReasonAndKeepsTheUnsavedState)
{
    openData();
    editCell(0, 3, "1");
    // The folder in this path does not exist, so the file cannot be created.
    const QString path = dir.filePath("no such folder/data.txt");
    EXPECT_FALSE(w->SaveData(path));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Trouble saving this file"));
    EXPECT_TRUE(dialogs.messages().first().contains(path));
    // The title, the modified state and the Save command must not change until the file is
    // written, or the user could close the window believing the data was saved.
    EXPECT_EQ(w->titleText(), QStringLiteral("Gravity Data"));
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(saveEnabled());
}

} // namespace
