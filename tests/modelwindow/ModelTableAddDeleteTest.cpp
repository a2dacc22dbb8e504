// Adding and deleting bodies and vertices: new bodies, the windows told and in which order, renumbering, failures.
#include "modelwindow/ModelWindowFixture.h"

#include "common/StationFailure.h"
#include "modelwindow/BodyColor.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Each test drives the model window through its buttons and lists, then checks the document, the
// two lists and, where neighbour windows are open, the order of the calls they logged. Document
// bodies and vertices count from 1 while list rows count from 0, so row 0 shows body 1. The two
// helpers read the same facts from opposite sides, one from the cells on show and one from the
// document, so a test can prove that they agree. Several tests enable the Delete button by hand to
// reach checks that the disabled button would otherwise hide.
class AddDelete : public ModelWindowFixture {
protected:
    QStringList column(EditableList& list, int c)
    {
        QStringList out;
        for (int r = 0; r < list.ListCount(); ++r)
            out << list.Cell(r, c);
        return out;
    }
    // Reads the labels from the document, not from the list, in body order. Each body must have a
    // polygon, as its pointer is followed unchecked.
    QStringList labels()
    {
        QStringList out;
        for (const BodyRef& b : m->document().bodies())
            out << QString::fromStdString(b->myShape->label);
        return out;
    }
};

} // namespace

TEST_F(AddDelete, AddBodyMakesTheMiddleThirdRectangleInTheDisplayUnit)
{
    addBodies(1);
    ASSERT_EQ(m->document().bodies().ubound(), 1);
    const body& b = *m->document().bodies()(1);
    const PolygonThing& p = *b.myShape;
    EXPECT_EQ(p.label, "1");
    // The section runs from 0 to 100, so a third is 33.33: the left side is 0 + 33.33 and the
    // right side 100 - 33.33. The comparison is exact to the last digit, so computing the right
    // side another way, such as 2 * 100 / 3, could fail here.
    EXPECT_EQ(p.x_raw, OneBased<double>({33.333333333333336, 66.66666666666666, 66.66666666666666, 33.333333333333336}));
    EXPECT_EQ(p.y_raw, OneBased<double>({0, 0, -33.333333333333336, -33.333333333333336}));
    EXPECT_EQ(p.x.ubound(), 4);
    EXPECT_EQ(b.density, 0.1);
    EXPECT_EQ(b.susceptibility, 0.001);
    EXPECT_EQ(b.remanence, 0.0001);
    EXPECT_EQ(b.remDec, m->document().field().MagDeclination);
    EXPECT_EQ(b.remInc, m->document().field().MagInclination);
    EXPECT_EQ(p.xScale(), 1);

    // Raw vertices are held in the display unit and xScale leads back to metres: 0.0333 * 1000 is
    // the same 33.3 m as the first body's left side.
    m->changeTokm();
    addBodies(1);
    const PolygonThing& k = *m->document().bodies()(2)->myShape;
    EXPECT_EQ(k.label, "2");
    EXPECT_EQ(k.x_raw, OneBased<double>({0.03333333333333333, 0.06666666666666665, 0.06666666666666665, 0.03333333333333333}));
    EXPECT_EQ(k.y_raw, OneBased<double>({0, 0, -0.03333333333333333, -0.03333333333333333}));
    EXPECT_EQ(k.xScale(), 1000);
}

// Edges so far apart that their difference is beyond a double still give a body inside them.
TEST_F(AddDelete, AddBodyBetweenTheFarthestEdgesGetsFiniteVertices)
{
    // 1e308 - (-1e308) is 2e308, past the largest double of about 1.8e308, so subtracting the
    // edges first would give infinity. The first pair also has its left edge greater than its
    // right one.
    for (const auto& [left, right] : {std::pair{1e308, -1e308}, std::pair{-1.7e308, 1.7e308}}) {
        changeEdges(m->document(), [&](SectionEdges& e) {
            e.leftEdge = left;
            e.rightEdge = right;
        });
        addBodies(1);
        const PolygonThing& p = *m->document().bodies()(m->document().bodies().ubound())->myShape;
        // Dividing before subtracting keeps every step finite. For the second pair the third is
        // about 1.13e308, which puts the sides near -5.7e307 and 5.7e307.
        const double third = right / 3 - left / 3;
        EXPECT_EQ(p.x_raw, OneBased<double>({third + left, right - third, right - third, third + left}));
        // Finite vertices are not enough: the dip in column 2 is worked out from them and must not
        // overflow either.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_FALSE(vertexList().Cell(r, c).contains("inf")) << vertexList().Cell(r, c).toStdString();
    }
}

TEST_F(AddDelete, NewBodiesStepRoundTheHues)
{
    addBodies(4);
    // The hue advances by about 0.3096 a body and wraps at 1: the fourth would be 1.2384 and so
    // becomes 0.2384.
    const double hues[] = {0.30960, 0.61920, 0.92879, 0.23839};
    for (int i = 1; i <= 4; ++i) {
        const QColor c = toQColor(m->document().bodies()(i)->myShape->myColor);
        EXPECT_NEAR(c.hsvHueF(), hues[i - 1], 0.003) << i;
        EXPECT_NEAR(c.hsvSaturationF(), 0.9, 0.005) << i;
        EXPECT_NEAR(c.valueF(), 0.9, 0.005) << i;
    }
}

TEST_F(AddDelete, TheNewRowShowsTheBodyInTheDisplayUnits)
{
    addBodies(1);
    EXPECT_EQ(bodiesList().Cell(0, 0), "1");
    EXPECT_EQ(bodiesList().Cell(0, 1), "1");
    // Numbers show three significant digits without a leading zero, and very small ones go over to
    // an exponent.
    EXPECT_EQ(bodiesList().Cell(0, 2), ".100");
    EXPECT_EQ(bodiesList().Cell(0, 3), ".00100");
    EXPECT_EQ(bodiesList().Cell(0, 4), "1.00E-4");
    EXPECT_EQ(bodiesList().Cell(0, 5), ".000");
    EXPECT_EQ(bodiesList().Cell(0, 6), "59.2");
    EXPECT_EQ(bodiesList().Cell(0, 7), "");

    m->changeTokgPerm3();
    m->changeToSI();
    addBodies(1);
    EXPECT_EQ(bodiesList().Cell(1, 0), "2");
    // The stored values are the same as the first body's; only the display differs. Density is 0.1
    // * 1000 = 100, susceptibility 0.001 * 4π = .0126 and remanence 0.0001 * 1000 = .100.
    EXPECT_EQ(bodiesList().Cell(1, 2), "100");
    EXPECT_EQ(bodiesList().Cell(1, 3), ".0126");
    EXPECT_EQ(bodiesList().Cell(1, 4), ".100") << "A/m while cgs is not checked";
}

TEST_F(AddDelete, AddingABodyTellsTheSectionThenTheDataWindowsAndMarksTheModel)
{
    openNeighbours();
    markSaved();
    addBodies(1);
    // The order matters: the section takes the new polygon first, both data windows recompute
    // before either announces its result, and the section loads its profiles last, when both
    // anomalies are up to date.
    EXPECT_EQ(callLog(), QStringList({"section.addBody 1", "gravity.recompute", "magnetic.recompute", "gravity.calculated", "magnetic.calculated",
                             "canvas.clearSelection", "canvas.Refresh erase", "section.loadModelData"}));
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified());
    EXPECT_EQ(bodiesList().ListIndex(), 0);
    EXPECT_EQ(m->showBody(), 1);
    EXPECT_EQ(vertexList().ListCount(), 4);
    EXPECT_TRUE(m->DeleteBodyButton()->isEnabled());
    EXPECT_FALSE(ModelTableInternals::loading(*m));
}

TEST_F(AddDelete, AddPointSplitsTheEdgeAfterTheSelectedVertex)
{
    addBodies(1);
    // Opened after the body is added, so that the log holds only what the new vertex causes.
    openNeighbours();
    focusVertices();
    markSaved();
    clickAdd();
    const PolygonThing& p = *m->document().bodies()(1)->myShape;
    ASSERT_EQ(p.x_raw.ubound(), 5);
    // The closing edge runs from vertex 4 at (33.33, -33.33) back to vertex 1 at (33.33, 0). Its
    // midpoint, at depth -16.67, goes to the end as vertex 5.
    EXPECT_EQ(p.x_raw(5), 33.333333333333336) << "no row selected: the closing edge";
    EXPECT_EQ(p.y_raw(5), -16.666666666666668);
    EXPECT_EQ(callLog(), QStringList({"gravity.recompute", "magnetic.recompute", "gravity.calculated", "magnetic.calculated", "canvas.Refresh erase",
                             "section.loadModelData"}));
    EXPECT_TRUE(m->document().changed()) << "the new vertex is saved with the model";
    EXPECT_TRUE(m->isWindowModified());

    // A planted text shows whether the row before the new vertex is rewritten: its edge now ends
    // at the new vertex, so its dip has to be worked out again.
    vertexList().setCell(0, 2, "stale");
    vertexList().setListIndex(0);
    clickAdd();
    ASSERT_EQ(p.x_raw.ubound(), 6);
    // Halfway between vertex 1 at 33.33 and vertex 2 at 66.67, inserted between them; the later
    // vertices move down by one.
    EXPECT_EQ(p.x_raw(2), 50);
    EXPECT_EQ(p.y_raw(2), 0);
    const QStringList shown = column(vertexList(), 0) + column(vertexList(), 1) + column(vertexList(), 2);
    EXPECT_EQ(vertexList().Cell(0, 2), ".000") << "the split edge's dip is rewritten";
    // Refills the whole list from the document, to compare with the cells that the insertion wrote
    // one by one.
    m->showBodyVertices(1);
    EXPECT_EQ(column(vertexList(), 0) + column(vertexList(), 1) + column(vertexList(), 2), shown)
        << "the inserted row reads as a refill would show it";
}

TEST_F(AddDelete, DeletePointKeepsThreeVertices)
{
    addBodies(1);
    openNeighbours();
    focusVertices(1);
    markSaved();
    clickDelete();
    const PolygonThing& p = *m->document().bodies()(1)->myShape;
    EXPECT_EQ(p.x_raw.ubound(), 3);
    EXPECT_EQ(p.x_raw(2), 66.66666666666666) << "vertex 3 moved up";
    EXPECT_EQ(vertexList().ListCount(), 3);
    EXPECT_FALSE(m->DeleteBodyButton()->isEnabled());
    EXPECT_TRUE(m->document().changed());
    EXPECT_EQ(callLog(), QStringList({"gravity.recompute", "magnetic.recompute", "gravity.calculated", "magnetic.calculated", "canvas.Refresh erase",
                             "section.loadModelData"}));

    markSaved();
    // With three vertices left the button is disabled. Enabling it by hand sends the click through
    // to the handler, which must itself keep the triangle and cope with no selected row.
    m->DeleteBodyButton()->setEnabled(true);
    vertexList().setListIndex(0);
    clickDelete();
    EXPECT_EQ(p.x_raw.ubound(), 3);
    vertexList().setListIndex(-1);
    clickDelete();
    EXPECT_EQ(dialogs.messages(), QStringList({"Problem deleting point", "No point selected to remove"}));
    EXPECT_FALSE(m->document().changed());
    EXPECT_TRUE(callLog().isEmpty());
}

TEST_F(AddDelete, DeletingTheMiddleBodyRenumbersTheRowsAfterIt)
{
    addBodies(3);
    openNeighbours();
    clickCell(bodiesList(), 1, 1);
    // Clicking the name opens it for editing; Escape closes the editor and leaves the row selected
    // for the deletion.
    key(Qt::Key_Escape);
    markSaved();
    clickDelete();
    // Labels stay with their bodies while the numbers close up: the body labelled 3 is now number
    // 2, and the selection stays on row 1, which shows it.
    EXPECT_EQ(labels(), QStringList({"1", "3"}));
    EXPECT_EQ(column(bodiesList(), 0), QStringList({"1", "2"}));
    EXPECT_EQ(column(bodiesList(), 1), QStringList({"1", "3"}));
    EXPECT_EQ(bodiesList().ListIndex(), 1);
    EXPECT_EQ(m->showBody(), 2);
    // The section is told the number the body had before the deletion, and hears it before the
    // stations recompute.
    EXPECT_EQ(callLog(), QStringList({"section.deleteBody 2", "gravity.recompute", "magnetic.recompute", "gravity.everything",
                             "magnetic.everything", "gravity.recompute", "magnetic.recompute", "section.loadModelData"}));
    EXPECT_TRUE(m->document().changed()) << "the deletion is saved with the model";
    EXPECT_TRUE(m->isWindowModified());
    EXPECT_TRUE(m->DeleteBodyButton()->isEnabled());
    clickDelete();
    EXPECT_EQ(labels(), QStringList({"1"}));
    EXPECT_EQ(bodiesList().ListIndex(), 0);
    EXPECT_TRUE(m->DeleteBodyButton()->isEnabled()) << "the one body left is selected";
    clickDelete();
    EXPECT_EQ(m->document().bodies().ubound(), 0);
    EXPECT_FALSE(m->DeleteBodyButton()->isEnabled()) << "no body left to select";
}

TEST_F(AddDelete, DeletingTheLastRowSelectsTheNewLastAndLabelsAreNotReused)
{
    addBodies(3);
    // The body added last is the selected one, so this removes body 3.
    clickDelete();
    EXPECT_EQ(bodiesList().ListIndex(), 1);
    EXPECT_EQ(m->showBody(), 2);
    EXPECT_EQ(labels(), QStringList({"1", "2"}));
    clickAdd();
    // The new label is 4 although the body is number 3, so a label cannot be derived from the
    // count of bodies.
    EXPECT_EQ(labels(), QStringList({"1", "2", "4"}));
    EXPECT_EQ(bodiesList().Cell(2, 0), "3");
}

TEST_F(AddDelete, DeletingTheOnlyBodyEmptiesBothLists)
{
    addBodies(1);
    clickDelete();
    EXPECT_EQ(m->document().bodies().ubound(), 0);
    EXPECT_EQ(bodiesList().ListCount(), 0);
    EXPECT_EQ(vertexList().ListCount(), 0);
    m->DeleteBodyButton()->setEnabled(true);
    clickDelete();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "showBody names no body: nothing happens";
}

TEST_F(AddDelete, AnIdThatDisagreesWithTheShownBodyStopsTheDeletion)
{
    addBodies(3);
    bodiesList().setListIndex(0);
    // Row 0 stands for body 1 while the vertex list claims body 3. Deleting either could remove
    // the wrong one, so the handler must change nothing.
    m->setShowBody(3); // the vertex list out of step with the selected row
    markSaved();
    clickDelete();
    EXPECT_EQ(dialogs.messages(), QStringList({"Discrepancy in the id of the body to be deleted.  May be corrupt"}));
    EXPECT_EQ(m->document().bodies().ubound(), 3);
    EXPECT_EQ(bodiesList().ListCount(), 3);
    EXPECT_FALSE(m->document().changed());

    bodiesList().setListIndex(-1);
    EXPECT_FALSE(m->DeleteBodyButton()->isEnabled()) << "no body selected";
    // Called directly, because a click on the disabled button would not reach the handler.
    m->DeleteBodyButton_Action();
    EXPECT_EQ(dialogs.messages().last(), "No body selected to remove");
    EXPECT_EQ(m->document().bodies().ubound(), 3);
}

TEST_F(AddDelete, ACanvasThatCannotDropThePolygonIsRebuiltFromTheBodies)
{
    addBodies(2);
    openNeighbours();
    // The fake section now reports that it could not remove the polygon. The body still goes, and
    // one more call at the end redraws the canvas from the remaining bodies.
    section.deletes = false;
    clickDelete();
    EXPECT_EQ(m->document().bodies().ubound(), 1);
    EXPECT_EQ(bodiesList().ListCount(), 1);
    EXPECT_EQ(callLog(), QStringList({"section.deleteBody 2", "gravity.recompute", "magnetic.recompute", "gravity.everything",
                             "magnetic.everything", "gravity.recompute", "magnetic.recompute", "section.loadModelData",
                             "section.updateSectionCanvas"}));
    EXPECT_FALSE(ModelTableInternals::loading(*m));
}

// A body that fails while its row and vertices are written (its polygon has fewer
// depths than distances) leaves the lists taking the user's edits.
TEST_F(AddDelete, AFailureWhileABodyIsListedLeavesTheListsTakingEdits)
{
    addBodies(1);
    auto b = std::make_shared<body>();
    b->myShape = std::make_shared<PolygonThing>();
    b->myShape->rescale_raw(m->document().units().distanceUnit);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{10.0, 0.0}, std::pair{10.0, -10.0}})
        b->myShape->appendRawPoint(x, y);
    // Leaves three distances against two depths, so the failure comes at the third vertex, when
    // the listing is already under way.
    b->myShape->y_raw.remove(3);
    EXPECT_ANY_THROW(m->addBody(b));
    EXPECT_FALSE(ModelTableInternals::loading(*m));
    editCell(bodiesList(), 0, 1, "renamed");
    EXPECT_EQ(m->document().bodies()(1)->myShape->label, "renamed");
}

TEST_F(AddDelete, ABodyWithoutAPolygonIsNotTaken)
{
    openNeighbours();
    markSaved();
    // A body with no polygon and a null body are both turned away with false before the document,
    // the list or a window hears of them.
    EXPECT_FALSE(m->addBody(std::make_shared<body>()));
    EXPECT_FALSE(m->addBody(nullptr));
    EXPECT_EQ(m->document().bodies().ubound(), 0);
    EXPECT_EQ(bodiesList().ListCount(), 0);
    EXPECT_FALSE(m->document().changed());
    EXPECT_TRUE(callLog().isEmpty());
}

TEST_F(AddDelete, NothingHappensWhileNoBodyIsShown)
{
    m->DeleteBodyButton()->setEnabled(true);
    bodiesList().setFocus();
    clickDelete();
    focusVertices();
    // Enabled again because moving the focus may update the button. The first click tries to
    // delete a body, this one a vertex.
    m->DeleteBodyButton()->setEnabled(true);
    clickDelete();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

namespace {

// A gravity window whose stations cannot compute a body of other than four vertices.
class FourVerticesOnly : public FakeDataWindow {
public:
    explicit FourVerticesOnly(const ModelTable& model) : FakeDataWindow("gravity"), model_(model) {}
    // The base call keeps the recompute in the log. A failure is then reported for each body whose
    // outline has not exactly four vertices, under its number counted from 1.
    void recompute() override
    {
        FakeDataWindow::recompute();
        const BodyList& bodies = model_.document().bodies();
        for (int32_t i = 1; i <= bodies.ubound(); ++i)
            if (bodies(i)->myShape->x_raw.ubound() != 4)
                reportStationFailure({FailedCalculation::Anomaly::Gravity, i});
    }

private:
    // Not owned: the model window must outlive this fake.
    const ModelTable& model_;
};

} // namespace

// Add Point and Delete Point told the stations without a check: an outline they could not compute
// gave "Error when calculating grav for measurement" and stayed. Refused as every other edit is,
// the outline before comes back in the model and the vertex list, with one message naming the body.
TEST_F(AddDelete, AVertexAddedOrDeletedThatTheStationsCannotComputeIsGivenBack)
{
    addBodies(1);
    FourVerticesOnly failing(*m);
    m->linkGravityWindow(&failing);
    const PolygonThing& p = *m->document().bodies()(1)->myShape;
    // One rectangle serves both passes, as adding gives five vertices and deleting three, and both
    // fail. The second pass relies on the first having restored all four.
    for (const bool add : {true, false}) {
        SCOPED_TRACE(add ? "Add Point" : "Delete Point");
        focusVertices(1);
        markSaved();
        dialogs.calls.clear();
        // Copies, since p refers to the live polygon that the edit changes.
        const OneBased<double> x = p.x_raw;
        const OneBased<double> y = p.y_raw;
        const QStringList shown = column(vertexList(), 0) + column(vertexList(), 1) + column(vertexList(), 2);
        add ? clickAdd() : clickDelete();
        EXPECT_EQ(dialogs.messages(), QStringList({"The change was not made: the gravity anomaly of body \"1\" could not be "
                                                   "computed at every station."}));
        EXPECT_EQ(p.x_raw, x);
        EXPECT_EQ(p.y_raw, y);
        EXPECT_EQ(column(vertexList(), 0) + column(vertexList(), 1) + column(vertexList(), 2), shown);
        EXPECT_EQ(vertexList().ListIndex(), 1);
        EXPECT_FALSE(m->document().changed());
        EXPECT_FALSE(m->isWindowModified());
    }
    // The fake is a local and is destroyed before the fixture closes the model window, so the link
    // must go first.
    m->linkGravityWindow(nullptr);
}
