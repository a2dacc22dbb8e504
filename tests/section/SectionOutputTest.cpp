// The section window on paper, on the clipboard and in a picture file.
#include "SectionFixture.h"

#include "platform/RecordingGraphics.h"
#include "section/PrintBands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// A section window whose picture cannot be made.
class NoPictureSection : public SectionWindow {
public:
    using SectionWindow::SectionWindow;

protected:
    // A null QImage is what a failed allocation yields, so copy and save take their no-picture
    // path without memory having to run out.
    QImage allocateWindowPicture(int32_t, int32_t) override { return QImage(); }
};

} // namespace

class SectionOutput : public SectionFixture {
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        squareSection();
    }
    // The y of each drawn title, by title.
    static std::map<QString, int> titles(const RecordingGraphics& g)
    {
        // Keyed by title: a title drawn twice keeps the y of its later call, and one that is not
        // drawn has no entry. Callers check the size before at(), which throws for a missing key.
        std::map<QString, int> found;
        for (const GraphicsCall& c : g.calls())
            if (c.op == "DrawString"
                && (c.text == "Magnetic Profile" || c.text == "Gravity Profile" || c.text == "Model Crosssection"))
                found[c.text] = c.y;
        return found;
    }
    // GoogleTest builds a new fixture for each test, so each starts with an empty folder of its
    // own; QTemporaryDir deletes it with its contents at the end.
    QTemporaryDir dir;
};

TEST(PageBands, EachCanvasGetsItsShareOfThePageFromTheTop)
{
    // pageBands gets m, g and s as the heights of the magnetic, gravity and section canvases and H
    // as the page's height in rows. Each expected band ends on the row where the next begins.
    struct Case {
        bool magnetic, gravity;
        double m, g, s;
        int32_t H;
        std::vector<std::pair<int32_t, int32_t>> bands;
    };
    // The edges are running sums of the shown canvases' heights, scaled to the page: 100, 200 and
    // 400 out of 400 on 800 rows give 200, 400 and 800. A hidden pane's height does not count:
    // without the magnetic one the first edge is 900 * 100 / 300 = 300. Three equal heights on 100
    // rows give 33.3 and 66.7, cut to 33 and 66, and the section takes the rest up to 100.
    const Case cases[] = {
        {true, true, 100, 100, 200, 800, {{0, 200}, {200, 400}, {400, 800}}},
        {false, true, 100, 100, 200, 900, {{0, 300}, {300, 900}}},
        {true, false, 100, 100, 300, 800, {{0, 200}, {200, 800}}},
        {false, false, 100, 100, 200, 800, {{0, 800}}},
        // Whole rows by truncation.
        {true, true, 1, 1, 1, 100, {{0, 33}, {33, 66}, {66, 100}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const PageBand& b : pageBands(c.magnetic, c.gravity, c.m, c.g, c.s, c.H))
            got.emplace_back(b.top, b.bottom);
        // Comparing whole vectors also checks the number of bands, so an empty band for a hidden
        // pane would fail here.
        EXPECT_EQ(got, c.bands) << c.magnetic << c.gravity << " H=" << c.H;
    }
}

// A pane whose share of the page is lower than the least grows to it (at most a quarter of the
// page), the section giving up the rows while it keeps the least itself; a pane as high as the
// least or higher keeps its share.
TEST(PageBands, ALowPaneGrowsToTheLeastAtTheSectionsCost)
{
    struct Case {
        bool magnetic, gravity;
        double m, g, s;
        int32_t H, least;
        std::vector<std::pair<int32_t, int32_t>> bands;
    };
    // In the first case each pane's share is 1200 * 100 / 1200 = 100 rows, below 150, so both grow
    // and the section shrinks from 1000 rows to 900. In the second only the magnetic pane grows;
    // gravity keeps its 300 rows and just moves down by 50. On 400 rows the shares are 33, but the
    // quarter-page cap allows 100 instead of 150.
    const Case cases[] = {
        {true, true, 100, 100, 1000, 1200, 150, {{0, 150}, {150, 300}, {300, 1200}}},
        {true, true, 100, 300, 1000, 1400, 150, {{0, 150}, {150, 450}, {450, 1400}}},
        {false, true, 100, 100, 1000, 1100, 150, {{0, 150}, {150, 1100}}},
        {true, false, 100, 100, 1000, 1100, 150, {{0, 150}, {150, 1100}}},
        {true, true, 100, 100, 1000, 400, 150, {{0, 100}, {100, 200}, {200, 400}}}, // a quarter of 400
        {true, true, 100, 100, 200, 800, 150, {{0, 200}, {200, 400}, {400, 800}}},  // high enough
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const PageBand& b : pageBands(c.magnetic, c.gravity, c.m, c.g, c.s, c.H, c.least))
            got.emplace_back(b.top, b.bottom);
        EXPECT_EQ(got, c.bands) << c.magnetic << c.gravity << " H=" << c.H;
    }
}

TEST(PageBands, APrinterWithoutAResolutionPrintsAt72)
{
    // The second value counts only when the first is not positive, and 72 only when neither is.
    // The negative pair shows that the test is for a positive number, not just for nonzero.
    EXPECT_EQ(printResolution(600, 0), 600);
    EXPECT_EQ(printResolution(0, 1200), 1200);
    EXPECT_EQ(printResolution(0, 0), 72);
    EXPECT_EQ(printResolution(-1, -1), 72);
}

TEST_F(SectionOutput, ThePicturesOfTheWindowIsTheContentAnd48RowsFilledWhite)
{
    openSection();
    const QImage picture = s->windowPicture();
    ASSERT_FALSE(picture.isNull());
    // With the 48 extra rows of the test's name, 547 stands for a content height of 499.
    EXPECT_EQ(picture.size(), QSize(508, 547));
    // The strip right of the section canvas and the rows below its picture stay white.
    EXPECT_EQ(picture.pixelColor(507, 10), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(507, 546), QColor(Qt::white));
    // The section's picture is at the top left: its frame is drawn there.
    const QImage section = s->mySectionCanvas().MakePicture();
    // The section's picture must end above the last row, or the white pixel checked at row 546
    // could belong to the section itself.
    EXPECT_LT(section.height(), 547);
    // QImage's comparison also takes the pixel format into account, so both sides are brought to
    // the same one first.
    EXPECT_EQ(picture.copy(0, 0, section.width(), section.height()).convertToFormat(QImage::Format_RGB32),
        section.convertToFormat(QImage::Format_RGB32));
}

TEST_F(SectionOutput, VisiblePanesAreStackedAboveTheSectionWithoutGaps)
{
    openSection();
    openGravity();
    openMagnetic();
    // The panes are laid out for the data windows open at this call, so it has to follow both of
    // them and precede any look at the order.
    s->loadModelData(*m);
    ASSERT_TRUE(s->MagCanvas()->isVisibleTo(s));
    const std::vector<SectionCanvas*> order = s->pictureCanvases();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], s->MagCanvas());
    EXPECT_EQ(order[1], s->myPlotCanvas());
    EXPECT_EQ(order[2], &s->mySectionCanvas());
    const QImage picture = s->windowPicture();
    const QImage mag = s->MagCanvas()->MakePicture();
    const QImage grav = s->myPlotCanvas()->MakePicture();
    // The copy starts exactly at the magnetic picture's height, so a gap or overlap of a single
    // row between the panes would make the comparison fail.
    EXPECT_EQ(picture.copy(0, mag.height(), grav.width(), grav.height()).convertToFormat(QImage::Format_RGB32),
        grav.convertToFormat(QImage::Format_RGB32));
}

TEST_F(SectionOutput, SaveAsWritesAPngFileThroughATemporaryFile)
{
    openSection();
    const QString path = dir.filePath("section.png");
    dialogs.saveAnswers.push_back(path);
    EXPECT_TRUE(s->_FileSaveModel_Action());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    QImage read(path, "PNG");
    EXPECT_EQ(read.size(), QSize(508, 547));
    // The exact listing also proves that the temporary file is gone after a successful save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"section.png"});
}

TEST_F(SectionOutput, ASaveThatCannotBeWrittenSaysWhyAndIsNotReportedAsSaved)
{
    openSection();
    const QString path = dir.filePath("no such folder/section.png");
    dialogs.saveAnswers.push_back(path);
    EXPECT_FALSE(s->_FileSaveModel_Action());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Trouble saving this file")) << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains(path));
    EXPECT_FALSE(QFile::exists(path));

    // Cancelled: nothing said, nothing written.
    EXPECT_FALSE(s->_FileSaveModel_Action());
    // The fake keeps its messages across calls, so the one counted here is still that of the
    // failed write.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(SectionOutput, APictureThatCannotBeMadeIsReportedBySaveAndSilentForCopy)
{
    auto* w = new NoPictureSection(*m);
    // Text put there beforehand shows whether the copy touched the clipboard: setting even a null
    // image would replace it.
    QGuiApplication::clipboard()->setText("kept");
    EXPECT_TRUE(w->_EditCopy_Action());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(w->_FileSaveModel_Action());
    EXPECT_EQ(dialogs.messages(), QStringList{"Problem making a picture of the plot.  Please report this error"});
    // The picture is tried before a file name is asked for, so the user does not choose a name for
    // nothing.
    EXPECT_EQ(dialogs.count("saveFile"), 0);
    delete w;
}

TEST_F(SectionOutput, CopyPutsTheWindowPictureOnTheClipboard)
{
    openSection();
    EXPECT_TRUE(s->_EditCopy_Action());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(508, 547));
}

TEST_F(SectionOutput, TheBandsAreDrawnTopToBottomInProportionToTheCanvases)
{
    openSection();
    openGravity();
    openMagnetic();
    s->loadModelData(*m);
    RecordingGraphics g(600, 2400, 300);
    EXPECT_TRUE(s->printBands(g, 600, 2400, 300));
    const auto t = titles(g);
    ASSERT_EQ(t.size(), 3u);
    // A double total keeps the divisions below from being done in integers. b1 is the page row
    // where the magnetic band ends and b2 the row where the gravity band ends; each title must lie
    // on its own side of them.
    const double total = s->MagCanvas()->height() + s->myPlotCanvas()->height() + s->mySectionCanvas().height();
    const int b1 = static_cast<int>(2400 * s->MagCanvas()->height() / total);
    const int b2 = static_cast<int>(2400 * (s->MagCanvas()->height() + s->myPlotCanvas()->height()) / total);
    EXPECT_LT(t.at("Magnetic Profile"), b1);
    EXPECT_GT(t.at("Gravity Profile"), b1);
    EXPECT_LT(t.at("Gravity Profile"), b2);
    EXPECT_GT(t.at("Model Crosssection"), b2);
    EXPECT_LE(t.at("Model Crosssection"), 2400);
}

TEST_F(SectionOutput, ABandTooShortForItsPlotStopsThePrint)
{
    openSection();
    openGravity();
    s->loadModelData(*m);
    RecordingGraphics g(600, 60, 300);
    EXPECT_FALSE(s->printBands(g, 600, 60, 300));
    // Not even the title of the first band is drawn.
    EXPECT_TRUE(titles(g).empty());
}

TEST_F(SectionOutput, TheFirstPrintAsksForThePageSetupAndLaterOnesOnlyPrint)
{
    openSection();
    // This answer to the print dialog sends the output to a PDF in the test's folder and accepts,
    // so no real printer is needed.
    auto toPdf = [this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("section.pdf"));
        return true;
    };
    dialogs.pageSetupAnswers.push_back([](QPrinter&) { return true; });
    dialogs.printAnswers.push_back(toPdf);
    EXPECT_TRUE(s->_FilePrint_Action());
    EXPECT_EQ(dialogs.count("pageSetup"), 1);
    EXPECT_GT(QFileInfo(dir.filePath("section.pdf")).size(), 0);

    dialogs.printAnswers.push_back(toPdf);
    EXPECT_TRUE(s->_FilePrint_Action());
    // The counts run over the whole test: still 1 means that the second print used the page
    // settings stored by the first.
    EXPECT_EQ(dialogs.count("pageSetup"), 1);
    EXPECT_EQ(dialogs.count("print"), 2);

    // The print dialog cancelled: nothing printed.
    EXPECT_FALSE(s->_FilePrint_Action());
    // Without stored settings the next print counts as a first one again and begins with the page
    // setup. The print count of 3 below comes from the cancelled dialog above, so this attempt
    // added none.
    storedPageSettings().clear();
    // The page setup cancelled: no print dialog, nothing stored.
    EXPECT_FALSE(s->_FilePrint_Action());
    EXPECT_EQ(dialogs.count("print"), 3);
    EXPECT_TRUE(storedPageSettings().isEmpty());
}
