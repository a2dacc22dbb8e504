#include "document/ModelDocument.h"

#include "model/PolygonThing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace veltrano {
namespace {

// Writes down what it hears, in order.
struct Heard : DocumentListener {
    std::vector<std::string> said;
    void bodyAdded(int32_t i) override { said.push_back("added " + std::to_string(i)); }
    void bodyRemoved(int32_t i) override { said.push_back("removed " + std::to_string(i)); }
    void bodyChanged(int32_t i) override { said.push_back("changed " + std::to_string(i)); }
    void overheadChanged(int32_t i) override { said.push_back("overhead " + std::to_string(i)); }
    void modelReplaced() override { said.push_back("replaced"); }
    void boundsChanged() override { said.push_back("bounds"); }
    void unitsChanged() override { said.push_back("units"); }
    void viewChanged() override { said.push_back("view"); }
    void latitudeChanged() override { said.push_back("latitude"); }
    void savedStateChanged() override { said.push_back("saved state"); }
};

TEST(ModelDocument, EachOperationIsToldOnceAndOnlyWhenItChangesSomething)
{
    ModelDocument doc;
    Heard heard;
    doc.addListener(&heard);
    doc.addListener(&heard); // once is enough

    doc.setEdges({0, 1000, -10, 500});
    doc.setEdges({0, 1000, -10, 500});
    doc.setUnits({1000, 1, 1});
    doc.setView({true, false, true});
    doc.setView({true, false, true});
    doc.setLatitude(45);
    doc.markChanged();
    EXPECT_TRUE(doc.changed());
    doc.markSaved();
    EXPECT_FALSE(doc.changed());

    EXPECT_EQ(heard.said, (std::vector<std::string>{"bounds", "units", "view", "latitude", "saved state", "saved state"}));
    EXPECT_EQ(doc.edges().rightEdge, 1000);
    EXPECT_EQ(doc.edges().topEdge, -10);
    EXPECT_EQ(doc.units().distanceUnit, 1000);
    EXPECT_TRUE(doc.view().useRemanent);
    EXPECT_EQ(doc.latitude(), 45);
}

TEST(ModelDocument, AListenerRemovedWhileTheOthersAreToldHearsNoMore)
{
    ModelDocument doc;
    Heard second;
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
    doc.addListener(&first);
    doc.addListener(&second);
    doc.setEdges({1, 2, 3, 4});
    EXPECT_EQ(first.heard, 1);
    EXPECT_TRUE(second.said.empty());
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

    EXPECT_EQ(heard.said, (std::vector<std::string>{"added 1", "added 2", "changed 2", "changed 1", "changed 2",
                              "overhead 1", "overhead 1", "changed 2", "removed 1"}));
    ASSERT_EQ(doc.bodies().ubound(), 1);
    EXPECT_EQ(doc.bodies()(1)->density, 2.67);
    EXPECT_EQ(doc.bodies()(1)->myShape->label, "Dyke");

    BodyList none;
    doc.replaceBodies(none);
    EXPECT_EQ(doc.bodies().ubound(), 0);
    EXPECT_EQ(heard.said.back(), "replaced");
}

TEST(ModelDocument, BodyNumbersCountOnFromTheLastOne)
{
    ModelDocument doc;
    EXPECT_EQ(doc.takeBodyNumber(), 1);
    EXPECT_EQ(doc.takeBodyNumber(), 2);
    doc.setLastAddedBody(7);
    EXPECT_EQ(doc.lastAddedBody(), 7);
    EXPECT_EQ(doc.takeBodyNumber(), 8);
}

} // namespace
} // namespace veltrano
