// The gravity data window's commands: Copy Data, Paste Model Values, printing, the menu
// update and closing with its save prompt.
#include "data/DataWindowFixture.h"

#include "platform/MenuItem.h"
#include "platform/PageSetup.h"
#include "platform/RecordingGraphics.h"

#include "model/NumberText.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Adds file reading, a list of the questions asked and a scratch folder to the window fixture.
// Each test calls openData() before it touches the window.
class DataCommands : public DataWindowFixture {
protected:
    // A file that is missing or cannot be opened reads as empty, so a test looking for content in
    // it fails in its own check.
    static QByteArray readBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Keeps only the three-button questions, in the order asked; other dialogs, such as the save
    // dialog, are logged in the same list and left out here.
    QStringList prompts() const
    {
        QStringList texts;
        for (const auto& call : dialogs.calls)
            if (call.kind == "threeButtons")
                texts << call.text;
        return texts;
    }
    // Removed with its contents when the test object goes, so written files do not reach another
    // test.
    QTemporaryDir dir;
};

TEST_F(DataCommands, CopyDataPutsTheTitleAndTheListAsTabSeparatedText)
{
    openData();
    typeCount("2");
    // Cells count from zero and stations from one: row 1, column 3 is the observed value of
    // station 2.
    editCell(1, 3, "4.5");
    ASSERT_TRUE(w->_EditCopyModel_Action());
    // The stored values, each the shortest text that reads back to it.
    const QString expected = "Gravity Data\n\nID\tX (m)\tZ (m)\tObserved\tCalculated\n1\t0\t0\t\t0\n2\t10\t0\t4.5\t0\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

    settings.useErrorBars = true;
    w->changeErrorsView();
    w->copyData();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    EXPECT_EQ(lines[2], QStringLiteral("ID\tX (m)\tZ (m)\tObserved\t± Error\tCalculated"));
    // With the error column a row has six fields, hence five tabs.
    EXPECT_EQ(lines[3].count('\t'), 5);
}

// A list of many rows takes a moment to copy: the wait cursor shows while the text is made,
// and goes with it; a short list copies without it.
TEST_F(DataCommands, CopyDataOfManyRowsShowsTheWaitCursor)
{
    openData();
    std::vector<int> shapes;
    // The signal arrives while copyData() is still putting the text on the clipboard, so the
    // handler sees the cursor in force at that moment; -1 records that no override cursor was set.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, w, [&shapes] {
        shapes.push_back(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : -1);
    });
    typeCount("2");
    w->copyData();
    typeCount("10000");
    w->copyData();
    // The two-row copy gives -1 and the long one the wait cursor. The exact list also requires
    // that each copy changes the clipboard once.
    EXPECT_EQ(shapes, (std::vector<int>{-1, Qt::WaitCursor}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // Three lines stand before the rows, and the final newline leaves one empty piece after them
    // when the text is split.
    ASSERT_EQ(lines.size(), 3 + 10000 + 1);
    EXPECT_TRUE(lines[3 + 9999].startsWith("10000\t")) << lines[3 + 9999].toStdString();
}

// Copy Data copies what is stored, not the display rounded to the significant digits: at three
// digits X = -1475 shows "-1480" and is copied "-1475"; a position in kilometres is copied as
// typed, reading back to the stored metres. Printing keeps the display.
TEST_F(DataCommands, CopyDataCopiesTheStoredValuesNotTheDisplay)
{
    openData();
    typeCount("1");
    editCell(0, 1, "-1475");
    editCell(0, 2, "12.3456");
    editCell(0, 3, "0.123456");
    EXPECT_EQ(list().Cell(0, 1), "-1480");
    w->copyData();
    QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[3], "1\t-1475\t12.3456\t0.123456\t" + QString::fromStdString(Str(w->stations()(1).totalCalcAnomaly)));
    m->changeTokm();
    // In kilometres 1.2345 stands for 1234.5 metres, and the Z typed before as 12.3456 metres must
    // now read 0.0123456.
    editCell(0, 1, "1.2345");
    w->copyData();
    lines = QGuiApplication::clipboard()->text().split('\n');
    EXPECT_TRUE(lines[3].startsWith("1\t1.2345\t0.0123456\t")) << lines[3].toStdString();
    RecordingGraphics g(600, 800, 72);
    w->PrintData(g, 72);
    EXPECT_TRUE(g.log().join('\n').contains("1.23")) << "the print shows the list as it is shown";
    EXPECT_FALSE(g.log().join('\n').contains("1.2345"));
}

TEST_F(DataCommands, PasteModelValuesMakesTheCalculatedValuesPlusTheOffsetTheObservations)
{
    openData();
    linkSection();
    typeOffset("2.5");
    // Writes the calculated value straight into the station, so the sum is known: 10 + 2.5 = 12.5,
    // while station 2 keeps 0 and gets 2.5. Unlike a cell edit, this does not make the window
    // count as changed, so the paste asks nothing.
    w->stations().edit(1, [](Measurement& s) { s.totalCalcAnomaly = 10; });
    ASSERT_TRUE(w->_EditPasteModelTimes_Action());
    EXPECT_EQ(dialogs.count("threeButtons"), 0) << "an unchanged window pastes at once";
    EXPECT_EQ(w->stations()(1).ObsAnomaly, 12.5);
    EXPECT_EQ(w->stations()(2).ObsAnomaly, 2.5);
    // The calculated column is shown with the offset added, so it equals the pasted observations
    // and the misfit becomes 0.
    EXPECT_EQ(column(3), column(4));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0 mGal"));
    EXPECT_TRUE(w->isWindowModified());
    w->Event_EnableMenuItems();
    EXPECT_TRUE(w->FileSaveModel()->enabled());
    // "[*]" is Qt's placeholder for the modified mark in a window title; the section receives it
    // unreplaced.
    EXPECT_TRUE(callLog().contains("section.loadObservations gravity Gravity Data[*]"));
}

TEST_F(DataCommands, PasteLeavesStationsWithoutAPositionAlone)
{
    openData();
    typeOffset("2.5");
    editCell(2, 3, "7");
    editCell(2, 1, "");
    editCell(2, 2, "");
    // The test means nothing unless clearing X and Z really took the position away.
    ASSERT_FALSE(w->stations()(3).hasPosition());
    // Two answers are needed because the first paste leaves the window changed, so the second asks
    // as well.
    dialogs.buttonAnswers.push_back(DialogButton::Alternate); // "Overwrite"
    dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    w->_EditPasteModelTimes_Action();
    w->_EditPasteModelTimes_Action();
    EXPECT_EQ(dialogs.count("threeButtons"), 2) << "each paste asks, and each overwrites";
    EXPECT_EQ(w->stations()(3).ObsAnomaly, 7) << "not shifted by the offset at each paste";
    EXPECT_EQ(cell(2, 3), f(7)) << "its cell as stored";
}

TEST_F(DataCommands, PasteOnChangedDataAsksUntilSavedOverwrittenOrCancelled)
{
    openData();
    editCell(0, 3, "4.5");
    const QString question = QStringLiteral("Do you want to save changes to the data before pasting model values");

    // Cancel Paste (or Escape) changes nothing.
    dialogs.buttonAnswers.push_back(DialogButton::Cancel);
    // The command returns true even when the paste is cancelled; the untouched 4.5 on the next
    // line is what shows that nothing was pasted.
    EXPECT_TRUE(w->_EditPasteModelTimes_Action());
    EXPECT_EQ(w->stations()(1).ObsAnomaly, 4.5);

    // Save Data with the file dialog cancelled, then with a file that cannot be written,
    // asks again; Save Data with a file writes it and then pastes.
    const QString path = dir.filePath("before paste.txt");
    dialogs.buttonAnswers = {DialogButton::Action, DialogButton::Action, DialogButton::Action};
    dialogs.saveAnswers = {QString(), dir.filePath("no such folder/x.txt"), path};
    EXPECT_TRUE(w->_EditPasteModelTimes_Action());
    // The log runs from the start of the test: one question answered with Cancel and three with
    // Save Data.
    EXPECT_EQ(prompts(), QStringList(4, question));
    // The file holds the 4.5 from before the paste while the station now holds 0, which proves
    // that saving came first.
    EXPECT_TRUE(readBytes(path).contains("Gravity,0,0,4.5"));
    EXPECT_EQ(w->stations()(1).ObsAnomaly, 0);
    EXPECT_TRUE(w->isWindowModified()) << "the pasted values are unsaved";
    EXPECT_EQ(w->titleText(), QStringLiteral("before paste.txt"));
}

TEST_F(DataCommands, PrintDataCentresTheTitleAndTheMisfitAboveTheList)
{
    openData();
    RecordingGraphics g(600, 800, 300);
    w->PrintData(g, 300);
    const QStringList log = g.drawLog();
    ASSERT_GE(log.size(), 3);
    // 14 × 300 / 72 = 58.33 pixels: characters 29 wide, lines 73 high.
    EXPECT_EQ(log[0], QStringLiteral("DrawString \"Gravity Data\" %1,73").arg(300 - 29 * 12 / 2) + " wrap 0");
    // 12 × 300 / 72 = 50 pixels: characters 25 wide.
    EXPECT_EQ(log[1],
        QStringLiteral("DrawString \"RMS Misfit: no observed values\" %1,146").arg(300 - 25 * 30 / 2) + " wrap 0");
    EXPECT_TRUE(log[2].contains("ID")) << log[2].toStdString();
}

// The label shows the misfit in the digits its width holds; the page has room for all of them.
TEST_F(DataCommands, ThePrintedMisfitHasEveryDigit)
{
    openData();
    // The square of this value is beyond the range of a double, so the finite text expected below
    // also requires a misfit worked out without overflowing. As the only observation, with a
    // calculated value of 0, it is itself the misfit.
    w->stations().edit(1, [](Measurement& s) { s.ObsAnomaly = 9.87654321e300; });
    w->updateRMS();
    RecordingGraphics g(600, 800, 72);
    w->PrintData(g, 72);
    const QStringList log = g.drawLog();
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("DrawString \"RMS Misfit = 9.87654321e+300 mGal\"")))
        << log[1].toStdString() << " beside the label's " << rms().toStdString();
}

TEST_F(DataCommands, PrintGoesToThePrinter)
{
    openData();
    storedPageSettings() = QStringLiteral("size=A4;orientation=portrait;margins=20,20,20,20");
    const QString pdf = dir.filePath("stations.pdf");
    // Stands in for the user's choice in the print dialog: it directs the printer to a PDF file,
    // so no real printer is needed, and returning true accepts.
    dialogs.printAnswers.push_back([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    EXPECT_TRUE(w->_FilePrint_Action());
    // A PDF file begins with this marker, so a missing or empty file fails here.
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
    dialogs.printAnswers.push_back([](QPrinter&) { return false; }); // Cancel
    EXPECT_FALSE(w->_FilePrint_Action()) << "a cancelled print dialog prints nothing";
}

TEST_F(DataCommands, TheMenuUpdateRetitlesAndMarksTheSharedBar)
{
    openData();
    w->Event_EnableMenuItems();
    // These items are built as "&Save Model..." and "Copy &Model"; the update gives them this
    // window's captions.
    EXPECT_EQ(w->FileSaveModel()->text(), QStringLiteral("&Save Gravity Data..."));
    EXPECT_EQ(w->EditCopyModel()->text(), QStringLiteral("Copy Data"));
    EXPECT_FALSE(w->FileSaveModel()->enabled());
    EXPECT_TRUE(w->ViewGravity()->checked());
    EXPECT_TRUE(w->Unitsmetersm()->checked());
    EXPECT_FALSE(w->Unitskilometers()->checked());
    EXPECT_FALSE(w->WindowMagneticData()->enabled());

    m->changeTokm();
    ViewMarks view = m->document().view();
    view.useInduced = true;
    // view is a copy, so the change counts only once it is handed back.
    m->document().setView(view);
    w->Event_EnableMenuItems();
    EXPECT_TRUE(w->Unitskilometers()->checked());
    EXPECT_TRUE(w->ViewMagnetics()->checked());
    EXPECT_FALSE(w->WindowMagneticData()->enabled()) << "by the marks of the update before";
    // The first update set the ViewMagnetics mark but judged WindowMagneticData by the old one;
    // only a second update sees the new mark and enables the item.
    w->Event_EnableMenuItems();
    EXPECT_TRUE(w->WindowMagneticData()->enabled());

    editCell(0, 3, "1");
    w->Event_EnableMenuItems();
    EXPECT_TRUE(w->FileSaveModel()->enabled());
}

TEST_F(DataCommands, MenuCommandsTakeTheCountBeingTyped)
{
    openData();
    w->EditNumMeasurements()->setFocus();
    // The text is only typed, with the focus still in the field and no Enter, so the command
    // itself has to take over the 3 before it writes the file.
    w->EditNumMeasurements()->setText("3");
    const QString path = dir.filePath("three.txt");
    dialogs.saveAnswers.push_back(path);
    ASSERT_TRUE(w->_FileSaveModel_Action());
    EXPECT_TRUE(readBytes(path).startsWith("NumberMeasurements,3\n"));
}

TEST_F(DataCommands, AnUnchangedWindowClosesWithoutAskingAndUnlinks)
{
    openData();
    linkSection();
    w->close();
    // Closing only schedules the deletion, and no event loop runs here, so the pending deletion is
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.count("threeButtons"), 0);
    EXPECT_EQ(m->gravityWindow(), nullptr);
    EXPECT_TRUE(callLog().contains("section.loadModelData"));
    EXPECT_GT(m->storedFrame(ModelTable::OtherWindow::Gravity)(3), 0);
}

TEST_F(DataCommands, ClosingChangedDataAsksUntilSavedNotSavedOrCancelled)
{
    openData();
    editCell(0, 3, "4.5");
    // A QPointer turns null when its object is deleted, which the plain pointer w cannot show.
    QPointer<DataWindow> window = w;

    dialogs.buttonAnswers.push_back(DialogButton::Cancel);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(m->gravityWindow(), w);
    ASSERT_EQ(dialogs.calls.back().kind, QStringLiteral("threeButtons"));
    EXPECT_EQ(dialogs.calls.back().text, QStringLiteral("Do you want to save changes to the gravity data before closing?"));

    // Save with the file dialog cancelled and with a file that cannot be written asks
    // again; a saved file closes the window.
    const QString path = dir.filePath("closing.txt");
    // The first two saves come to nothing and each leads to another question, so three answers go
    // with the three file names.
    dialogs.buttonAnswers = {DialogButton::Action, DialogButton::Action, DialogButton::Action};
    dialogs.saveAnswers = {QString(), dir.filePath("no such folder/x.txt"), path};
    EXPECT_TRUE(w->close());
    // One question from the cancelled close and three from this one.
    EXPECT_EQ(dialogs.count("threeButtons"), 4);
    // The last dialog logged is the save dialog, so nothing more is asked after the file is
    // written.
    EXPECT_EQ(dialogs.calls[dialogs.calls.size() - 1].text, QStringLiteral("myGravityData"));
    EXPECT_TRUE(readBytes(path).contains("Gravity,0,0,4.5"));
    EXPECT_EQ(m->gravityWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The window is gone, so the fixture's pointer must not be left pointing at it.
    w = nullptr;
}

TEST_F(DataCommands, DontSaveClosesAndDropsTheChanges)
{
    openData();
    editCell(0, 3, "4.5");
    // Alternate is the Don't Save button here: the window closes with a single question and no
    // save dialog.
    dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(m->gravityWindow(), nullptr);
    // The window has closed, so the fixture's pointer to it is given up here too.
    w = nullptr;
}

} // namespace
