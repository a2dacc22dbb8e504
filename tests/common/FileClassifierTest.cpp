/*
 * Checks how text files are sorted into kinds by the keys that start their lines, and which
 * patterns the file dialogs offer. A kind is a bit, and a file holding several kinds gives their
 * sum; 0 means that nothing was recognised and -2 that the file could not be read. The tests write
 * small and very long files into a temporary folder and classify them as a whole, with a callback
 * that may end the reading early, or by their head alone. Single station lines are tested without
 * a file.
 */
#include "common/DialogFilters.h"

#include "common/FileClassifier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace veltrano;

namespace {

struct Case {
    const char* what;
    const char* content;
    // A sum of bits: 1 layered model, 2 travel times, 4 model, 8 gravity, 16 magnetic. Gravity and
    // magnetic lines together give 8 + 16 = 24.
    int32_t expected;
};


// Field counts include the key, so "Gravity,1,2,3" has the four fields it needs and "Gravity,1,2"
// falls short. Keys match in either case but not after a blank. A model needs its three edge lines
// and something more, such as a body line of at least five fields. Layers and times count only
// with a spread: a spacing other than zero, which may be negative, and at least one geophone, so
// 0.9 is too few.
const Case cases[] = {
    {"empty file", "", 0},
    {"model with one body of 8 fields", "LeftEdge,0\nRightEdge,100\nBottom,100\nBody,1,2,3,4,5,6,7\n", 4},
    {"model without any body", "LeftEdge,0\nRightEdge,100\nBottom,100\n", 0},
    {"model saved without bodies", "LeftEdge,0\nRightEdge,100\nBottom,100\nProfileAzimuth,0\nLatitude,40\n", 4},
    {"a profile azimuth, in lower case, without a bottom", "LeftEdge,0\nRightEdge,100\nprofileazimuth,0\n", 0},
    {"model whose body line has 4 fields", "LeftEdge,0\nRightEdge,100\nBottom,100\nBody,1,2,3\n", 0},
    {"body key in lower case", "leftedge,0\nRIGHTEDGE,1\nbottom,2\nbody,1,2,3,4\n", 4},
    {"body key with a leading blank", "LeftEdge,0\nRightEdge,100\nBottom,100\n Body,1,2,3,4\n", 0},
    {"gravity line of 4 fields", "Gravity,1,2,3\n", 8},
    {"gravity line of 3 fields", "Gravity,1,2\n", 0},
    {"magnetic line of 6 fields", "Magnetic,1,2,3,4,5\n", 16},
    {"magnetic line of 5 fields", "Magnetic,1,2,3,4\n", 0},
    {"model and gravity", "LeftEdge,0\nRightEdge,100\nBottom,100\nBody,1,2,3,4,5,6,7\nGravity,1,2,3\n", 12},
    {"gravity and magnetic", "NumberMeasurements,1\nGravity,1,2,3,4\nMagnetic,1,2,3,4,5,6,7,8\n", 24},
    {"only a count line", "NumberMeasurements,3\n", 0},
    {"a later short line clears nothing", "Gravity,1,2,3\nGravity,1\n", 8},
    {"layered model with a spread", "Layer,1,2,3,4\nGeophoneSpacing,5\nNumberGeophones,24\nShotOffset,0\n", 1},
    {"travel times with a spread, negative spacing",
        "Time,1,2,3\nGeophoneSpacing,-5\nNumberGeophones,24\nShotOffset,0\n", 2},
    {"no geophones", "Layer,1,2,3,4\nTime,1,2,3\nGeophoneSpacing,5\nNumberGeophones,0\nShotOffset,0\n", 0},
    {"geophone count missing", "Layer,1,2,3,4\nGeophoneSpacing,5\nNumberGeophones\nShotOffset,0\n", 0},
    {"fractional geophone count below one", "Layer,1,2,3,4\nGeophoneSpacing,5\nNumberGeophones,0.9\nShotOffset,0\n", 0},
    {"zero spacing", "Layer,1,2,3,4\nGeophoneSpacing,0\nNumberGeophones,3\nShotOffset,0\n", 0},
    {"everything", "LeftEdge\nRightEdge\nBottom\nBody,1,2,3,4\nLayer,1,2,3,4\nTime,1,2,3\nGeophoneSpacing,1\n"
                   "NumberGeophones,2\nShotOffset\nGravity,1,2,3\nMagnetic,1,2,3,4,5\n", 31},
    {"carriage-return line ends", "LeftEdge,0\rRightEdge,1\rBottom,2\rBody,1,2,3,4\rGravity,1,2,3\r", 12},
    {"CR LF line ends", "LeftEdge,0\r\nRightEdge,1\r\nBottom,2\r\nBody,1,2,3,4\r\n", 4},
    {"last line without a line end", "Magnetic,1,2,3,4,5", 16},
};

} // namespace

TEST(FileType, ClassifiesByTheFirstFieldOfEachLine)
{
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QString path = dir.filePath("case.txt");
        QFile f(path);
        // Every case reuses the same path, so Truncate is needed to keep the tail of a longer
        // earlier case out of a shorter one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        // Closing flushes the buffered text to disk before the classifier opens the file by its
        // path.
        f.close();
        EXPECT_EQ(Utilities::fileType(path), c.expected) << c.what;
    }
}

TEST(FileType, AFileThatCannotBeReadGivesMinusTwo)
{
    QTemporaryDir dir;
    // The code differs from 0, which stands for a file that was read but matched no kind.
    EXPECT_EQ(Utilities::fileType(dir.filePath("missing.txt")), -2);
    EXPECT_EQ(Utilities::fileType(dir.path()), -2) << "a folder is not a text file";
}

// Every line of a file counts, however far into the file it stands: a model after a megabyte of
// other lines, or after one line of more than a megabyte, is a model. The reading stops early
// only where the caller says the kinds found so far are settled (told after each block read);
// a look at the head alone says whether it saw the whole file.
TEST(FileType, ClassifiesByEveryLineOfALongFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.txt");
    const QByteArray model = "LeftEdge,0\nRightEdge,100\nBottom,100\nBody,1,2,3,8,0,0,0\n";
    const QByteArray stations = "NumberMeasurements,1\nGravity,10,0,1.5\nMagnetic,10,0,1,2,3\n";
    const qsizetype megabyte = qsizetype(1) << 20;
    // Repeats a line until the text is longer than a megabyte and a quarter, so that whatever
    // follows it lies well past the first megabyte.
    const auto lines = [megabyte](const QByteArray& line) {
        QByteArray text;
        while (text.size() <= megabyte + megabyte / 4)
            text += line;
        return text;
    };
    struct Long {
        const char* what;
        QByteArray content;
        int32_t expected;
    };
    // The filler lines carry no kind except in the last case, where they are gravity stations: 8
    // from them and 4 from the model make 12. In the first case the model and both station kinds
    // make 4 + 8 + 16 = 28. The case that parts the edges from the bodies shows that edges seen
    // early are remembered until a body turns up.
    const Long files[] = {
        {"a model, then stations past a megabyte", model + lines("X,1,Z,-1\n") + stations, 28},
        {"blank lines, then a model", lines("\n") + model, 4},
        {"comment lines, then a model", lines("# a comment\n") + model, 4},
        {"one long line, then a model", QByteArray(megabyte + megabyte / 3, 'x') + '\n' + model, 4},
        {"the edges, then the bodies past a megabyte",
            model.left(model.indexOf("Body")) + lines("# a comment\n") + "Body,1,2,3,8,0,0,0\n", 4},
        {"stations, then a model", lines("Gravity,1,0,2.5\n") + model, 12},
    };
    for (const Long& c : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(Utilities::fileType(path), c.expected) << c.what;
        // Never settled: the same kinds.
        EXPECT_EQ(Utilities::fileType(path, [](int32_t) { return false; }), c.expected) << c.what;
    }

    // Settled once a model is found: the stations past the first block are not looked for.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The loop left its last case in the file, so the first one, with the model at its head and
    // the stations far behind, is written again.
    f.write(files[0].content);
    f.close();
    std::vector<int32_t> told;
    // The callback receives the kinds found so far, and returning true ends the reading. The
    // result then lacks the 24 of the stations.
    EXPECT_EQ(Utilities::fileType(path, [&told](int32_t found) {
        told.push_back(found);
        return (found & 4) == 4;
    }), 4);
    // One call, with 4, shows that the model was found in the first block and that no second block
    // was read.
    EXPECT_EQ(told, std::vector<int32_t>{4});

    // The first look takes the lines that end within the head alone, and tells whether they were
    // all of the file's.
    bool whole = true;
    // The flag starts as true, so the false checked next must have been set by this call. The
    // stations lie beyond the head, which leaves the 4 alone.
    EXPECT_EQ(Utilities::fileTypeOfHead(path, Utilities::fileTypeFirstLook, whole), 4);
    EXPECT_FALSE(whole);
    // A head exactly as long as the file counts as the whole of it, so the stations are found as
    // well.
    EXPECT_EQ(Utilities::fileTypeOfHead(path, files[0].content.size(), whole), 28) << "a head of the whole file";
    EXPECT_TRUE(whole);
    EXPECT_EQ(Utilities::fileTypeOfHead(dir.filePath("missing.txt"), Utilities::fileTypeFirstLook, whole), -2);
}

// The stations a line holds, as the classifier counts them and the readers of a file's rest
// find them.
TEST(FileType, TellsTheStationsOfALine)
{
    // Empty fields count, so "GRAVITY,,,,," is long enough. The key must fill the first field
    // exactly: a leading blank or an extra letter gives 0.
    const std::pair<const char*, int32_t> lines[] = {{"Gravity,1,2,3", 8}, {"gravity,1,2", 0}, {"GRAVITY,,,,,", 8},
        {"Magnetic,1,2,3,4,5", 16}, {"magnetic,1,2,3,4", 0}, {"Gravity", 0}, {"X,1,Z,2", 0},
        {" Gravity,1,2,3", 0}, {"Gravityx,1,2,3", 0}, {"", 0}};
    for (const auto& [line, kind] : lines)
        EXPECT_EQ(Utilities::stationKind(line), kind) << line;
}

TEST(FileTypes, TheDialogFiltersNameBothTypes)
{
    // The shared type objects are set up here and have to exist before the pointers below are
    // used; the release at the end gives them back.
    FileTypes::_Initialize();
    // An ASSERT, because the lines after it dereference the pointer and a null one has to end the
    // test here.
    ASSERT_NE(FileTypes::pTextPlain, nullptr);
    EXPECT_EQ(FileTypes::pTextPlain->name, "text/plain");
    // Only the two ends of this long list are compared, so the patterns between them are not
    // pinned down; the shorter filter below is compared in full.
    EXPECT_TRUE(FileTypes::pTextPlain->filter().startsWith("text/plain (*.asc *.ascii *.bas"));
    EXPECT_TRUE(FileTypes::pTextPlain->filter().endsWith("*.text *.txt)"));
    EXPECT_EQ(FileTypes::pApplicationText->filter(), "application/text (*.txt *.1st *.nfo *.readme *readme *.qif)");
    EXPECT_EQ(FileTypes::pApplicationText->macType, "TEXT");
    EXPECT_EQ(FileTypes::pApplicationText->macCreator, "????");
    FileTypes::release();
}
