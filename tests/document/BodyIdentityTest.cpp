// A body's identity in its document: it stays with the body through every edit and put-back,
// finds the body's index however the bodies before it came or went, and is new for a body read.
#include "document/KeptDocument.h"
#include "document/ModelDocument.h"

#include "model/PolygonThing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace veltrano {
namespace {

BodyRef squareBody()
{
    auto b = std::make_shared<body>();
    b->myShape = std::make_shared<PolygonThing>();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, -10.0}, {0.0, -10.0}})
        b->myShape->appendRawPoint(x, y);
    return b;
}

std::vector<BodyId> idsOf(const ModelDocument& doc)
{
    std::vector<BodyId> ids;
    for (int32_t i = 1; i <= doc.bodies().ubound(); ++i)
        ids.push_back(doc.bodyId(i));
    return ids;
}

class BodyIdentity : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 0; n < 4; ++n)
            doc.addBody(squareBody());
        ids = idsOf(doc);
    }
    ModelDocument doc;
    std::vector<BodyId> ids;
};

TEST_F(BodyIdentity, StaysWithItsBodyThroughEveryEditAndFollowsItWhenAnEarlierOneGoes)
{
    EXPECT_EQ(std::set<BodyId>(ids.begin(), ids.end()).size(), 4u);
    EXPECT_EQ(std::set<BodyId>(ids.begin(), ids.end()).count(0), 0u) << "0 names no body";
    EXPECT_EQ(doc.bodyId(0), 0u);
    EXPECT_EQ(doc.bodyId(5), 0u);
    EXPECT_EQ(doc.indexOf(0), 0);

    doc.setBodyValue(2, ModelDocument::BodyValue::Density, 2.67);
    doc.setBodyValue(3, ModelDocument::BodyValue::RemInc, 0.5);
    doc.setLabel(2, "Dyke");
    doc.setColor(3, {1, 2, 3});
    doc.setVertex(2, 1, -5, 0);
    ASSERT_TRUE(doc.insertVertex(3, 1));
    ASSERT_TRUE(doc.deleteVertex(3, 2));
    doc.placeShape(4, OneBased<double>(doc.bodies()(1)->myShape->x_raw), OneBased<double>(doc.bodies()(1)->myShape->y_raw));
    doc.shapeEdited(4);
    doc.setOverhead(1, true);
    doc.setDistanceUnit(1000);
    EXPECT_EQ(idsOf(doc), ids);

    doc.removeBody(2);
    EXPECT_EQ(idsOf(doc), (std::vector<BodyId>{ids[0], ids[2], ids[3]}));
    EXPECT_EQ(doc.indexOf(ids[0]), 1);
    EXPECT_EQ(doc.indexOf(ids[1]), 0) << "a body gone names no index";
    EXPECT_EQ(doc.indexOf(ids[2]), 2);
    EXPECT_EQ(doc.indexOf(ids[3]), 3);

    doc.addBody(squareBody());
    const BodyId added = doc.bodyId(4);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), added), 0) << "never one a body had before";
    EXPECT_EQ(doc.indexOf(added), 4);
}

// What a cancelled operation put back keeps its identity, however the operation left the bodies;
// a body the operation added is gone with it.
TEST_F(BodyIdentity, SurvivesAPutBack)
{
    bool made = false;
    const std::shared_ptr<KeptDocument> kept = doc.keptFor(9, made);
    ASSERT_TRUE(made);
    kept->keepModel();
    doc.removeBody(1);
    doc.addBody(squareBody());
    const BodyId added = doc.bodyId(4);
    kept->putBack();
    EXPECT_EQ(idsOf(doc), ids);
    EXPECT_EQ(doc.indexOf(ids[0]), 1);
    EXPECT_EQ(doc.indexOf(added), 0);

    // Bodies put back as copies keep the identities too.
    BodyList copies;
    for (const BodyRef& b : doc.bodies())
        copies.append(std::make_shared<body>(*b));
    doc.replaceBodies(std::move(copies));
    EXPECT_EQ(idsOf(doc), ids);
}

// A model read gives every body a new identity; one given twice in a list is given anew.
TEST_F(BodyIdentity, IsNewForEveryBodyRead)
{
    BodyList read;
    for (int n = 0; n < 3; ++n)
        read.append(squareBody());
    read.append(doc.bodies()(1));
    read.append(std::make_shared<body>(*doc.bodies()(1)));
    doc.replaceBodies(std::move(read));
    const std::vector<BodyId> now = idsOf(doc);
    EXPECT_EQ(std::set<BodyId>(now.begin(), now.end()).size(), 5u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(now[static_cast<std::size_t>(k)], 0u);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), now[static_cast<std::size_t>(k)]), 0);
    }
    EXPECT_EQ(now[3], ids[0]) << "a body kept keeps its own";
    for (int32_t i = 1; i <= 5; ++i)
        EXPECT_EQ(doc.indexOf(doc.bodyId(i)), i);
}

} // namespace
} // namespace veltrano
