// The magnetic data file: its records, reading it into the window and saving the stations.
#include "data/MagWindowFixture.h"

#include "data/StationDataFiles.h"

#include "model/NumberText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// VELTRANO_TEST_DATA is joined to "/" by the preprocessor as neighbouring literals, so it has to
// be defined as a quoted string, without a slash at its end.
QString fixture(const char* name)
{
    return QStringLiteral(VELTRANO_TEST_DATA "/") + QString::fromLatin1(name);
}

// The lines read as the window reads a file's, in one batch.
StationFileContents<MagMeasurement> readMagData(const std::vector<std::string>& lines)
{
    MagDataReader reader;
    // The reader is given views, not copies: the text stays in the caller's strings, which outlive
    // finish() below. The vector of views itself lasts only until the end of this statement.
    reader.take(std::vector<std::string_view>(lines.begin(), lines.end()));
    return reader.finish();
}

// A read's messages as text.
std::vector<std::string> messagesOf(const StationFileContents<MagMeasurement>& read)
{
    std::vector<std::string> texts;
    for (const QString& message : read.messages)
        texts.push_back(message.toStdString());
    return texts;
}

// The order here is x, y, z, which is horizontal, total, vertical, while a record lists total,
// horizontal, vertical. A record with 10,20,30 therefore reads "20 10 30". A reference that holds
// no vector gives "none", so it can't be taken for a vector of zeros or of missing values.
std::string vectorText(const Vector3dRef& v)
{
    return v ? Str(v->x) + " " + Str(v->y) + " " + Str(v->z) : std::string("none");
}

class MagFile : public MagWindowFixture {
protected:
    void SetUp() override
    {
        MagWindowFixture::SetUp();
        openMag();
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
        // that was not made.
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The file is opened without text mode, so line ends are compared as the bytes on disk. A file
    // that can't be opened gives a text of its own, which tells a save that made no file from one
    // that wrote an empty file.
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    QTemporaryDir dir;
};

} // namespace

// The fields are x, z, then total, horizontal and vertical, then the three errors in that same
// order. The errors count when there are exactly three of them: with one, two or four extra fields
// all three stay -9999, and the record is kept without a message. Even text in two extra fields,
// "x,y", does no harm, as those fields are not used.
TEST(MagDataRecords, StationRecordsGiveTheComponentsTotalHorizontalVertical)
{
    struct Case {
        const char* line;
        const char* observed; // x y z
        const char* error;
    };
    for (const Case& c : {
             Case{"Magnetic,1,2,10,20,30", "20 10 30", "-9999 -9999 -9999"},
             Case{"Magnetic,1,2,10,20,30,4", "20 10 30", "-9999 -9999 -9999"},
             Case{"Magnetic,1,2,10,20,30,4,5", "20 10 30", "-9999 -9999 -9999"},
             Case{"Magnetic,1,2,10,20,30,4,5,6", "20 10 30", "5 4 6"},
             Case{"Magnetic,1,2,10,20,30,4,5,6,7", "20 10 30", "-9999 -9999 -9999"},
             Case{"mAgNeTiC,1,2,0,,", "0 0 0", "-9999 -9999 -9999"},
             Case{"Magnetic,1,2,10,20,30,x,y", "20 10 30", "-9999 -9999 -9999"},
         }) {
        const StationFileContents<MagMeasurement> read = readMagData({"NumberMeasurements,1", c.line});
        // Stations are numbered from 1, and the check is fatal because the next line takes station
        // 1.
        ASSERT_EQ(read.stations.ubound(), 1) << c.line;
        const MagMeasurement& s = read.stations(1);
        EXPECT_EQ(s.x, 1) << c.line;
        EXPECT_EQ(s.z, 2) << c.line;
        EXPECT_EQ(vectorText(s.ObsAnomaly), c.observed) << c.line;
        EXPECT_EQ(vectorText(s.ObsError), c.error) << c.line;
        EXPECT_TRUE(read.messages.empty()) << c.line;
    }
    // Each line's own fields: after a line with errors, one without has none.
    const StationFileContents<MagMeasurement> read = readMagData({"NumberMeasurements,2", "Magnetic,1,2,10,20,30,4,5,6", "Magnetic,3,4,10,20,30"});
    ASSERT_EQ(read.stations.ubound(), 2);
    EXPECT_EQ(vectorText(read.stations(1).ObsError), "5 4 6");
    EXPECT_EQ(vectorText(read.stations(2).ObsError), "-9999 -9999 -9999");
}

// A field that is not a finite number in the reading rules skips its record, counted in one
// message; an empty field reads 0.
TEST(MagDataRecords, RecordsWithAValueThatIsNotANumberAreSkippedAndCounted)
{
    // The five bad records are text, a number too large for a double, a nan, an infinity and a
    // hexadecimal number in an error field. The last record is good. The stated count of 1 is
    // compared with the stations kept, not with the six lines, so no message about the count joins
    // the one below.
    const StationFileContents<MagMeasurement> read = readMagData({"NumberMeasurements,1", "Magnetic,1,2,abc,0,0", "Magnetic,1,2,3,4,1e999",
        "Magnetic,nan,2,3,4,5", "Magnetic,1,inf,3,4,5", "Magnetic,1,2,3,4,5,6,7,0x1p3", "Magnetic,1,2,3,4,5"});
    ASSERT_EQ(read.stations.ubound(), 1);
    EXPECT_EQ(read.stations(1).ObsAnomaly->z, 5);
    EXPECT_EQ(messagesOf(read),
        std::vector<std::string>({"5 magnetic measurement lines held a value that is not a number and were ignored"}));
    EXPECT_EQ(read.skipped, 5);
}

// A kind of problem gives one message however many lines have it, with its own wording for a
// single line. The message about the count comes last, and it too is measured against the stations
// kept: "ShortLines" states 2, loses two lines and keeps 1, so both messages appear, while
// "OneShortLine" states 1 and keeps 1.
TEST(MagDataRecords, ProblemsAreSaidOnceEachWithTheirCount)
{
    const std::string shortLine = "A magnetic measurement line was too short and was ignored";
    const std::string differed = "Number of points in file differed from count value.  Was file edited?";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int32_t stations;
        std::vector<std::string> messages;
    };
    for (const Case& c : {
             // No count line at all is treated like a wrong one. In the cases below a count of 0
             // gets a message of its own as well, and a count of two thousand million must do no
             // more than differ, so storage can't be sized from it. Gravity, body and empty lines
             // are passed over silently.
             Case{"NoCount", {"Magnetic,0,0,1,2,3", "Magnetic,1,0,1,2,3", "Magnetic,2,0,1,2,3"}, 3, {differed}},
             Case{"CountZero", {"NumberMeasurements,0", "Magnetic,0,0,1,2,3", "Magnetic,1,0,1,2,3"}, 2,
                 {"The count of measurements in this file, 0, is not a positive whole number", differed}},
             Case{"ShortLines", {"NumberMeasurements,2", "Magnetic,0,0,1,2", "Magnetic,1,0,1,2,3", "Magnetic"}, 1,
                 {"2 magnetic measurement lines were too short and were ignored", differed}},
             Case{"OneShortLine", {"NumberMeasurements,1", "Magnetic,0,0,1,2", "Magnetic,1,0,1,2,3"}, 1, {shortLine}},
             Case{"LaterCountWins", {"NumberMeasurements,5", "Magnetic,0,0,1,2,3", "numbermeasurements,1"}, 1, {}},
             // A count line followed by gravity stations and none of these counts those.
             Case{"GravityCountIsTheirs", {"NumberMeasurements,1", "Magnetic,0,0,1,2,3", "NumberMeasurements,2",
                                             "Gravity,1,2,3", "Gravity,2,2,3"}, 1, {}},
             Case{"HugeCount", {"NumberMeasurements,2000000000", "Magnetic,0,0,1,2,3"}, 1, {differed}},
             Case{"OtherRecords", {"Gravity,1,2,3,4", "Body,B,0,0,0,0,0,0", "", "NumberMeasurements,1",
                                      "Magnetic,0,0,1,2,3"}, 1, {}},
         }) {
        const StationFileContents<MagMeasurement> read = readMagData(c.lines);
        EXPECT_EQ(read.stations.ubound(), c.stations) << c.name;
        EXPECT_EQ(messagesOf(read), c.messages) << c.name;
    }
}

TEST(MagDataRecords, AStationsObservedVectorAndErrorsAreApart)
{
    // Whether read or new, a station's observed vector and its errors are two objects
    // to whoever writes one of them, and each keeps its values when the station goes.
    const StationFileContents<MagMeasurement> read = readMagData({"NumberMeasurements,1", "Magnetic,1,2,10,20,30,4,5,6"});
    ASSERT_EQ(read.stations.ubound(), 1);
    for (MagMeasurement s : {read.stations(1), newMagStation(nullptr)}) {
        // The text is taken before the observed vector is written. Taken afterwards, it would show
        // the new values if the two were one object, and the comparison would pass wrongly.
        const std::string error = vectorText(s.ObsError);
        s.ObsAnomaly->load(7, 8, 9);
        EXPECT_EQ(vectorText(s.ObsError), error);
        s.ObsError->load(1, 2, 3);
        EXPECT_EQ(vectorText(s.ObsAnomaly), "7 8 9");
        EXPECT_NE(s.ObsAnomaly, s.ObsError);
        const Vector3dRef kept = s.ObsError;
        // Assigning an empty station lets go of both its vectors; the reference kept above must
        // still hold 1 2 3.
        s = MagMeasurement();
        EXPECT_EQ(vectorText(kept), "1 2 3");
    }
}

TEST(MagDataRecords, WrittenStationsReadBackTheSame)
{
    OneBased<MagMeasurement> stations;
    // These positions try the number text at its hard places: 0.1 has no exact binary form, -9999
    // is the missing-value mark, and the last pair needs exponents. The comparisons below are
    // exact, so a digit lost in writing fails the test.
    for (const auto& [x, z] : {std::pair{0.1, 12.5}, {-9999.0, -9999.0}, {1e-300, -7e22}}) {
        // A new station is made in each pass because load() writes through the station's own
        // vectors. With one station reused, the entries in the list could end up sharing them.
        MagMeasurement s = newMagStation(nullptr);
        s.x = x;
        s.z = z;
        s.ObsAnomaly->load(1.0 / 3, -9999, 48000.25);
        s.ObsError->load(0, 0.125, -9999);
        stations.append(s);
    }
    for (bool withErrors : {false, true}) {
        const std::string text = magDataText(stations, withErrors);
        std::vector<std::string> lines;
        // The loop cuts at each line feed and drops whatever follows the last one. Four lines, the
        // count and three stations, therefore also show that the text ends in a line feed: without
        // it the last station would be lost and there would be three.
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        ASSERT_EQ(lines.size(), 4u);
        // Looking for position 0 tests the start of the line, as the error fields follow when they
        // are written. The total, -9999, comes before the horizontal 0.3333333333333333, the
        // reverse of their order in load().
        EXPECT_EQ(lines[1].find("Magnetic,0.1,12.5,-9999,0.3333333333333333,48000.25"), 0u) << lines[1];
        const StationFileContents<MagMeasurement> read = readMagData(lines);
        EXPECT_TRUE(read.messages.empty());
        ASSERT_EQ(read.stations.ubound(), 3);
        for (int32_t k = 1; k <= 3; ++k) {
            EXPECT_EQ(read.stations(k).x, stations(k).x);
            EXPECT_EQ(read.stations(k).z, stations(k).z);
            EXPECT_EQ(vectorText(read.stations(k).ObsAnomaly), vectorText(stations(k).ObsAnomaly));
            // Without errors in the text the stations read back have the mark in all three, even
            // though the ones written held 0, 0.125 and -9999.
            EXPECT_EQ(vectorText(read.stations(k).ObsError),
                withErrors ? vectorText(stations(k).ObsError) : "-9999 -9999 -9999");
        }
    }
}

// A station that holds no vector writes the missing-value mark in its three fields.
TEST(MagDataRecords, AStationWithoutVectorsWritesTheMark)
{
    OneBased<MagMeasurement> stations;
    // z is left alone and is written as 0: an unset position is not a missing one, unlike the
    // vectors.
    MagMeasurement s;
    s.x = 5;
    stations.append(s);
    EXPECT_EQ(magDataText(stations, true), "NumberMeasurements,1\nMagnetic,5,0,-9999,-9999,-9999,-9999,-9999,-9999\n");
}

TEST_F(MagFile, AFileReplacesTheStationsInFileOrder)
{
    // With a section linked, the read must leave the model's edges at 0 and 100 and pass the new
    // stations on to the section, both checked further down.
    linkSection();
    w->stations().setDCOffset(2);
    // Sorted by X, descending, before the read.
    clickHeading(1);
    clickHeading(1);
    w->OpenData(fixture("magnetic_stations_beside_a_model.txt"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("\n").toStdString();
    EXPECT_EQ(w->stations().ubound(), 4);
    EXPECT_EQ(w->numMeasurements, 4);
    EXPECT_EQ(w->EditNumMeasurements()->text(), QStringLiteral("4"));
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(1), QStringList({f(0), f(25), f(50), ""}));
    // The Z column shows elevation, positive upwards, and the station stores depth: the second row
    // shows 2 where its z below is -2.
    EXPECT_EQ(column(2), QStringList({f(0), f(2), f(0), ""}));
    EXPECT_EQ(column(3), QStringList({"", f(48.5), f(12), f(7)}));
    // The calculated cell is the station's own value plus the offset of 2, which the read keeps.
    // The loop stops at 3 because the fourth station has no position.
    for (int32_t k = 1; k <= 3; ++k)
        EXPECT_EQ(cell(k - 1, 4), f(w->stations()(k).totalCalcAnomaly->y + 2)) << k;
    EXPECT_EQ(cell(3, 4), QString()) << "no position, no calculated value";
    const MagMeasurement& second = w->stations()(2);
    EXPECT_EQ(second.z, -2);
    EXPECT_EQ(vectorText(second.ObsAnomaly), "-3.25 48.5 7");
    EXPECT_EQ(vectorText(w->stations()(3).ObsError), "2 1 3");
    // The stations come from the reader, so the window's list has to become their owner. The cast
    // is to the base class that the owner pointer has.
    EXPECT_EQ(w->stations()(4).owner, static_cast<StationOwner*>(&w->stations()));
    EXPECT_EQ(w->stations().DCOffset(), 2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("magnetic_stations_beside_a_model.txt[*]"));
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(m->document().edges().leftEdge, 0);
    EXPECT_EQ(m->document().edges().rightEdge, 100);
    EXPECT_TRUE(rms().startsWith("RMS Misfit = ")) << rms().toStdString();
    // The log holds the new title, so the window must be renamed before it hands its observations
    // to the section; the model data follow.
    EXPECT_EQ(callLog(), QStringList({"section.loadObservations magnetic " + w->windowTitle(), "section.loadModelData"}));

    // Errors read while the column was off show once it is on.
    settings.useErrorBars = true;
    w->changeErrorsView();
    // Column 4 is now the error column and no longer the calculated one. Row 2 is station 3, whose
    // errors are "2 1 3", and the total field shown takes the middle one, 1.
    EXPECT_EQ(cell(2, 4), f(1));
}

TEST_F(MagFile, ProblemsAreSaidAndTheStationsReadAreKept)
{
    w->OpenData(fixture("magnetic_line_too_short_crlf.txt"));
    EXPECT_EQ(dialogs.messages(),
        QStringList({readProblems(fixture("magnetic_line_too_short_crlf.txt"),
            {"A magnetic measurement line was too short and was ignored"})}));
    // A file with some good records still replaces the window's stations, here eleven by two; the
    // message is a report, not a refusal.
    EXPECT_EQ(w->stations().ubound(), 2);
    EXPECT_EQ(column(1), QStringList({f(0), f(20)}));
    EXPECT_EQ(w->stations()(2).ObsAnomaly->z, 8) << "the last line ends in CR alone";
}

// A file whose every station record is skipped changes nothing and says so.
TEST_F(MagFile, AFileWithoutAGoodStationRecordChangesNothing)
{
    // The edit gives the window something to lose: a value of 5 and an unsaved state, which must
    // both survive the read.
    editCell(0, 3, "5");
    w->OpenData(fixture("magnetic_values_that_are_no_number.txt"));
    EXPECT_EQ(dialogs.messages(),
        QStringList({noneRead(fixture("magnetic_values_that_are_no_number.txt"),
            {"3 magnetic measurement lines held a value that is not a number and were ignored",
                "Number of points in file differed from count value.  Was file edited?"})}));
    EXPECT_EQ(list().ListCount(), 11);
    EXPECT_EQ(w->stations()(1).ObsAnomaly->y, 5);
    EXPECT_TRUE(w->isWindowModified());
}

TEST_F(MagFile, AFileThatCannotBeReadChangesNothing)
{
    editCell(0, 3, "5");
    w->OpenData(path("missing.txt"));
    EXPECT_EQ(dialogs.messages(), QStringList({cannotRead(path("missing.txt"), "No such file")}));
    EXPECT_EQ(list().ListCount(), 11);
    EXPECT_EQ(w->stations()(1).ObsAnomaly->y, 5);
    EXPECT_TRUE(w->isWindowModified());
    // The "[*]" is Qt's placeholder for the modified mark and stays in the text that windowTitle()
    // returns. The title keeps its first name because no file was taken in.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Magnetic Data[*]"));
}

TEST_F(MagFile, SavingWritesTheStationsAndMarksTheWindowSaved)
{
    editCell(0, 3, "5");
    choose(MagComponent::Vertical);
    // The column edited follows the component chosen, so this goes to the vertical field of
    // station 2, while the 5 above went to the total of station 1. Shortening the list to two then
    // keeps just these.
    editCell(1, 3, "-2.5");
    typeCount("2");
    ASSERT_TRUE(w->SaveData(path("stations.txt")));
    EXPECT_EQ(contents(path("stations.txt")),
        QByteArray("NumberMeasurements,2\nMagnetic,0,0,5,-9999,-9999\nMagnetic,10,0,-9999,-9999,-2.5\n"));
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("stations.txt[*]"));

    settings.useErrorBars = true;
    w->changeErrorsView();
    // Vertical is still chosen, so 0.5 becomes the last of the three error fields. With the error
    // column on, a record grows from six fields to nine.
    editCell(0, 4, "0.5");
    ASSERT_TRUE(w->SaveData(path("stations.txt")));
    EXPECT_EQ(contents(path("stations.txt")).split('\n').at(1), QByteArray("Magnetic,0,0,5,-9999,-9999,-9999,-9999,0.5"));

    // Read back into the window: the same stations.
    w->OpenData(path("stations.txt"));
    EXPECT_EQ(vectorText(w->stations()(1).ObsError), "-9999 -9999 0.5");
    EXPECT_EQ(vectorText(w->stations()(2).ObsAnomaly), "-9999 -9999 -2.5");
}

TEST_F(MagFile, AFailedSaveSaysWhyAndKeepsTheUnsavedState)
{
    editCell(0, 3, "5");
    // Saving does not create folders, so a path through one that is not there makes the save fail.
    const QString target = path("no folder/stations.txt");
    EXPECT_FALSE(w->SaveData(target));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(target)) << dialogs.messages().at(0).toStdString();
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Magnetic Data[*]"));
}
