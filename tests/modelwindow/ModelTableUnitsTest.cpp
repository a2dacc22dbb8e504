// The Units switches: marks, headings, cells, vertices, and what the section and data windows are told.
#include "modelwindow/ModelSettingsFixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Switches the distance, density and magnetic units of an open model window and checks what
// follows in the menu marks, headings, cell texts, polygons and neighbouring windows. A distance
// switch rescales the stored vertices, whereas the density and magnetic switches rewrite cell
// texts and leave the body's density and susceptibility alone. Tests that expect calls link the
// neighbours before they switch. The neighbours write to one shared log, so the order of calls
// across windows can be compared.
class Units : public ModelSettingsFixture {
protected:
    void SetUp() override
    {
        ModelSettingsFixture::SetUp();
        open();
    }
    // Both data windows open and a section window linked.
    void linkNeighbours()
    {
        m->OpenDataWindow();
        m->OpenMagWindow();
        m->linkSectionWindow(&section);
        callLog().clear();
    }
    // Rows count from 0; the five texts are number, name, density, susceptibility and remanence,
    // in that order.
    QStringList cells(int row) const
    {
        QStringList texts;
        for (int column = 0; column < 5; ++column)
            texts << m->ListBox1()->Cell(row, column);
        return texts;
    }
    FakeSection section;
};

TEST_F(Units, KilometresConvertEveryPolygonAndTellTheOtherWindowsInOrder)
{
    BodyRef a = addBody({{2500, -1000}, {5000, -1000}, {5000, -3000}});
    BodyRef b = addBody({{0, 0}, {250, 0}, {250, -125}});
    linkNeighbours();

    EXPECT_TRUE(m->changeTokm());
    // The unit is metres per displayed unit and the polygons are divided by it: 2500 becomes 2.5
    // and 250 becomes 0.25.
    EXPECT_EQ(m->document().units().distanceUnit, 1000);
    EXPECT_TRUE(checked("Unitskilometers"));
    EXPECT_FALSE(checked("Unitsmetersm"));
    EXPECT_EQ(a->myShape->x_raw, OneBased<double>({2.5, 5, 5}));
    EXPECT_EQ(a->myShape->y_raw, OneBased<double>({-1, -1, -3}));
    EXPECT_EQ(b->myShape->x_raw, OneBased<double>({0, 0.25, 0.25}));
    EXPECT_EQ(m->GeometryListBox()->Heading(0), "Vertex X (km)");
    EXPECT_EQ(m->GeometryListBox()->Heading(1), "Vertex depth (km)");
    EXPECT_EQ(m->GeometryListBox()->Heading(2), "Segment dip (°)");
    // The data windows rescale first; the section then takes new bounds, reloads the bodies,
    // redraws and loads the observations of both data windows. A changed order fails the
    // comparison.
    EXPECT_EQ(callLog(), QStringList({"gravity.distanceUnitsChange", "magnetic.distanceUnitsChange",
                             "section.updateBounds", "section.loadModelData", "section.updateSectionCanvas",
                             "section.loadObservations gravity gravity",
                             "section.loadObservations magnetic magnetic"}));
    EXPECT_EQ(m->document().edges().leftEdge, 0) << "edges stay in metres";
    EXPECT_EQ(m->document().edges().rightEdge, 100);
    // The stored coordinates were rewritten, yet a change of unit does not count as an edit of the
    // model.
    EXPECT_FALSE(m->document().changed());

    EXPECT_TRUE(m->changeToMeters());
    EXPECT_TRUE(checked("Unitsmetersm"));
    EXPECT_FALSE(checked("Unitskilometers"));
    // The coordinates are multiples of 125 m, hence of 0.125 km, which binary doubles hold
    // exactly, so going there and back restores them without a rounding error.
    EXPECT_EQ(a->myShape->x_raw, OneBased<double>({2500, 5000, 5000}));
    EXPECT_EQ(b->myShape->y_raw, OneBased<double>({0, 0, -125}));
    EXPECT_EQ(m->GeometryListBox()->Heading(0), "Vertex X (m)");
    EXPECT_EQ(m->GeometryListBox()->Heading(1), "Vertex depth (m)");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Units, ChoosingTheUnitInForceTouchesNothing)
{
    BodyRef a = addBody({{2500, -1000}, {5000, -1000}, {5000, -3000}}, 2.67, 0.001, 0.0001);
    linkNeighbours();
    // Planted texts reveal a rewrite: a switch that ran in full would replace them with formatted
    // numbers.
    m->ListBox1()->setCell(0, 2, "typed");
    m->ListBox1()->setCell(0, 3, "typed");
    m->GeometryListBox()->setHeading(0, "mine");
    // Sets a mark that contradicts the unit in force, g/cc, to show which of the two the action
    // goes by.
    Menu::instance().item("Unitskgpm3")->setChecked(true);

    EXPECT_TRUE(m->_Unitsmetersm_Action());
    EXPECT_TRUE(m->_Unitsgpcc_Action());
    EXPECT_TRUE(m->_Unitscgs_Action());
    EXPECT_TRUE(callLog().isEmpty());
    EXPECT_EQ(a->myShape->x_raw(1), 2500);
    EXPECT_EQ(m->ListBox1()->Cell(0, 2), "typed");
    EXPECT_EQ(m->ListBox1()->Cell(0, 3), "typed");
    EXPECT_EQ(m->GeometryListBox()->Heading(0), "mine");
    EXPECT_TRUE(checked("Unitskgpm3")) << "the switch reads its unit, not the marks";

    // Twice the other way: the second call finds the unit in force.
    EXPECT_TRUE(m->_Unitskilometers_Action());
    m->changeToSI();
    m->changeTokgPerm3();
    callLog().clear();
    m->ListBox1()->setCell(0, 2, "again");
    EXPECT_TRUE(m->_Unitskilometers_Action());
    EXPECT_TRUE(m->_Unitsmks_Action());
    EXPECT_TRUE(m->_Unitskgpm3_Action());
    EXPECT_TRUE(callLog().isEmpty());
    // A second conversion would have left 0.0025 here.
    EXPECT_EQ(a->myShape->x_raw(1), 2.5);
    EXPECT_EQ(m->ListBox1()->Cell(0, 2), "again");
}

TEST_F(Units, DensityCellsFollowTheDensityUnit)
{
    addBody({{0, 0}, {1, 0}, {1, -1}}, 2.67);
    addBody({{0, 0}, {1, 0}, {1, -1}}, 0.1);
    linkNeighbours();
    // Cells show the stored density divided by the unit: 2.67 / 0.001 gives 2670 and 0.1 / 0.001
    // gives 100.
    m->changeTokgPerm3();
    EXPECT_EQ(m->document().units().densityUnit, 0.001);
    EXPECT_EQ(m->ListBox1()->Cell(0, 2), "2670");
    EXPECT_EQ(m->ListBox1()->Cell(1, 2), "100");
    EXPECT_EQ(m->ListBox1()->Heading(2), "Density (kg/m^-3)");
    EXPECT_TRUE(checked("Unitskgpm3"));
    EXPECT_FALSE(checked("Unitsgpcc"));
    EXPECT_TRUE(callLog().isEmpty()) << "no anomaly depends on the display unit";
    EXPECT_EQ(m->document().bodies()(1)->density, 2.67);

    m->changeTogPercc();
    EXPECT_EQ(m->ListBox1()->Cell(0, 2), "2.67");
    // Three significant digits and no zero before the point, hence .100 for 0.1.
    EXPECT_EQ(m->ListBox1()->Cell(1, 2), ".100");
    EXPECT_EQ(m->ListBox1()->Heading(2), "Density (g/cc)");
    EXPECT_TRUE(checked("Unitsgpcc"));
    EXPECT_FALSE(checked("Unitskgpm3"));
}

TEST_F(Units, SusceptibilityAndRemanenceCellsFollowTheMagneticUnit)
{
    addBody({{0, 0}, {1, 0}, {1, -1}}, 2.67, 0.001, 0.0001);
    linkNeighbours();
    m->changeToSI();
    EXPECT_EQ(m->document().units().susceptibilityUnit, 0.07957747154594767);
    // Susceptibility is divided by the unit, 0.001 / 0.0796 = 0.01257, shown as .0126; the
    // remanence grows by a factor of 1000, from 0.0001 to 0.1.
    EXPECT_EQ(cells(0), QStringList({"1", "B1", "2.67", ".0126", ".100"}));
    EXPECT_EQ(m->ListBox1()->Heading(3), "Suscept. (SI)");
    EXPECT_EQ(m->ListBox1()->Heading(4), "Remn. Inten. (A/m)");
    EXPECT_TRUE(checked("Unitsmks"));
    EXPECT_FALSE(checked("Unitscgs"));
    EXPECT_EQ(callLog(),
        QStringList({"magnetic.updateRMS", "section.loadModelData", "section.updateSectionCanvas"}));
    EXPECT_EQ(m->document().bodies()(1)->susceptibility, 0.001);

    callLog().clear();
    // With the reload failing, the log below still ends in the canvas update and no message
    // appears, unlike the distance switch in
    // AFailedSectionReloadIsReportedOnceAndTheObservationsStillLoad.
    section.loads = false;
    m->changeTocgs();
    EXPECT_EQ(cells(0), QStringList({"1", "B1", "2.67", ".00100", "1.00E-4"}));
    EXPECT_EQ(m->ListBox1()->Heading(3), "Suscept. (cgs)");
    EXPECT_EQ(m->ListBox1()->Heading(4), "Rem. Inten. (emu/cc)");
    EXPECT_TRUE(checked("Unitscgs"));
    EXPECT_FALSE(checked("Unitsmks"));
    EXPECT_EQ(callLog(),
        QStringList({"magnetic.updateRMS", "section.loadModelData", "section.updateSectionCanvas"}))
        << "the magnetic switches do not look at the reload's result";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Units, AFailedSectionReloadIsReportedOnceAndTheObservationsStillLoad)
{
    addBody({{0, 0}, {1000, 0}, {1000, -1000}});
    linkNeighbours();
    section.loads = false;
    EXPECT_TRUE(m->changeTokm());
    EXPECT_EQ(dialogs.messages(), QStringList({"Error updating model to section"}));
    // Compared with a successful switch, section.updateSectionCanvas is the one call left out: the
    // section is not redrawn from a model it failed to load.
    EXPECT_EQ(callLog(), QStringList({"gravity.distanceUnitsChange", "magnetic.distanceUnitsChange",
                             "section.updateBounds", "section.loadModelData",
                             "section.loadObservations gravity gravity",
                             "section.loadObservations magnetic magnetic"}));
}

TEST_F(Units, AloneTheSwitchesTouchOnlyTheModelWindowAndThePolygons)
{
    BodyRef a = addBody({{1500, 0}, {3000, 0}, {3000, -500}});
    EXPECT_TRUE(m->changeTokm());
    m->changeToSI();
    m->changeTokgPerm3();
    EXPECT_EQ(a->myShape->x_raw, OneBased<double>({1.5, 3, 3}));
    EXPECT_TRUE(callLog().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Units, WithoutBodiesMarksAndHeadingsStillChange)
{
    // Each switch runs over an empty body list here; marks and headings must not hang on there
    // being a cell to rewrite.
    m->changeTokm();
    m->changeToSI();
    m->changeTokgPerm3();
    EXPECT_EQ(m->ListBox1()->ListCount(), 0);
    EXPECT_TRUE(checked("Unitskilometers") && checked("Unitsmks") && checked("Unitskgpm3"));
    EXPECT_EQ(m->ListBox1()->Heading(2), "Density (kg/m^-3)");
    EXPECT_EQ(m->ListBox1()->Heading(3), "Suscept. (SI)");
    EXPECT_EQ(m->GeometryListBox()->Heading(1), "Vertex depth (km)");
}

} // namespace
