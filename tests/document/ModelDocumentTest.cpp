/*
 * Checks what a document says to its listeners, in which order and how often, and when it has its
 * stations computed anew. The usual pattern is a recording listener registered on a fresh
 * document, a few operations, and then its list of words compared whole, so a missing, repeated or
 * misplaced call fails alike. Recording station loops do the same for recomputation. Later tests
 * cover the scopes that join several changes into one edit, the lifetimes of listeners and
 * documents, and the vertex operations, which run as a table of cases.
 */
#include "document/Blocks.h"
#include "document/ModelDocument.h"
#include "document/StationSet.h"

#include "model/PolygonThing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace veltrano {
namespace {

// Writes down what it hears, in order.
struct Heard : DocumentListener {
    // One entry for each call, so comparing the list checks content, order and count together. The
    // end of an edit leaves no entry here, as editDone is not overridden; tests that need it
    // derive from this type and add "done".
    std::vector<std::string> said;
    void bodyAdded(int32_t i) override { said.push_back("added " + std::to_string(i)); }
    void bodyRemoved(int32_t i) override { said.push_back("removed " + std::to_string(i)); }
    void bodyChanged(int32_t i) override { said.push_back("changed " + std::to_string(i)); }
    void overheadChanged(int32_t i) override { said.push_back("overhead " + std::to_string(i)); }
    void modelReplaced() override { said.push_back("replaced"); }
    void boundsChanged() override { said.push_back("bounds"); }
    void unitsChanged() override { said.push_back("units"); }
    void viewChanged() override { said.push_back("view"); }
    void savedStateChanged() override { said.push_back("saved state"); }
};

TEST(ModelDocument, EachOperationIsToldOnceAndOnlyWhenItChangesSomething)
{
    ModelDocument doc;
    Heard heard;
    doc.addListener(&heard);
    // Were the listener held twice, every entry below would come double.
    doc.addListener(&heard); // once is enough

    doc.setEdges({0, 1000, -10, 500});
    // The same edges again are silent, which is why the expected list has a single "bounds" for
    // two calls.
    doc.setEdges({0, 1000, -10, 500});
    doc.setUnits({1000, 1, 1});
    doc.setView({true, false, true});
    doc.setView({true, false, true});
    // The latitude is stored but adds no entry to the list.
    doc.setLatitude(45);
    // Setting the mark gives the first "saved state" entry and markSaved, which clears it, the
    // second.
    doc.restoreSavedState(true);
    EXPECT_TRUE(doc.changed());
    doc.markSaved();
    EXPECT_FALSE(doc.changed());

    EXPECT_EQ(heard.said, (std::vector<std::string>{"bounds", "units", "view", "saved state", "saved state"}));
    EXPECT_EQ(doc.edges().rightEdge, 1000);
    EXPECT_EQ(doc.edges().topEdge, -10);
    EXPECT_EQ(doc.units().distanceUnit, 1000);
    EXPECT_TRUE(doc.view().useRemanent);
    EXPECT_EQ(doc.field().latitude, 45);
}

TEST(ModelDocument, TheFieldIsStoredAsGivenAndToldToNoView)
{
    ModelDocument doc;
    Heard heard;
    doc.addListener(&heard);
    AmbientField field;
    field.MagIntensity = 54000;
    field.MagInclination = 1.1;
    doc.setField(field);
    doc.setField(field);
    doc.setLatitude(40);
    doc.setLatitude(40);
    // The local copy has to follow the latitude set on the document, since setField replaces the
    // whole field: with the old latitude in it, the 40 checked at the end would be overwritten.
    field.latitude = 40;
    field.useMagDecInc = true;
    doc.setField(field);
    EXPECT_TRUE(heard.said.empty());
    EXPECT_EQ(doc.field(), field);
    EXPECT_EQ(doc.field().latitude, 40);

    // A zero keeps the sign it was given, though nothing is told.
    field.MagDeclination = -0.0;
    doc.setField(field);
    // -0.0 == 0.0 holds, so a comparison of the fields could not show whether the value was
    // stored. Only the sign bit tells, and a setter that returned early on an equal value would
    // lose it.
    EXPECT_TRUE(std::signbit(doc.field().MagDeclination));
    EXPECT_TRUE(heard.said.empty());
}

// What the magnetic stations compute with: the document's field and azimuth, and its View
// marks for the induced and the remanent share.
TEST(ModelDocument, TheMagneticSettingsAreTheFieldAndTheViewMarks)
{
    ModelDocument doc;
    AmbientField field;
    field.MagInclination = 1.1;
    field.MagDeclination = 0.2;
    field.MagIntensity = 50000;
    field.ProfileAzimuth = 0.3;
    field.latitude = 12;
    doc.setField(field);
    // The marks stand in the order gravity, induced, remanent. Here only the induced one is on;
    // the second round below turns on the other two, so each magnetic share is seen both on and
    // off.
    doc.setView({false, true, false});
    MagneticSettings s = doc.magneticSettings();
    EXPECT_EQ(s.inclination, 1.1);
    EXPECT_EQ(s.declination, 0.2);
    EXPECT_EQ(s.intensity, 50000);
    EXPECT_EQ(s.azimuth, 0.3);
    EXPECT_TRUE(s.induced);
    EXPECT_FALSE(s.remanent);
    doc.setView({true, false, true});
    s = doc.magneticSettings();
    EXPECT_FALSE(s.induced);
    EXPECT_TRUE(s.remanent) << "gravity's mark is no magnetic one";
}

TEST(ModelDocument, OneBoundUnitOrMarkChangesThatAloneAndIsToldOnce)
{
    ModelDocument doc;
    // The starting values are set before the listener is registered, so its list holds only what
    // the single changes tell.
    doc.setEdges({0, 1000, -10, 500});
    doc.setUnits({1, 1, 1});
    Heard heard;
    doc.addListener(&heard);
    // The member pointer picks the one value to change. The repeat finds 800 already there and
    // tells nothing, and the other three edges must keep the values they had.
    doc.setEdge(&SectionEdges::bottom, 800);
    doc.setEdge(&SectionEdges::bottom, 800);
    doc.setUnit(&DisplayUnits::distanceUnit, 1000);
    doc.setViewMark(&ViewMarks::useInduced, true);
    EXPECT_EQ(heard.said, (std::vector<std::string>{"bounds", "units", "view"}));
    EXPECT_EQ(doc.edges(), (SectionEdges{0, 1000, -10, 800}));
    EXPECT_EQ(doc.units(), (DisplayUnits{1000, 1, 1}));
    EXPECT_EQ(doc.view(), (ViewMarks{false, true, false}));
}

// The vertices are held in the display unit: a switch gives every body's in the new one.
TEST(ModelDocument, ASwitchOfTheDistanceUnitGivesEveryBodysVerticesInTheNewOne)
{
    ModelDocument doc;
    doc.setUnits({1, 1, 1});
    doc.addBody(testing::block(100));
    doc.addBody(testing::block(-300));
    Heard heard;
    doc.addListener(&heard);
    doc.setDistanceUnit(1000);
    // The repeat must not convert again: 100 in metres becomes 0.1 at a unit of 1000, and a second
    // conversion would make it 0.0001. The switch is told as one "units", with no "changed" for
    // the bodies.
    doc.setDistanceUnit(1000);
    EXPECT_EQ(heard.said, std::vector<std::string>{"units"});
    EXPECT_EQ(doc.units().distanceUnit, 1000);
    for (const auto& [i, x, y] : {std::tuple{1, 0.1, -0.02}, std::tuple{2, -0.3, -0.02}}) {
        EXPECT_DOUBLE_EQ(doc.bodies()(i)->myShape->x_raw[1], x) << i;
        EXPECT_DOUBLE_EQ(doc.bodies()(i)->myShape->y_raw[1], y) << i;
    }
    // The way back multiplies what the switch divided: -0.3 becomes -300 again, compared with a
    // tolerance as the value went through two conversions.
    doc.setDistanceUnit(1);
    EXPECT_DOUBLE_EQ(doc.bodies()(2)->myShape->x_raw[1], -300);
}

TEST(ModelDocument, AListenerRemovedWhileTheOthersAreToldHearsNoMore)
{
    ModelDocument doc;
    Heard second;
    // Takes another listener off the document from inside a callback, that is, while the document
    // is still going through its listeners.
    struct Leaving : DocumentListener {
        ModelDocument* doc = nullptr;
        DocumentListener* other = nullptr;
        int heard = 0;
        void boundsChanged() override
        {
            ++heard;
            doc->removeListener(other);
        }
    } first;
    first.doc = &doc;
    first.other = &second;
    // The order matters: the listener that removes has to be told first. The other way round, the
    // second would already have heard the change when it was removed.
    doc.addListener(&first);
    doc.addListener(&second);
    doc.setEdges({1, 2, 3, 4});
    EXPECT_EQ(first.heard, 1);
    EXPECT_TRUE(second.said.empty());
}

// The operations have the stations of the kinds they change compute it anew, kind by kind, the
// gravity stations first, whatever order their loops were given in; what no station computes
// with (a label) leaves them alone.
TEST(ModelDocument, TheStationsComputeWhatEachOperationChangesKindByKindGravityFirst)
{
    struct Recorded : StationLoop {
        std::string name;
        std::vector<std::string>* said = nullptr;
        // Left empty, so a loop run this way would leave no entry; the lists below count
        // recomputations alone.
        void runOverStations(const std::function<void(int32_t k)>&, bool) override {}
        void runRecomputation(const std::function<void()>& recomputation) override
        {
            // The name is written before the work is run, so the list gives the order in which the
            // kinds start.
            said->push_back(name);
            recomputation();
        }
    };
    ModelDocument doc;
    for (int n = 0; n < 3; ++n)
        doc.addBody(testing::block(10 * n));
    std::vector<std::string> said;
    Recorded gravity, magnetic;
    gravity.name = "gravity";
    magnetic.name = "magnetic";
    gravity.said = magnetic.said = &said;
    // Registered in the reverse of the expected order, so that gravity coming first cannot be a
    // result of the registration.
    doc.setStationLoop(Stations::Magnetic, &magnetic);
    doc.setStationLoop(Stations::Gravity, &gravity);
    using V = ModelDocument::BodyValue;
    const std::vector<std::string> both{"gravity", "magnetic"};
    // Every station computed anew: the overhead marks set again as the edit ends.
    const std::vector<std::string> every{"gravity", "magnetic", "gravity", "magnetic"};
    // The cases run one after another on the same document, so their order counts. The second
    // RemInc of 0.5 expects nothing only because the case before it stored that value, and the
    // vertex deleted from body 2 follows one inserted there. Reading a model and replacing the
    // bodies expect one magnetic entry ahead of the two rounds over both kinds.
    const struct {
        std::function<void()> change;
        std::vector<std::string> computed;
    } cases[] = {
        {[&] { doc.shapeEdited(2); }, both},
        {[&] { doc.setVertex(2, 1, 3, -3); }, both},
        {[&] { doc.insertVertex(2, 1); }, both},
        {[&] { doc.deleteVertex(2, 2); }, both},
        {[&] { doc.addBody(testing::block(40)); }, both},
        {[&] { doc.setBodyValue(3, V::Density, 2); }, {"gravity"}},
        {[&] { doc.setBodyValue(3, V::Susceptibility, 0.5); }, {"magnetic"}},
        {[&] { doc.setBodyValue(3, V::RemInc, 0.5); }, {"magnetic"}},
        {[&] { doc.setBodyValue(3, V::RemInc, 0.5); }, {}},
        {[&] { doc.setLabel(3, "c"); }, {}},
        {[&] { doc.removeBody(1); }, every},
        {[&] { ModelDocument::Read(doc).done(); }, {"magnetic", "gravity", "magnetic", "gravity", "magnetic"}},
        {[&] { doc.replaceBodies(doc.bodies()); }, {"magnetic", "gravity", "magnetic", "gravity", "magnetic"}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so an entry belongs to the change just made.
        said.clear();
        c.change();
        EXPECT_EQ(said, c.computed);
    }
}

// A listener that goes leaves the document, and a document that goes leaves its listeners: no
// one is told through a pointer that outlived what it pointed at.
// A view hears that an operation is done once: after each change made alone, or once at the
// end of the outermost edit, whatever the edit told in between.
TEST(ModelDocument, AnEditIsDoneOnceWhenItsOutermostScopeEnds)
{
    struct Done : Heard {
        void editDone() override { said.push_back("done"); }
    };
    ModelDocument doc;
    Done heard;
    doc.addListener(&heard);
    doc.setView({true, true, false});
    // The document holds no body here: the number is told as it was given.
    doc.shapeEdited(1);
    EXPECT_EQ(heard.said, (std::vector<std::string>{"view", "done", "changed 1", "done"}))
        << "the change and both kinds of stations computing it as one";

    heard.said.clear();
    {
        // The scope is the edit: it begins with this object and ends with its destructor. The
        // inner one ends earlier without a "done", because this one is still open.
        const ModelDocument::Edit edit(doc);
        doc.restoreSavedState(true);
        {
            const ModelDocument::Edit inner(doc);
            doc.shapeEdited(2);
        }
        doc.setUnits({1000, 1, 1});
        doc.setUnits({1000, 1, 1});
        // Compared while the outer edit is still open: the changes are told at once, and only the
        // "done" waits.
        EXPECT_EQ(heard.said, (std::vector<std::string>{"saved state", "changed 2", "units"}));
    }
    EXPECT_EQ(heard.said, (std::vector<std::string>{"saved state", "changed 2", "units", "done"}));

    heard.said.clear();
    {
        const ModelDocument::Edit nothing(doc);
    }
    EXPECT_EQ(heard.said, (std::vector<std::string>{"done"})) << "an edit that changed nothing is done all the same";
}

// What the user is told of an edit comes after every view heard it done: once each, in order,
// at once outside an edit; one that fails keeps none of the others from running, and the edit
// ended by done() hands its failure on.
TEST(ModelDocument, WhatComesAfterAnEditRunsOnceEveryViewHeardItDone)
{
    struct Done : Heard {
        void editDone() override { said.push_back("done"); }
    };
    ModelDocument doc;
    Done first, second;
    doc.addListener(&first);
    doc.addListener(&second);
    // The list of the listener registered last is used for the later entries too, so an entry
    // after its "done" comes after both listeners heard the edit end.
    std::vector<std::string>& said = second.said;
    doc.afterEdit([&] { said.push_back("at once"); });
    EXPECT_EQ(said, (std::vector<std::string>{"at once"}));

    said.clear();
    first.said.clear();
    {
        const ModelDocument::Edit edit(doc);
        {
            const ModelDocument::Edit inner(doc);
            // Asked for in the inner edit, yet run after the outermost one. The size is read when
            // it runs: 2 means the first listener already has "saved state" and "done", where
            // running too early would give 1.
            doc.afterEdit([&] { said.push_back("told " + std::to_string(first.said.size())); });
        }
        doc.restoreSavedState(true);
        doc.afterEdit([&] { said.push_back("told again"); });
        EXPECT_EQ(said, (std::vector<std::string>{"saved state"}));
    }
    EXPECT_EQ(said, (std::vector<std::string>{"saved state", "done", "told 2", "told again"}));

    said.clear();
    // Ended by an explicit done() instead of by its destructor, so that the failure can reach the
    // caller.
    ModelDocument::Edit failing(doc);
    doc.afterEdit([] { throw std::runtime_error("no"); });
    // Queued behind the one that throws, to show that it still runs before the failure is handed
    // on.
    doc.afterEdit([&] { said.push_back("told"); });
    EXPECT_THROW(failing.done(), std::runtime_error);
    EXPECT_EQ(said, (std::vector<std::string>{"done", "told"}));
    said.clear();
    {
        // The object ended by done() still exists here, so the "done" of this new edit also shows
        // that done() closed the earlier one: otherwise this would be an inner edit and say
        // nothing.
        const ModelDocument::Edit edit(doc);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"done"})) << "each runs once";
}

TEST(ModelDocument, AListenerOrADocumentThatGoesIsForgotten)
{
    ModelDocument doc;
    Heard staying;
    {
        // Goes out of scope while still registered. The next change would be told through a
        // dangling pointer if its destructor did not take it off the document.
        Heard going;
        doc.addListener(&going);
        doc.addListener(&staying);
    }
    doc.setEdges({1, 2, 3, 4});
    EXPECT_EQ(staying.said, (std::vector<std::string>{"bounds"}));
    auto shortLived = std::make_unique<ModelDocument>();
    shortLived->addListener(&staying);
    // The reverse case: the document goes first, and the listener must forget it, or its own
    // destructor would later reach for a document that is gone. It stays registered with the other
    // one, as its second entry shows.
    shortLived.reset();
    doc.setEdges({5, 6, 7, 8});
    EXPECT_EQ(staying.said.size(), 2u);
}

TEST(ModelDocument, BodyOperationsChangeTheBodyTheyNameAndSaySo)
{
    ModelDocument doc;
    Heard heard;
    doc.addListener(&heard);
    for (int n = 0; n < 2; ++n) {
        auto b = std::make_shared<body>();
        b->myShape = std::make_shared<PolygonThing>();
        doc.addBody(b);
    }
    doc.setBodyValue(2, ModelDocument::BodyValue::Density, 2.67);
    doc.setBodyValue(1, ModelDocument::BodyValue::RemInc, -0.5);
    doc.setLabel(2, "Dyke");
    doc.setOverhead(1, true);
    doc.setOverhead(1, true);
    doc.shapeEdited(2);
    doc.removeBody(1);

    // The label is told as a change of the body. Setting the same overhead mark twice is told
    // twice, unlike the repeated edges or units of the tests above.
    EXPECT_EQ(heard.said, (std::vector<std::string>{"added 1", "added 2", "changed 2", "changed 1", "changed 2",
                              "overhead 1", "overhead 1", "changed 2", "removed 1"}));
    ASSERT_EQ(doc.bodies().ubound(), 1);
    // With body 1 removed the second one moves up to number 1, so its density and label are looked
    // for there.
    EXPECT_EQ(doc.bodies()(1)->density, 2.67);
    EXPECT_EQ(doc.bodies()(1)->myShape->label, "Dyke");

    BodyList none;
    doc.replaceBodies(none);
    EXPECT_EQ(doc.bodies().ubound(), 0);
    EXPECT_EQ(heard.said.back(), "replaced");
}

// Two bodies, each a unit square (0,0) (10,0) (10,-10) (0,-10), the second one's vertex 2 at -0 depth.
struct PolygonCase {
    const char* name;
    std::function<bool(ModelDocument&)> operation; // false: the document refused it
    // What the operation must return. Setters that return nothing are wrapped in a lambda that
    // returns true.
    bool done;
    std::vector<std::string> said;
    // Gets both shapes, so a case can also check that the body it did not name kept its vertices
    // or colour.
    std::function<void(const PolygonThing& first, const PolygonThing& second)> check;
};

class PolygonOperations : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonOperations, ChangeTheNamedBodyAndAreToldOnceWhenDone)
{
    const PolygonCase& c = GetParam();
    ModelDocument doc;
    for (int n = 0; n < 2; ++n) {
        auto b = std::make_shared<body>();
        b->myShape = std::make_shared<PolygonThing>();
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, -10.0}, {0.0, -10.0}})
            b->myShape->appendRawPoint(x, y);
        b->myShape->myColor = {1, 2, 3};
        doc.addBody(b);
    }
    // Written straight into the shape and before the listener is registered, so it leaves no
    // entry.
    doc.bodies()(2)->myShape->y_raw(2) = -0.0;
    Heard heard;
    doc.addListener(&heard);
    EXPECT_EQ(c.operation(doc), c.done);
    EXPECT_EQ(heard.said, c.said);
    c.check(*doc.bodies()(1)->myShape, *doc.bodies()(2)->myShape);
}

// The arrays count from 1 up to ubound; the result is a plain vector that can be compared with a
// list.
std::vector<double> xs(const PolygonThing& p)
{
    std::vector<double> v;
    for (int32_t k = 1; k <= p.x_raw.ubound(); ++k)
        v.push_back(p.x_raw(k));
    return v;
}
std::vector<double> ys(const PolygonThing& p)
{
    std::vector<double> v;
    for (int32_t k = 1; k <= p.y_raw.ubound(); ++k)
        v.push_back(p.y_raw(k));
    return v;
}
const std::vector<double> square_x{0, 10, 10, 0};
const std::vector<double> square_y{0, 0, -10, -10};

// The lambda at the end names each test after its row, so the names have to be unique and fit for
// a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(Cases, PolygonOperations,
    ::testing::Values(
        PolygonCase{"Colour", [](ModelDocument& d) { d.setColor(2, {10, 20, 30}); return true; }, true, {"changed 2"},
            [](const PolygonThing& a, const PolygonThing& b) {
                EXPECT_EQ(b.myColor, (Color{10, 20, 30}));
                EXPECT_EQ(a.myColor, (Color{1, 2, 3}));
            }},
        PolygonCase{"Vertex", [](ModelDocument& d) { d.setVertex(1, 3, 12.5, -20); return true; }, true,
            {"changed 1"},
            [](const PolygonThing& a, const PolygonThing& b) {
                // Vertex 3 alone moves, from (10, -10) to (12.5, -20).
                EXPECT_EQ(xs(a), (std::vector<double>{0, 10, 12.5, 0}));
                EXPECT_EQ(ys(a), (std::vector<double>{0, 0, -20, -10}));
                EXPECT_EQ(xs(b), square_x);
            }},
        // A zero given for a -0 compares the same: stored with its sign, nothing told.
        PolygonCase{"SameVertex", [](ModelDocument& d) { d.setVertex(2, 2, 10, 0.0); return true; }, true, {},
            [](const PolygonThing&, const PolygonThing& b) {
                EXPECT_EQ(ys(b), square_y);
                // The comparison with square_y passes for -0 as well as 0, so the sign is checked
                // apart.
                EXPECT_FALSE(std::signbit(b.y_raw(2)));
            }},
        PolygonCase{"InsertVertex", [](ModelDocument& d) { return d.insertVertex(2, 4); }, true, {"changed 2"},
            [](const PolygonThing& a, const PolygonThing& b) {
                EXPECT_EQ(xs(b), (std::vector<double>{0, 10, 10, 0, 0}));
                // The new vertex follows vertex 4, halfway along the closing side from (0, -10)
                // back to (0, 0), hence (0, -5). The next case names vertex 5 of a four-cornered
                // body and is refused.
                EXPECT_EQ(ys(b), (std::vector<double>{0, 0, -10, -10, -5}));
                EXPECT_EQ(xs(a), square_x);
            }},
        PolygonCase{"InsertNoVertex", [](ModelDocument& d) { return d.insertVertex(1, 5); }, false, {},
            [](const PolygonThing& a, const PolygonThing&) { EXPECT_EQ(xs(a), square_x); }},
        PolygonCase{"DeleteVertex", [](ModelDocument& d) { return d.deleteVertex(1, 2); }, true, {"changed 1"},
            [](const PolygonThing& a, const PolygonThing& b) {
                // Vertex 2, at (10, 0), is gone and the later ones move up by one.
                EXPECT_EQ(xs(a), (std::vector<double>{0, 10, 0}));
                EXPECT_EQ(ys(a), (std::vector<double>{0, -10, -10}));
                EXPECT_EQ(ys(b), square_y);
            }},
        PolygonCase{"DeleteBelowThree",
            [](ModelDocument& d) { return d.deleteVertex(1, 1) && d.deleteVertex(1, 1); }, false, {"changed 1"},
            [](const PolygonThing& a, const PolygonThing&) {
                // The first deletion leaves three vertices and is told; the second is refused, so
                // the shape stays as the first left it and "changed 1" appears once.
                EXPECT_EQ(xs(a), (std::vector<double>{10, 10, 0}));
            }}),
    [](const ::testing::TestParamInfo<PolygonCase>& row) { return std::string(row.param.name); });

TEST(ModelDocument, BodyNumbersCountOnFromTheLastOne)
{
    ModelDocument doc;
    EXPECT_EQ(doc.takeBodyNumber(), 1);
    EXPECT_EQ(doc.takeBodyNumber(), 2);
    // Sets the last number given out, not the next one: after 7 comes 8. Reading it in between
    // does not count on.
    doc.setLastAddedBody(7);
    EXPECT_EQ(doc.lastAddedBody(), 7);
    EXPECT_EQ(doc.takeBodyNumber(), 8);
}

} // namespace
} // namespace veltrano
