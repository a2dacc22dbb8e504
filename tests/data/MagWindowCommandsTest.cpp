// The magnetic data window's menu bar and its commands: the menu update, File > Save, Copy Data,
// Paste Model Values and printing.
#include "data/MagWindowFixture.h"

#include "common/Menus.h"
#include "platform/MenuItem.h"
#include "platform/RecordingGraphics.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class MagCommands : public MagWindowFixture {
protected:
    void SetUp() override
    {
        MagWindowFixture::SetUp();
        openMag();
        ASSERT_TRUE(dir.isValid());
    }
    // The menu items belong to one shared instance, not to the window, so they keep their state
    // until an update sets it again.
    static MenuItem* item(const char* name) { return MenuData::instance().item(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(MagCommands, TheMenuUpdateFollowsTheWindowAndTheModel)
{
    // The items are brought up to date by this call, not by the changes themselves, so it has to
    // come before the checks here and again after each change.
    w->Event_EnableMenuItems();
    EXPECT_FALSE(item("FileSaveModel")->enabled()) << "nothing unsaved";
    EXPECT_EQ(item("FileSaveModel")->text(), QStringLiteral("&Save Magnetics Data..."));
    EXPECT_EQ(item("EditCopyModel")->text(), QStringLiteral("Copy Data"));
    for (const char* name : {"WindowModel", "FileOpenModel", "FilePrint", "EditCopyModel", "EditPasteModelTimes",
             "WindowSection", "Unitsmetersm", "Unitskilometers", "Unitscgs", "Unitsmks", "ViewGravity",
             "ViewMagnetics", "ViewRemanentMag"})
        EXPECT_TRUE(item(name)->enabled()) << name;
    EXPECT_TRUE(item("Unitsmetersm")->checked());
    EXPECT_TRUE(item("Unitscgs")->checked());

    editCell(0, 3, "5");
    m->changeTokm();
    m->changeToSI();
    // The view is a copy: changing it does nothing to the model until setView() puts it back.
    ViewMarks view = m->document().view();
    view.useGravity = false;
    m->document().setView(view);
    // The mark is set against the view, which has gravity off, so that the update has something to
    // correct.
    item("ViewGravity")->setChecked(true);
    w->Event_EnableMenuItems();
    EXPECT_TRUE(item("FileSaveModel")->enabled());
    EXPECT_FALSE(item("Unitsmetersm")->checked());
    EXPECT_TRUE(item("Unitskilometers")->checked());
    EXPECT_FALSE(item("Unitscgs")->checked());
    EXPECT_TRUE(item("Unitsmks")->checked());
    // WindowData goes by the gravity mark as it stood when the update began. The mark was on, so
    // the item is enabled, and the same update then clears the mark; the next update finds it off
    // and disables the item.
    EXPECT_TRUE(item("WindowData")->enabled()) << "the bar's mark as the last update left it";
    EXPECT_FALSE(item("ViewGravity")->checked());
    w->Event_EnableMenuItems();
    EXPECT_FALSE(item("WindowData")->enabled());
}

TEST_F(MagCommands, FileSaveAsksForAFileAndWritesTheStations)
{
    editCell(0, 3, "5");
    // Scripted answers are used up in order, one for each dialog shown, and an empty name stands
    // for Cancel.
    dialogs.saveAnswers.push_back(QString()); // Cancel
    EXPECT_FALSE(w->_FileSaveModel_Action()) << "the dialog cancelled";
    EXPECT_TRUE(w->isWindowModified());
    dialogs.saveAnswers.push_back(dir.filePath("saved.txt"));
    EXPECT_TRUE(w->_FileSaveModel_Action());
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("saved.txt[*]"));
    // The application's File > Open takes over.
    EXPECT_FALSE(w->_FileOpenModel_Action());
    // The unit commands switch the whole model.
    EXPECT_TRUE(w->_Unitskilometers_Action());
    // The unit is held as metres in one unit of distance, so kilometres give 1000.
    EXPECT_EQ(m->document().units().distanceUnit, 1000);
    EXPECT_EQ(list().Heading(1), QStringLiteral("X (km)"));
    EXPECT_TRUE(w->_Unitsmks_Action());
    EXPECT_TRUE(rms().endsWith(" nT"));
}

TEST_F(MagCommands, CopyDataPutsTheTitleAndTheListAsShownOnTheClipboard)
{
    // Two stations keep the expected text short. The second has no observed value, so its row has
    // two tabs in a row, an empty cell that keeps Calculated under its heading.
    typeCount("2");
    editCell(0, 3, "5");
    EXPECT_TRUE(w->_EditCopyModel_Action());
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        QStringLiteral("Magnetic Data\n\nID\tX (m)\tZ (m)\tObserved\tCalculated\n1\t0\t0\t5\t0\n"
                       "2\t10\t0\t\t0\n"));
    settings.useErrorBars = true;
    w->changeErrorsView();
    choose(MagComponent::Vertical);
    w->copyData();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // Splitting gives six parts: the title, an empty line, the headings, two rows and the empty
    // text after the last line end.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2], QStringLiteral("ID\tX (m)\tZ (m)\tObserved\t± Error\tCalculated"));
    EXPECT_EQ(lines[3], QStringLiteral("1\t0\t0\t\t\t0")) << "the vertical field has no observed value";
    EXPECT_EQ(lines[5], QString()) << "the last row ends in a line end";
}

TEST_F(MagCommands, PasteModelValuesMakesTheCalculatedValuesObservedInEveryComponent)
{
    linkSection();
    // The error column moves Calculated from column 4 to column 5, which the cell comparison below
    // relies on.
    settings.useErrorBars = true;
    w->changeErrorsView();
    addBody({{25, -10}, {55, -10}, {55, -40}, {25, -40}}, 0, 0.01);
    ViewMarks view = m->document().view();
    view.useInduced = true;
    m->document().setView(view);
    // A field given directly, whose anomalies take the offset back exactly in the misfit below.
    setField(m->document(), &AmbientField::useMagDecInc, true);
    setField(m->document(), &AmbientField::MagIntensity, 54000);
    m->setMagView();
    recomputeEveryBodyAt(*w);
    typeOffset("25");
    // Emptying X leaves station 3 without a position, so the paste has to pass it over.
    editCell(2, 1, "");
    // Clearing the mark does not stop the question below, which depends on the stations being
    // unsaved. It also lets the later check show that the paste itself sets the mark.
    w->setWindowModified(false);
    // The log is emptied so that it holds the paste alone: the observations go to the section, and
    // the model data, which did not change, are not sent again.
    callLog().clear();
    EXPECT_TRUE(w->_EditPasteModelTimes_Action());
    EXPECT_EQ(dialogs.count("threeButtons"), 1) << "unsaved stations: asked first";
    // Unscripted, the question counts as cancelled: nothing changed.
    EXPECT_EQ(w->stations()(1).ObsAnomaly->y, -9999);

    dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    EXPECT_TRUE(w->_EditPasteModelTimes_Action());
    for (int32_t k : {1, 2, 4, 11}) {
        const MagMeasurement& s = w->stations()(k);
        // The pasted value includes the offset, as the Calculated column does, so observed and
        // calculated agree on screen. All three components are filled, not just the one shown.
        EXPECT_EQ(s.ObsAnomaly->x, s.totalCalcAnomaly->x + 25) << k;
        EXPECT_EQ(s.ObsAnomaly->y, s.totalCalcAnomaly->y + 25) << k;
        EXPECT_EQ(s.ObsAnomaly->z, s.totalCalcAnomaly->z + 25) << k;
        EXPECT_EQ(cell(k - 1, 3), cell(k - 1, 5)) << "the Observed cell shows what Calculated shows";
    }
    EXPECT_EQ(w->stations()(3).ObsAnomaly->y, -9999) << "a station without a position takes no part";
    EXPECT_EQ(cell(2, 3), QString());
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0 gammas"));
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_EQ(callLog(), QStringList({"section.loadObservations magnetic " + w->windowTitle()}));
    choose(MagComponent::Horizontal);
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0 gammas"));
    // Each observed value still holds the old offset of 25, so with the offset at 0 each station
    // misses by 25, and the root of the mean of 25 squared is 25.
    typeOffset("0");
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 25 gammas"));
}

TEST_F(MagCommands, SaveDataOnThePasteQuestionAsksAgainUntilSavedOrCancelled)
{
    editCell(0, 3, "5");
    const double before = w->stations()(1).ObsAnomaly->y;
    // Save Data, the save dialog cancelled: asked again; then Cancel Paste.
    dialogs.buttonAnswers = {DialogButton::Action, DialogButton::Cancel};
    EXPECT_TRUE(w->_EditPasteModelTimes_Action());
    EXPECT_EQ(dialogs.count("threeButtons"), 2);
    EXPECT_EQ(w->stations()(1).ObsAnomaly->y, before);
    // Save Data to a folder that does not exist: the reason, then asked again.
    dialogs.buttonAnswers = {DialogButton::Action, DialogButton::Action};
    // The first path fails with one message and the question returns; the second works and the
    // paste goes ahead. That adds two questions to the earlier two.
    dialogs.saveAnswers = {dir.filePath("none/data.txt"), dir.filePath("data.txt")};
    EXPECT_TRUE(w->_EditPasteModelTimes_Action());
    EXPECT_EQ(dialogs.count("threeButtons"), 4);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(QFile::exists(dir.filePath("data.txt")));
    // The model has no body, so the calculated value is 0 and takes the place of the 5.
    EXPECT_EQ(w->stations()(1).ObsAnomaly->y, 0) << "pasted after saving";
}

TEST_F(MagCommands, ThePrintoutHasTheTitleTheMisfitAndTheList)
{
    editCell(0, 3, "5");
    // The page is 8.5 by 11 inches at 72 dots to the inch.
    RecordingGraphics g(612, 792, 72);
    w->PrintData(g, 72);
    std::vector<GraphicsCall> strings;
    for (const GraphicsCall& c : g.calls())
        if (c.op == QStringLiteral("DrawString"))
            strings.push_back(c);
    ASSERT_GE(strings.size(), 3u);
    EXPECT_EQ(strings[0].text, QStringLiteral("Magnetic Data"));
    EXPECT_EQ(strings[0].size, 14);
    EXPECT_TRUE(strings[0].bold);
    // Half the page width is 306, and 13 * 7 / 2 is whole-number division, 91 / 2 = 45, so the
    // title starts at 261.
    EXPECT_EQ(strings[0].x, 306 - 13 * 7 / 2) << "centred: 13 characters 7 pixels wide";
    // Station 1 is observed at 5 and calculated at 0. The other stations have no observed value
    // and are left out of the mean, or the misfit would be below 5.
    EXPECT_EQ(strings[1].text, QStringLiteral("RMS Misfit = 5 gammas"));
    EXPECT_FALSE(strings[1].bold);
    EXPECT_EQ(strings[1].size, 12);
    EXPECT_EQ(strings[2].text, QStringLiteral("ID")) << "then the list, headings first";
    bool listed = false;
    for (const GraphicsCall& c : strings)
        listed = listed || c.text == QStringLiteral("Calculated");
    EXPECT_TRUE(listed);
}

TEST_F(MagCommands, ClosingWithUnsavedStationsAsksFirst)
{
    linkSection();
    // A QPointer turns null when its window is destroyed, whereas w would be left pointing at
    // freed memory.
    QPointer<MagneticsWindow> window(w);
    // Nothing unsaved: no question, and the section drops the magnetic profile.
    w->close();
    // A deferred delete waits for the event loop, which does not run here, so it is delivered by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.count("threeButtons"), 0);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"}));

    openMag();
    window = w;
    editCell(0, 3, "5");
    // Cancel keeps the window, its stations and its link.
    dialogs.buttonAnswers = {DialogButton::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(m->magneticWindow(), static_cast<MagWindowLink*>(w));
    EXPECT_EQ(w->stations()(1).ObsAnomaly->y, 5);
    // Save, then the save dialog cancelled: asked again; Don't Save closes without writing.
    dialogs.buttonAnswers = {DialogButton::Action, DialogButton::Alternate};
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One question came from the cancelled close and two from this one.
    EXPECT_EQ(dialogs.count("threeButtons"), 3);
    EXPECT_EQ(dialogs.calls.back().text, QStringLiteral("Do you want to save changes to the magnetics data before closing?"));
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(m->magneticWindow(), nullptr);
    // The window is gone, so the fixture's pointer is cleared to keep later code from using it.
    w = nullptr;
}
