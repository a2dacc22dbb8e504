// The section window's menu commands and its menu update.
#include "SectionFixture.h"

#include "common/Menus.h"
#include "section/SectionPolygon.h"

using namespace veltrano;
using namespace veltrano::testing;

class SectionMenus : public SectionFixture {
protected:
    static MenuItem* item(const char* name) { return Menu::instance().item(name); }
    static void mark(const char* name, bool on) { item(name)->setChecked(on); }
};

TEST_F(SectionMenus, TheWindowAnswersItsTenCommandsWhateverTheirCase)
{
    openSection();
    for (const char* name : {"FilePrint", "EditCopy", "WindowData", "WindowModel", "FileSaveModel", "Unitsmetersm",
             "Unitskilometers", "WindowMagneticData", "Unitsmks", "Unitscgs"})
        EXPECT_TRUE(s->menuHandlers().has(name)) << name;
    EXPECT_FALSE(s->menuHandlers().has("Unitsgpcc"));
    EXPECT_FALSE(s->menuHandlers().has("FileOpenModel"));
}

TEST_F(SectionMenus, TheMenuUpdateFollowsTheViewMarks)
{
    openSection();
    struct Case {
        bool gravity, induced, remanent;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
             Case{false, false, true}}) {
        mark("ViewGravity", c.gravity);
        mark("ViewMagnetics", c.induced);
        mark("ViewRemanentMag", c.remanent);
        s->Event_EnableMenuItems();
        const bool magnetics = c.induced || c.remanent;
        EXPECT_EQ(item("WindowData")->enabled(), c.gravity);
        EXPECT_EQ(item("WindowMagneticData")->enabled(), magnetics);
        EXPECT_EQ(item("Unitscgs")->enabled(), magnetics);
        EXPECT_EQ(item("Unitsmks")->enabled(), magnetics);
        for (const char* on : {"EditCopy", "FilePrint", "WindowModel", "FileSaveModel", "Unitsmetersm", "Unitskilometers"})
            EXPECT_TRUE(item(on)->enabled()) << on;
    }
    EXPECT_EQ(item("FileSaveModel")->text(), "Save As...");
    // The model window gives the item its own caption back.
    m->Event_EnableMenuItems();
    EXPECT_EQ(item("FileSaveModel")->text(), "&Save Model...");
}

TEST_F(SectionMenus, TheDistanceUnitsAreOffWhileAPolygonIsDrawn)
{
    openSection();
    s->mySectionCanvas().AddingPoly = std::make_shared<PolygonThing1>(s->mySectionCanvas().mapping());
    s->Event_EnableMenuItems();
    EXPECT_FALSE(item("Unitsmetersm")->enabled());
    EXPECT_FALSE(item("Unitskilometers")->enabled());
    s->mySectionCanvas().AddingPoly = nullptr;
    s->Event_EnableMenuItems();
    EXPECT_TRUE(item("Unitsmetersm")->enabled());
    EXPECT_TRUE(item("Unitskilometers")->enabled());
}

TEST_F(SectionMenus, TheUnitCommandsAreTheModelWindowsSwitches)
{
    openSection();
    EXPECT_TRUE(s->menuHandlers().run("Unitskilometers"));
    EXPECT_EQ(m->document().units().distanceUnit, 1000);
    EXPECT_TRUE(checked("Unitskilometers"));
    // Already in kilometres: nothing changes and the command counts as handled.
    EXPECT_TRUE(s->menuHandlers().run("Unitskilometers"));
    EXPECT_EQ(m->document().units().distanceUnit, 1000);
    EXPECT_TRUE(s->menuHandlers().run("Unitsmetersm"));
    EXPECT_EQ(m->document().units().distanceUnit, 1);
    EXPECT_TRUE(s->menuHandlers().run("Unitsmks"));
    EXPECT_TRUE(checked("Unitsmks"));
    EXPECT_TRUE(s->menuHandlers().run("Unitscgs"));
    EXPECT_TRUE(checked("Unitscgs"));
}

TEST_F(SectionMenus, AUnitSwitchRescalesThePolygonBeingDrawn)
{
    openSection();
    SectionCanvas& canvas = s->mySectionCanvas();
    auto drawing = std::make_shared<PolygonThing1>(canvas.mapping());
    drawing->rescale_raw(m->document().units().distanceUnit);
    drawing->appendRawPoint(2000, -500);
    canvas.AddingPoly = drawing;
    // The model window's bar is shared: its switch reaches the polygon too.
    m->changeTokm();
    EXPECT_DOUBLE_EQ(drawing->x_raw(1), 2);
    EXPECT_DOUBLE_EQ(drawing->y_raw(1), -0.5);
    EXPECT_DOUBLE_EQ(drawing->xMeters(1), 2000);
    canvas.AddingPoly = nullptr;
}

TEST_F(SectionMenus, TheWindowCommandsOpenTheDataWindowsAndShowTheModelWindow)
{
    openSection();
    m->hide();
    EXPECT_TRUE(s->menuHandlers().run("WindowModel"));
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(s->menuHandlers().run("WindowData"));
    EXPECT_NE(m->gravityWindow(), nullptr);
    EXPECT_TRUE(s->menuHandlers().run("WindowMagneticData"));
    EXPECT_NE(m->magneticWindow(), nullptr);
}
