// What the model file reader makes of files that are not as the writer writes them.
#include "modelwindow/DocumentFixture.h"

#include "platform/EditableList.h"

#include "model/NumberText.h"

#include <limits>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Feeds malformed or unusual model text through the window's own open path and compares what the
// document ends up holding with what the user is told. The tests open raw bytes or a stored test
// file, flatten the resulting bodies to strings with summary(), and match the recorded dialog
// messages against the text that problems() builds. Some save the model and open it again to show
// that what was kept is stable. One window and one dialog recorder serve a whole test, so tests
// clear dialogs.calls before a further read whose messages they compare.
class ModelFileToleranceTest : public DocumentFixture {
protected:
    // Each body as "label:x,z x,z ...", and its colour when it has one.
    QStringList summary() const
    {
        QStringList out;
        // The document's lists count from 1 and ubound() is the last valid index, so the loops run
        // up to and including it.
        for (int32_t i = 1; i <= m->document().bodies().ubound(); ++i) {
            const PolygonThing& p = *m->document().bodies()[i]->myShape;
            QString text = QString::fromStdString(p.label) + ":";
            for (int32_t k = 1; k <= p.x_raw.ubound(); ++k)
                text += QStringLiteral(" %1,%2").arg(QString::fromStdString(Str(p.x_raw(k))),
                    QString::fromStdString(Str(p.y_raw(k))));
            // The default colour stands for "no colour line was applied". A colour line that gave
            // exactly that value would look the same here, so the cases use other colours.
            if (!(p.myColor == Color{}))
                text += QStringLiteral(" #%1/%2/%3").arg(p.myColor.red).arg(p.myColor.green).arg(p.myColor.blue);
            out << text;
        }
        return out;
    }
};

// The message a read gives: the file named, then one line per kind of problem.
QString problems(const QString& path, const QStringList& lines)
{
    // The kinds of problem share a single message, one line each, so a test can compare the whole
    // list of messages and also catch an extra dialog.
    return "Not everything in this file could be read as written: \"" + path + "\"\n" + lines.join('\n');
}

} // namespace

// Runs a table of files through the same window one after another, so a case would also fail if
// bodies of the file before it were left behind.
TEST_F(ModelFileToleranceTest, ReadsWhatItCanAndSaysWhatItSkipped)
{
    struct Case {
        const char* what;
        QByteArray file;
        QStringList bodies;
        QStringList problems; // the lines of the one message, none when there is none
    };
    const Case cases[] = {
        {"keys in any case", "leftedge,-5\nBODY,a,1,2,3\nx,1,z,-1\nX,2,Z,-2\nx,3,z,-3\ncolor,1,2,3\n",
            {"a: 1,-1 2,-2 3,-3 #1/2/3"}, {}},
        {"a short body line is skipped with its vertices and its colour",
            "Body,a,1,1,1\nX,1,Z,-1\nColor,9,9,9\nBody,b,1,1\nX,5,Z,-5\nColor,7,7,7\n", {"a: 1,-1 #9/9/9"},
            {"1 body was skipped: its body line has fewer than 5 fields (line 4)"}},
        {"a count larger than the vertex lines keeps those and the colour that follows them",
            "Body,a,1,1,3\nX,1,Z,-1\nX,2,Z,-2\nColor,4,5,6,7\nBody,b,1,1,2\nX,9,Z,-9\nMagIntensity,1,2,3\n"
            "Gravity,10,0,1.5\n",
            {"a: 1,-1 2,-2 #4/5/6", "b: 9,-9"},
            {"2 bodies have fewer vertex lines than their body lines say and keep those read (the first at line 1)"}},
        {"a line that holds no vertex ends the run and is read for itself",
            "Body,a,1,1,3\nX,1,Z,-1\nBody,b,1,1,1\nX,9,Z,-9\n", {"a: 1,-1", "b: 9,-9"},
            {"1 body has fewer vertex lines than its body line says and keeps those read (line 1)"}},
        {"a count smaller than the vertex lines leaves the rest unread",
            "Body,a,1,1,1\nX,1,Z,-1\nX,2,Z,-2\nColor,1,1,1\n", {"a: 1,-1 #1/1/1"}, {}},
        {"the file ends inside the vertex run", "Body,a,1,1,3\nX,1,Z,-1\nX,2,Z,-2", {"a: 1,-1 2,-2"},
            {"1 body has fewer vertex lines than its body line says and keeps those read (line 1)"}},
        {"the file ends before the first vertex: the body is dropped", "Body,a,1,1,1\nX,1,Z,-1\nBody,b,1,1,3",
            {"a: 1,-1"}, {"1 body was skipped: the file has no vertex line after its body line (line 3)"}},
        {"a huge count ends at the end of the file", "Body,a,1,1,2000000000\nX,1,Z,-1\n", {"a: 1,-1"},
            {"1 body has fewer vertex lines than its body line says and keeps those read (line 1)"}},
        {"a count of 0, a negative count, a fraction and no number are said as such",
            "Body,a,1,1,0\nBody,b,1,1,-5\nBody,c,1,1,2.5\nBody,d,1,1,many\nX,1,Z,1\nColor,1,2,3\n", {},
            {"4 bodies were skipped: their numbers of vertices (the first \"0\") are not positive whole numbers "
             "(the first at line 1)"}},
        {"one body line declaring -5 vertices", "Body,a,1,1,-5,0,0,0\nX,1,Z,1\n", {},
            {"1 body was skipped: its number of vertices, \"-5\", is not a positive whole number (line 1)"}},
        {"a colour before the first body changes nothing", "Color,1,2,3\nBody,a,1,1,1\nX,1,Z,-1\n", {"a: 1,-1"}, {}},
        {"colours are clamped and cut to integers", "Body,a,1,1,1\nX,1,Z,-1\nColor,300,-5,12.7\n",
            {"a: 1,-1 #255/0/12"}, {}},
        {"empty lines, unknown keys and blanks before a key are skipped",
            "\nComment,x\n Body,z,1,1,1\nBody,a,1,1,1\nX,1,Z,-1\n\n", {"a: 1,-1"}, {}},
        {"missing fields read 0", "Body,a,1,1,2\nX\nX,,Z\n", {"a: 0,0 0,0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.calls.clear();
        // A file with skipped parts still counts as opened. The faults show only in the message,
        // not in the result of the call.
        ASSERT_TRUE(open(c.file));
        EXPECT_EQ(summary(), c.bodies);
        // Where no problem is expected the list of messages itself must be empty, not hold a
        // message without lines.
        EXPECT_EQ(dialogs.messages(),
            c.problems.isEmpty() ? QStringList() : QStringList({problems(dir.filePath("model.txt"), c.problems)}));
        // The last added body is the number of bodies kept, so skipped ones do not count and a
        // file that yields none gives 0.
        EXPECT_EQ(m->document().lastAddedBody(), c.bodies.size());
    }
}

// A value that is not one whole finite number is never read as 0 (nor as the number it starts
// with): the line of a single value is skipped and its value stays; a body with such a value in
// its body line or in a vertex line is skipped with its colour; a colour line with one is skipped.
// All of it is counted in one message, and a save writes back nothing that was not read.
TEST_F(ModelFileToleranceTest, ValuesThatAreNotNumbersAreSkippedNeverReadAsZero)
{
    // The length is given because a zero byte would otherwise end the C string and leave the array
    // empty.
    const QByteArray nul("\0", 1);
    const QByteArray file = "LeftEdge,-50\nLeftEdge,nan\nRightEdge,inf\nBottom,1e309\nProfileAzimuth,0x10\n"
                            "MagIntensity,50000\nMagInclination,60\nMagDeclination,-inf\n"
                            "Body,good,0.5,0,2,0,0,0\nX,1,Z,-1\nX,2,Z,-2\nColor,1,2,3\n"
                            "Body,nan density,nan,0,2,0,0,0\nX,3,Z,-3\nX,4,Z,-4\nColor,4,5,6\n"
                            "Body,cut vertex,1,0,2,0,0,0\nX,6"
        + nul + "50,Z,-5\nX,7,Z,-7\nColor,7,8,9\n"
                "Body,hex z,1,0,1,0,0,0\nX,8,Z,0x1p3\n"
                "Body,grey,1,0,1,0,0,1e999\nX,9,Z,-9\n"
                "Body,kept,1,0,1,0,0,0\nX,10,Z,-10\nColor,1,two,3\n";
    // These values differ from the 50000 and 60 in the file, so the checks below can tell a field
    // that was left alone from one that was read.
    setField(m->document(), &AmbientField::MagIntensity, 40000);
    setField(m->document(), &AmbientField::MagInclination, 0.5);
    setField(m->document(), &AmbientField::MagDeclination, 0.25);
    setField(m->document(), &AmbientField::useMagDecInc, true);
    setField(m->document(), &AmbientField::ProfileAzimuth, 0);
    ASSERT_TRUE(open(file));
    EXPECT_EQ(summary(), QStringList({"good: 1,-1 2,-2 #1/2/3", "kept: 10,-10"}));
    EXPECT_EQ(m->document().edges().leftEdge, -50) << "the line before the one that is no number";
    EXPECT_EQ(m->document().edges().rightEdge, 100) << "as every read starts";
    EXPECT_EQ(m->document().edges().bottom, 100);
    EXPECT_EQ(m->document().field().ProfileAzimuth, 0);
    // The -inf drops the declination line, and without it the intensity line is not applied
    // either, although 50000 is a valid number. The field is taken as a whole or not at all.
    EXPECT_EQ(m->document().field().MagIntensity, 40000) << "two field lines are not a field";
    EXPECT_EQ(m->document().field().MagDeclination, 0.25);
    // A faulty body counts once, at its body line, even when the bad value is in a vertex line.
    // "kept" loses only its colour line, which has its own count, so it stays in the model without
    // a colour.
    EXPECT_EQ(dialogs.messages(),
        QStringList({problems(dir.filePath("model.txt"),
            {"4 bodies were skipped: a value in the body line or in one of the vertex lines is not a number "
             "(the first at line 13)",
                "5 lines were skipped: their value is not a number (the first at line 2)",
                "1 colour line was skipped: a value in it is not a number (line 27)"})}));

    dialogs.calls.clear();
    const QString saved = dir.filePath("saved.txt");
    ASSERT_TRUE(m->SaveModel(saved));
    const QByteArray written = readBytes(saved);
    // The two edges whose lines were skipped are written with the values the read started from,
    // 100 and 100, so the saved file holds plain numbers in their place.
    EXPECT_TRUE(written.startsWith("LeftEdge,-50\nRightEdge,100\nBottom,100\nProfileAzimuth,0\n"))
        << written.toStdString();
    EXPECT_FALSE(written.contains("Body,nan density")) << written.toStdString();
    // Reopening without a message shows that the skipped values did not reach the saved file in
    // some other form.
    ASSERT_TRUE(m->OpenModel(saved));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(summary(), QStringList({"good: 1,-1 2,-2 #1/2/3", "kept: 10,-10"}));
}

TEST_F(ModelFileToleranceTest, ABodyLineOfFiveFieldsHasNoRemanence)
{
    // Five fields are the key, the label, the density, the susceptibility and the vertex count.
    // The first body carries 9s in the three fields after them, so a reader that kept values from
    // one body line to the next would give them to the second.
    ASSERT_TRUE(open("Body,a,0.5,-0.25,1,9,9,9\nX,1,Z,-1\nBody,b,0.5,-0.25,1\nX,1,Z,-1\n"));
    ASSERT_EQ(m->document().bodies().ubound(), 2);
    // Shows that remanence is read when present, so that the zeros checked below mean missing
    // fields.
    EXPECT_EQ(m->document().bodies()[1]->remanence, 9);
    const body& b = *m->document().bodies()[2];
    EXPECT_EQ(b.density, 0.5);
    EXPECT_EQ(b.susceptibility, -0.25) << "body values keep their signs";
    EXPECT_EQ(b.remanence, 0);
    EXPECT_EQ(b.remDec, 0);
    EXPECT_EQ(b.remInc, 0);
}

TEST_F(ModelFileToleranceTest, LineEndsAndAByteOrderMarkDoNotMatter)
{
    const QByteArray lf = "LeftEdge,-10\nRightEdge,90\nBottom,50\nBody,a,1,1,2\nX,1,Z,-1\nX,2,Z,-2\nColor,1,2,3\n";
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QByteArray cr = lf;
    cr.replace("\n", "\r");
    // The length is explicit here too. The mark FF FE announces little-endian units, while utf16()
    // gives them in the machine's own order, so mark and text agree on a little-endian machine.
    // Each unit takes two bytes, hence size() * 2 below.
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = QString::fromLatin1(lf);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The same seven lines in each encoding must give the same model. The last entry loses its
    // final line feed, so the colour line has to be read although nothing ends it.
    const std::pair<const char*, QByteArray> files[] = {
        {"LF", lf},
        {"CR LF", crlf},
        {"CR", cr},
        {"UTF-8 mark", "\xEF\xBB\xBF" + crlf},
        {"UTF-16 mark", utf16},
        {"no line end at the end", lf.chopped(1)},
    };
    for (const auto& [what, bytes] : files) {
        ASSERT_TRUE(open(bytes)) << what;
        EXPECT_EQ(m->document().edges().leftEdge, -10) << what;
        EXPECT_EQ(m->document().edges().rightEdge, 90) << what;
        EXPECT_EQ(m->document().edges().bottom, 50) << what;
        EXPECT_EQ(summary(), QStringList({"a: 1,-1 2,-2 #1/2/3"})) << what;
        EXPECT_TRUE(dialogs.messages().isEmpty()) << what;
    }
}

TEST_F(ModelFileToleranceTest, EveryReadStartsFromTheDefaultsOfTheEdges)
{
    // Sets all three edges away from their defaults, so that the next file, which names none of
    // them, shows whether they are reset.
    ASSERT_TRUE(open("LeftEdge,-500\nRightEdge,500\nBottom,300\nBody,a,1,1,1\nX,1,Z,-1\n"));
    // A number that fits neither file: the read must set it from its own bodies, not leave it or
    // add to it.
    m->document().setLastAddedBody(9);
    ASSERT_TRUE(open("Body,b,1,1,1\nX,1,Z,-1\n"));
    EXPECT_EQ(m->document().edges().leftEdge, 0);
    EXPECT_EQ(m->document().edges().rightEdge, 100);
    EXPECT_EQ(m->document().edges().bottom, 100);
    EXPECT_EQ(summary(), QStringList({"b: 1,-1"}));
    EXPECT_EQ(m->document().lastAddedBody(), 1);
    // The list is rebuilt rather than extended. One row remains, numbered from 1 again.
    EXPECT_EQ(m->ListBox1()->ListCount(), 1);
    EXPECT_EQ(m->ListBox1()->Cell(0, 0), "1");
}

// A save cut off after a body line: the body without vertices is dropped, and saving and
// reopening gives back the same bodies with their own colours.
TEST_F(ModelFileToleranceTest, AModelCutOffBeforeAVertexSurvivesASaveAndReopen)
{
    ASSERT_TRUE(m->OpenModel(testData("model_cut_off_before_a_vertex.txt")));
    EXPECT_EQ(dialogs.messages(),
        QStringList({problems(testData("model_cut_off_before_a_vertex.txt"),
            {"1 body was skipped: the file has no vertex line after its body line (line 12)"})}));
    // Kept to compare with the reopened model, so the second read is held to what the first one
    // really gave.
    const QStringList read = summary();
    EXPECT_EQ(read, QStringList({"Block A: 20,-10 40,-10 40,-30 20,-30 #200/60/60"}));
    const QString again = dir.filePath("again.txt");
    ASSERT_TRUE(m->SaveModel(again));
    // In a body line the vertex count comes just before the remanence, so this text would be a
    // count of 0 followed by a remanence of 0.002.
    EXPECT_FALSE(readBytes(again).contains(",0,0.002,")) << "no body is written with a count of 0";
    dialogs.calls.clear();
    ASSERT_TRUE(m->OpenModel(again));
    EXPECT_EQ(summary(), read);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A file of many faulty lines brings one message that counts each kind of fault.
TEST_F(ModelFileToleranceTest, RepeatedFaultsAreCountedNotEachShown)
{
    QByteArray file;
    for (int i = 0; i < 100000; ++i)
        file += "Body,a,1\n";
    file += "Body,b,1,1,2\nY,1,Z,-1\nY,2,Z,-2\nBody,c,1,1,1\nY,3,Z,-3\nBody,d,1,1,1\nX,4,Z,-4\n";
    ASSERT_TRUE(open(file));
    EXPECT_EQ(dialogs.messages(),
        QStringList({problems(dir.filePath("model.txt"),
            {"100000 bodies were skipped: their body lines have fewer than 5 fields (the first at line 1)",
                "2 bodies were skipped: the file has no vertex line after their body lines (the first at line 100001)"})}));
    EXPECT_EQ(m->document().bodies().ubound(), 1);
    dialogs.calls.clear();
    ASSERT_TRUE(open("Body,a,1\n"));
    EXPECT_EQ(dialogs.messages(),
        QStringList({problems(dir.filePath("model.txt"),
            {"1 body was skipped: its body line has fewer than 5 fields (line 1)"})}))
        << "every file starts its own count";
}

// Stored values whose display units overflow a double (angles stored in radians shown in degrees,
// g/cc shown in kg/m^3, cgs in SI) show as the largest number there is, never as "inf", and the
// file keeps them as read.
TEST_F(ModelFileToleranceTest, ValuesBeyondTheRangeOfTheirDisplayUnitShowFinite)
{
    // The fields after the label are density, susceptibility, vertex count, remanence, declination
    // and inclination. 1e308 radians is about 5.7e309 degrees, past the largest double, so both
    // angles overflow as soon as they are shown. The other values overflow only in the units
    // chosen later.
    const QByteArray file = "Body,A,1e306,1e308,1,1e306,1e308,-1e308\nX,0,Z,0\n";
    ASSERT_TRUE(open(file));
    // Reads the row afresh at each call, so the same lambda serves before and after the change of
    // units. Columns 2 to 6 run from density to inclination.
    auto cells = [this] {
        QStringList out;
        for (int c = 2; c <= 6; ++c)
            out << m->ListBox1()->Cell(0, c);
        return out;
    };
    // The expected texts go through the window's own formatting, so the test does not depend on
    // how many digits the lists show.
    const QString largest = m->formattedString(std::numeric_limits<double>::max());
    const QString smallest = m->formattedString(-std::numeric_limits<double>::max());
    EXPECT_EQ(cells(), QStringList({m->formattedString(1e306), m->formattedString(1e308),
                           m->formattedString(1e306), largest, smallest}));
    // In kg/m^3 the density becomes 1e306 * 1000 = 1e309. The susceptibility is divided by about
    // 0.0796 and the remanence multiplied by 1000, so these overflow too, and the five cells show
    // the limits.
    m->changeTokgPerm3();
    m->changeToSI();
    EXPECT_EQ(cells(), QStringList({largest, largest, largest, largest, smallest}));
    // The limit belongs to the display alone. If it were stored, changing the units would destroy
    // the value and the save below would write the wrong number.
    EXPECT_EQ(m->document().bodies()(1)->density, 1e306);
    EXPECT_EQ(m->document().bodies()(1)->remInc, -1e308);
    const QString saved = dir.filePath("saved.txt");
    ASSERT_TRUE(m->SaveModel(saved));
    // The file stays in the stored units whatever the window shows. The number read as 1e306 is
    // written as 1e+306, the same value in another spelling.
    EXPECT_TRUE(readBytes(saved).contains("Body,A,1e+306,1e+308,1,1e+306,1e+308,-1e+308\n"))
        << readBytes(saved).toStdString();
}

// Two neighbouring vertices further apart in depth than the largest double: each edge is
// vertical and its dip cell shows a number, never "nan".
TEST_F(ModelFileToleranceTest, VerticesFurtherApartThanAnyDoubleShowTheirDip)
{
    ASSERT_TRUE(m->OpenModel(testData("vertices_further_apart_than_any_double.txt")));
    const EditableList& vertices = *m->GeometryListBox();
    ASSERT_EQ(vertices.ListCount(), 2);
    // Ties the cell to the body's own dip. The next check pins the number itself, since a cell and
    // a body that shared a wrong value would still agree here.
    EXPECT_EQ(vertices.Cell(0, 2), m->formattedString(m->document().bodies()(1)->dip(1)));
    EXPECT_EQ(vertices.Cell(0, 2), m->formattedString(89.99999998824846));
    // With two vertices the second row is the closing edge back to the first vertex. It runs the
    // opposite way, so its dip has the opposite sign.
    EXPECT_EQ(vertices.Cell(1, 2), m->formattedString(-89.99999998824846));
}
