#include "ProgramFixture.h"

#include "modelwindow/DocumentChanges.h"
#include "modelwindow/FakeNeighbours.h"
#include "modelwindow/ModelTable.h"

#include "common/Menus.h"
#include "common/Settings.h"
#include "platform/Quit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/UniHelpViewer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class ModelTableTest : public ProgramFixture {
protected:
    // Writes the preferences file and returns its path for readPrefs(). Each call replaces the
    // whole content, so a second call in a test carries none of the first one's lines. The QFile
    // closes as the function returns, so the content is on disk before it is read.
    QString prefs(const QByteArray& content)
    {
        QString path = dir.filePath("VeltranoPrefs");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    FakeNeighbours fakes;
    QTemporaryDir dir;
};

class Plain : public BaseWindow {
public:
    Plain() : BaseWindow(nullptr) {}
};
} // namespace


TEST_F(ModelTableTest, OpenSetsTheDefaultsAndLeavesTheTwoFlags)
{
    // Set before the window opens, to show that opening leaves this flag alone while it resets the
    // significant digits to 3.
    settings.useErrorBars = true;
    // makeInstance() also does the opening, so no Event_Open() follows as it does for the windows
    // built on the stack.
    ModelTable* m = ModelTable::makeInstance();
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(&ModelTable::instance(), m);
    EXPECT_TRUE(m->document().view().useGravity);
    EXPECT_FALSE(m->document().view().useInduced || m->document().view().useRemanent);
    EXPECT_EQ(m->document().units().distanceUnit, 1);
    EXPECT_EQ(m->document().field().latitude, 40);
    EXPECT_EQ(settings.significantDigits, 3);
    EXPECT_NEAR(m->document().field().MagInclination, 1.0334141097, 1e-10);
    EXPECT_TRUE(settings.useErrorBars);
    EXPECT_EQ(m->storedFrame(ModelTable::OtherWindow::Gravity), OneBased<int32_t>(4));
    EXPECT_TRUE(Unitsmetersm()->checked());
    EXPECT_FALSE(Unitskilometers()->checked());
    EXPECT_TRUE(Menu::instance().item("Unitsgpcc")->checked());
    EXPECT_FALSE(Menu::instance().item("Unitsmks")->checked());
}

TEST_F(ModelTableTest, TheFieldKeysDeriveLatitudeAndInclinationFromEachOther)
{
    ModelTable m;
    m.Event_Open();
    // The latitude follows from the inclination: atan(tan(1) / 2) = atan(0.7787), about 37.9
    // degrees.
    m.readPrefs(prefs("MagInclination,1\n"));
    EXPECT_EQ(m.document().field().MagInclination, 1);
    EXPECT_NEAR(m.document().field().latitude, std::atan(std::tan(1.0) / 2) / 0.01745329252222222, 1e-12);

    // The other direction, on the same window: -30 degrees gives atan(2 * tan(-30 degrees)), about
    // -0.857 radians, in place of the 1 read before.
    m.readPrefs(prefs("latitude,-30\n"));
    EXPECT_EQ(m.document().field().latitude, -30);
    EXPECT_NEAR(m.document().field().MagInclination, std::atan(2 * std::tan(-30 * 0.01745329252222222)), 1e-12);
}

TEST_F(ModelTableTest, StoredUnitFactorsRunTheUnitSwitches)
{
    ModelTable m;
    m.Event_Open();
    m.readPrefs(prefs("DistanceUnit,1000\nMagUnit,0.07957747154594767\nDensityUnit,0.001\n"));
    EXPECT_EQ(m.document().units().distanceUnit, 1000);
    EXPECT_EQ(m.document().units().susceptibilityUnit, 0.07957747154594767);
    EXPECT_EQ(m.document().units().densityUnit, 0.001);
    EXPECT_TRUE(Unitskilometers()->checked());
    EXPECT_TRUE(Menu::instance().item("Unitsmks")->checked());
    EXPECT_FALSE(Menu::instance().item("Unitscgs")->checked());
    EXPECT_TRUE(Menu::instance().item("Unitskgpm3")->checked());
    // Opening again goes back to metres, so the units read from the file do not outlast it.
    m.Event_Open();
    EXPECT_TRUE(Unitsmetersm()->checked());
}

TEST_F(ModelTableTest, AMissingOrBrokenFileKeepsTheDefaults)
{
    ModelTable m;
    m.Event_Open();
    m.readPrefs(dir.filePath("none"));
    // Keys without values, a line of commas and an empty line. ViewInduced without a value is not
    // "true", so the view stays off.
    m.readPrefs(prefs("SigDigits\n,,,\nmodelWindow\n\nViewInduced\n"));
    EXPECT_EQ(settings.significantDigits, 3) << "a key without a value reads 0, which is out of range";
    EXPECT_FALSE(m.document().view().useInduced);
}

TEST_F(ModelTableTest, SetMagViewFollowsTheFlagsAndReloadsTheSection)
{
    ModelTable m;
    m.Event_Open();
    m.OpenDataWindow();
    m.OpenMagWindow();
    FakeSection section;
    m.linkSectionWindow(&section);
    // Opening the two data windows may have logged calls already; the counts below are to cover
    // setMagView() alone.
    callLog().clear();
    // Changing the flags is one step, and setMagView() the next: it brings menu marks, data
    // windows and section into line with them.
    changeView(m.document(), [](ViewMarks& v) { v.useGravity = false; v.useRemanent = true; });
    m.setMagView();
    EXPECT_FALSE(ViewGravity()->checked());
    EXPECT_TRUE(ViewRemanentMag()->checked());
    EXPECT_FALSE(m.gravityWindow()->window()->isVisible());
    EXPECT_TRUE(m.magneticWindow()->window()->isVisible());
    EXPECT_EQ(callLog().filter("section."), QStringList({"section.loadModelData", "section.updateSectionCanvas"}));
    EXPECT_EQ(callLog().count("magnetic.everything"), 1) << "the Remanent mark has the magnetic stations compute it";
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Makes the section refuse the model. With the remanent flag off too, no magnetic view is
    // left, so the magnetic window must hide even though the section fails.
    section.loads = false;
    changeView(m.document(), [](ViewMarks& v) { v.useRemanent = false; });
    m.setMagView();
    EXPECT_FALSE(m.magneticWindow()->window()->isVisible());
    EXPECT_EQ(dialogs.messages(), QStringList({"Error updating model to section"}));
    // The section is declared after the window and so is destroyed before it; unlinking keeps the
    // window from holding a dangling pointer.
    m.linkSectionWindow(nullptr);
}

TEST_F(ModelTableTest, DataWindowsOpenOnceWithTheirStoredFrame)
{
    ModelTable m;
    m.Event_Open();
    // The order is top, left, height, width, whereas QRect takes left, top, width, height: 40, 30,
    // 300, 200 becomes QRect(30, 40, 200, 300).
    m.keepFrame(ModelTable::OtherWindow::Gravity, 40, 30, 300, 200);
    m.keepFrame(ModelTable::OtherWindow::Magnetic, 40, 30, 100, 200);
    m.OpenDataWindow();
    m.OpenMagWindow();
    EXPECT_EQ(m.gravityWindow()->window()->geometry(), QRect(30, 40, 200, 300));
    EXPECT_NE(m.magneticWindow()->window()->geometry().height(), 100) << "a frame of height 100 is not restored";
    // A hidden window is still linked. Opening it again shows the same one, so its start is logged
    // once and not twice.
    m.gravityWindow()->window()->hide();
    m.OpenDataWindow();
    EXPECT_TRUE(m.gravityWindow()->window()->isVisible());
    EXPECT_EQ(callLog().count("gravity.start"), 1);

    // From here on a new magnetic window is one whose start fails. It is static because the
    // returned pointer has to outlive the call.
    neighbours().newMagWindow = [] {
        static FakeDataWindow failing("failing", false);
        return &failing;
    };
    // Without this the window opened above would still be linked and no new one would be asked
    // for.
    m.linkMagneticWindow(nullptr);
    m.OpenMagWindow();
    EXPECT_EQ(m.magneticWindow(), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "the magnetic window fails silently";
}

TEST_F(ModelTableTest, TheMenuUpdateRenamesTheSharedItems)
{
    ModelTable m;
    // Puts a different text in first, so the check below proves that the update sets it.
    Menu::instance().item("FileSaveModel")->setText("Save As...");
    m.Event_EnableMenuItems();
    EXPECT_EQ(Menu::instance().item("FileSaveModel")->text(), "&Save Model...");
    EXPECT_EQ(Menu::instance().item("EditCopyModel")->text(), "Copy Model");
}

