// Which operations mark the model and each set of stations changed since their file, and which
// leave the mark as it is.
#include "document/Blocks.h"
#include "document/KeptDocument.h"
#include "document/ModelDocument.h"
#include "document/StationSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrano {
namespace {

// Hears the saved mark told, and the edits done.
struct MarkHeard : DocumentListener {
    int told = 0;
    int done = 0;
    void savedStateChanged() override { ++told; }
    void editDone() override { ++done; }
};

// Two blocks, the first of density 1, labelled "A", with three stations over them, computed.
void twoBlocksAndStations(ModelDocument& doc)
{
    for (const double left : {0.0, 100.0}) {
        BodyRef b = testing::block(left);
        b->density = 1;
        b->myShape->label = "A";
        doc.addBody(b);
    }
    StationSet<Measurement>& set = *doc.gravityStations();
    for (int32_t k = 1; k <= 3; ++k) {
        set.append();
        set.move(k, 50.0 * (k - 1), 0);
        set.recompute(k);
    }
}

struct MarkCase {
    const char* name;
    std::function<void(ModelDocument&)> operation;
    bool marks;
};

class ModelMark : public ::testing::TestWithParam<MarkCase> {};

// Saved, an operation marks the model changed or leaves it saved, telling no mark of its own;
// changed, no operation takes the mark away.
TEST_P(ModelMark, FollowsWhatTheModelFileHolds)
{
    const MarkCase& c = GetParam();
    for (const bool before : {false, true}) {
        ModelDocument doc;
        twoBlocksAndStations(doc);
        doc.restoreSavedState(before);
        MarkHeard heard;
        doc.addListener(&heard);
        c.operation(doc);
        EXPECT_EQ(doc.changed(), before || c.marks) << (before ? "changed before" : "saved before");
        EXPECT_EQ(heard.told, 0) << "shown when the edit is done";
        doc.removeListener(&heard);
    }
}

using BodyValue = ModelDocument::BodyValue;

AmbientField fieldAtLatitude(const ModelDocument& doc, double latitude)
{
    AmbientField field = doc.field();
    field.latitude = latitude;
    return field;
}

INSTANTIATE_TEST_SUITE_P(Operations, ModelMark,
    ::testing::Values(
        // What the model file holds: the bodies, their values, labels, colours and vertices,
        // and the field the user enters.
        MarkCase{"AddBody", [](ModelDocument& d) { d.addBody(testing::block(300)); }, true},
        MarkCase{"RemoveBody", [](ModelDocument& d) { d.removeBody(1); }, true},
        MarkCase{"ReplaceBodies", [](ModelDocument& d) { d.replaceBodies(BodyList()); }, true},
        MarkCase{"BodyValue", [](ModelDocument& d) { d.setBodyValue(1, BodyValue::Density, 2); }, true},
        MarkCase{"SameBodyValue", [](ModelDocument& d) { d.setBodyValue(1, BodyValue::Density, 1); }, false},
        MarkCase{"Label", [](ModelDocument& d) { d.setLabel(1, "B"); }, true},
        MarkCase{"SameLabel", [](ModelDocument& d) { d.setLabel(1, "A"); }, false},
        MarkCase{"Colour", [](ModelDocument& d) { d.setColor(1, {1, 2, 3}); }, true},
        MarkCase{"SameColour", [](ModelDocument& d) { d.setColor(1, d.bodies()(1)->myShape->myColor); }, false},
        MarkCase{"Vertex", [](ModelDocument& d) { d.setVertex(1, 1, 5, -20); }, true},
        MarkCase{"SameVertex", [](ModelDocument& d) { d.setVertex(1, 1, 0, -20); }, false},
        MarkCase{"InsertVertex", [](ModelDocument& d) { EXPECT_TRUE(d.insertVertex(1, 2)); }, true},
        MarkCase{"InsertNoVertex", [](ModelDocument& d) { EXPECT_FALSE(d.insertVertex(1, 9)); }, false},
        MarkCase{"DeleteVertex", [](ModelDocument& d) { EXPECT_TRUE(d.deleteVertex(2, 1)); }, true},
        MarkCase{"MoveDone",
            [](ModelDocument& d) {
                d.placeShape(1, OneBased<double>(d.bodies()(1)->myShape->x_raw), OneBased<double>(d.bodies()(1)->myShape->y_raw));
                d.shapeEdited(1);
            },
            true},
        MarkCase{"EnteredField", [](ModelDocument& d) { d.enterField(fieldAtLatitude(d, 12)); }, true},
        MarkCase{"SameFieldEntered", [](ModelDocument& d) { d.enterField(d.field()); }, false},
        // What it does not hold, or not yet: a move under way, the marks over stations, the
        // bounds, the units and the View marks, the field as it is derived or read, the counter.
        MarkCase{"MoveUnderWay",
            [](ModelDocument& d) {
                OneBased<double> x = d.bodies()(1)->myShape->x_raw;
                x(1) = 7;
                d.placeShape(1, std::move(x), OneBased<double>(d.bodies()(1)->myShape->y_raw));
            },
            false},
        MarkCase{"Overhead", [](ModelDocument& d) { d.setOverhead(1, true); }, false},
        MarkCase{"Bounds", [](ModelDocument& d) { d.setEdge(&SectionEdges::bottom, 900); }, false},
        MarkCase{"DistanceUnit", [](ModelDocument& d) { d.setDistanceUnit(1000); }, false},
        MarkCase{"DensityUnit", [](ModelDocument& d) { d.setUnit(&DisplayUnits::densityUnit, 0.001); }, false},
        MarkCase{"ViewMark", [](ModelDocument& d) { d.setViewMark(&ViewMarks::useRemanent, true); }, false},
        MarkCase{"DerivedField", [](ModelDocument& d) { d.setField(fieldAtLatitude(d, 12)); }, false},
        MarkCase{"Latitude", [](ModelDocument& d) { d.setLatitude(30); }, false},
        MarkCase{"BodyNumber", [](ModelDocument& d) { d.takeBodyNumber(); d.setLastAddedBody(9); }, false},
        MarkCase{"StationsTakeEveryBody", [](ModelDocument& d) { d.takeEveryBodyAtStations(); }, false}),
    [](const ::testing::TestParamInfo<MarkCase>& row) { return std::string(row.param.name); });

// A change put back leaves the mark as the change found it (what it kept), told once, and a
// kept mark put back is told; a change nothing keeps stands.
TEST(ModelMarkPutBack, IsTheMarkTheChangeFoundOrTheOneKept)
{
    for (const bool before : {false, true}) {
        ModelDocument doc;
        twoBlocksAndStations(doc);
        doc.restoreSavedState(before);
        MarkHeard heard;
        doc.addListener(&heard);
        {
            const ModelDocument::Edit edit(doc);
            const std::shared_ptr<KeptDocument> kept = doc.keepChange();
            kept->keepBody(1);
            {
                const ModelDocument::Edit inner(doc);
                doc.setBodyValue(1, BodyValue::Density, 3);
            }
            doc.setBodyValue(1, BodyValue::Density, 2);
            kept->putBack();
            EXPECT_EQ(doc.changed(), before);
            EXPECT_EQ(doc.bodies()(1)->density, 1);
            EXPECT_EQ(heard.told, 1);
        }
        EXPECT_EQ(heard.done, 1);
        bool made = false;
        EXPECT_EQ(doc.keptFor(0, made), nullptr) << "kept only while its change holds it";
        doc.setLabel(2, "C");
        EXPECT_TRUE(doc.changed()) << "a change nothing keeps stands";
        doc.restoreSavedState(before);
        EXPECT_EQ(doc.changed(), before);
        EXPECT_EQ(heard.told, 2);
        doc.removeListener(&heard);
    }
}

struct StationMarkCase {
    const char* name;
    std::function<void(StationSet<Measurement>&)> operation;
    bool marks;
};

class StationMark : public ::testing::TestWithParam<StationMarkCase> {};

// Saved, an operation on a set marks it changed (told at once) or leaves it saved; changed, no
// operation but a read's (markSaved, reset) takes the mark away.
TEST_P(StationMark, FollowsWhatTheStationsFileHolds)
{
    const StationMarkCase& c = GetParam();
    for (const bool before : {false, true}) {
        ModelDocument doc;
        twoBlocksAndStations(doc);
        StationSet<Measurement>& set = *doc.gravityStations();
        set.restoreSavedState(before);
        c.operation(set);
        EXPECT_EQ(set.changed(), before || c.marks) << (before ? "changed before" : "saved before");
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, StationMark,
    ::testing::Values(
        // What a data file holds: the positions, the observed values and the errors.
        StationMarkCase{"Place", [](StationSet<Measurement>& s) { s.place(2, 10, -5); }, true},
        StationMarkCase{"Unplace", [](StationSet<Measurement>& s) { s.unplace(2); }, true},
        StationMarkCase{"Enter", [](StationSet<Measurement>& s) { s.enter(1, [](Measurement& m) { m.ObsAnomaly = 4; }); }, true},
        StationMarkCase{"Replace",
            [](StationSet<Measurement>& s) {
                std::vector<Measurement> same = s.stations().storage();
                s.replace(std::move(same));
            },
            true},
        StationMarkCase{"PasteModelValues", [](StationSet<Measurement>& s) { s.pasteCalculatedAll(); }, true},
        // What it does not: a count, an offset, a recomputation, a station built or moved by
        // its caller, what the window shows, a station already without a position.
        StationMarkCase{"Count",
            [](StationSet<Measurement>& s) {
                s.append();
                s.keep(2);
            },
            false},
        StationMarkCase{"Offset", [](StationSet<Measurement>& s) { s.takeDCOffset(2.5); }, false},
        StationMarkCase{"Recompute", [](StationSet<Measurement>& s) { s.recompute(1); }, false},
        StationMarkCase{"BuiltOrMoved",
            [](StationSet<Measurement>& s) {
                s.edit(1, [](Measurement& m) { m.ObsAnomaly = 4; });
                s.move(1, 3, 0);
            },
            false},
        StationMarkCase{"Shown", [](StationSet<Measurement>& s) { s.setShown({true, MagComponent::Total, true}); }, false},
        StationMarkCase{"UnplaceUnplaced",
            [](StationSet<Measurement>& s) {
                const bool before = s.changed();
                s.unplace(3);
                s.restoreSavedState(before);
                s.unplace(3);
            },
            false}),
    [](const ::testing::TestParamInfo<StationMarkCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace veltrano
