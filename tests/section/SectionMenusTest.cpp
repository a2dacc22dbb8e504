// The section window's menu commands and its menu update.
#include "SectionFixture.h"

#include "common/Menus.h"
#include "platform/MenuRouter.h"
#include "section/SectionPolygon.h"

#include <QClipboard>

using namespace veltrano;
using namespace veltrano::testing;

class SectionMenus : public SectionFixture {
protected:
    static MenuItem* item(const char* name) { return Menu::instance().item(name); }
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
        m->document().setView({c.gravity, c.induced, c.remanent});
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

// The window opens with the focus on the section, where the arrow keys nudge: Edit > Copy copies
// the window's picture, not a bound field's text (which it did with the focus in Left). Show All,
// clicked, leaves the focus there; text selected in a field is what Copy copies.
TEST_F(SectionMenus, TheFocusStaysOnTheSectionWhereCopyTakesThePictureAndTheKeysNudge)
{
    squareSection();
    BodyRef b = addBody({{20, -20}, {60, -20}, {60, -60}, {20, -60}});
    openSection();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    SectionCanvas& canvas = s->mySectionCanvas();
    EXPECT_EQ(QApplication::focusWidget(), &canvas);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const auto copy = [&clipboard] {
        clipboard.clear();
        MenuRouter::instance().dispatch(*item("EditCopy"));
    };
    copy();
    EXPECT_FALSE(clipboard.image().isNull()) << "the window's picture";
    EXPECT_TRUE(clipboard.text().isEmpty());

    // A click selects the body; after Show All an arrow key still nudges it.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(canvas.XS(40), canvas.YS(-40)));
    ASSERT_EQ(canvas.EditPolygon, b->myShape);
    QTest::mouseClick(s->ShowAllButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &canvas);
    const double left = b->myShape->x_raw(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_GT(b->myShape->x_raw(1), left) << "nudged right";
    copy();
    EXPECT_FALSE(clipboard.image().isNull());

    // The text of a field, all selected as it takes the focus.
    s->LeftEF()->setFocus();
    ASSERT_TRUE(s->LeftEF()->hasSelectedText());
    copy();
    EXPECT_EQ(clipboard.text(), s->LeftEF()->text());
}
