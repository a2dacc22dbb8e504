// The model computes with the unit and the field it is given: whatever the document's
// field, units and View marks say at the time, they reach the model only through its caller.
#include "document/ModelDocument.h"
#include "document/Blocks.h"

#include "model/Body.h"
#include "model/MagMeasurement.h"
#include "model/Station.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace veltrano;

namespace {

class Owner : public StationOwner {
public:
    BodyList bodies;
    const BodyList* modelBodies() const override { return &bodies; }
};

BodyRef squareBody(double left)
{
    BodyRef b = veltrano::testing::block(left);
    b->susceptibility = 0.002;
    b->remanence = 0.001;
    b->remInc = 0.4;
    b->remDec = 0.1;
    return b;
}

// The field a window would hand in: induced and remanent shown.
MagneticSettings givenField()
{
    MagneticSettings field;
    field.inclination = 1.0;
    field.declination = 0.2;
    field.intensity = 50000;
    field.azimuth = 0.5;
    field.induced = true;
    field.remanent = true;
    return field;
}

// The document's own state while the model computes: one that agrees with the given
// field, and one where both View marks are off, the field differs and the unit is metres.
void setDocument(ModelDocument& doc, bool agrees)
{
    const MagneticSettings f = givenField();
    AmbientField field;
    field.MagInclination = agrees ? f.inclination : 0.3;
    field.MagDeclination = agrees ? f.declination : -0.4;
    field.MagIntensity = agrees ? f.intensity : 20000;
    field.ProfileAzimuth = agrees ? f.azimuth : 1.4;
    doc.setField(field);
    doc.setView({true, agrees, agrees});
    doc.setUnits({agrees ? 1000.0 : 1.0, 1, 1});
}

// A station at x = 50 between two blocks, which `owner` holds.
MagMeasurement stationBetweenTwoBodies(Owner& owner)
{
    owner.bodies.append(squareBody(0));
    owner.bodies.append(squareBody(100));
    MagMeasurement m;
    m.owner = &owner;
    m.x = 50;
    return m;
}

std::vector<double> components(const myVector3d& v) { return {v.x, v.y, v.z}; }

struct Case {
    std::string name;
    std::function<std::vector<double>()> compute;
};

} // namespace

TEST(GivenField, TheModelComputesWithTheUnitAndTheFieldItIsGiven)
{
    ModelDocument doc;
    const MagneticSettings field = givenField();
    const std::vector<Case> cases = {
        {"body::mag", [&] { return components(*squareBody(0)->mag(30, 0, field)); }},
        {"MagMeasurement::updateAll", [&] {
             Owner owner;
             MagMeasurement m = stationBetweenTwoBodies(owner);
             EXPECT_TRUE(m.updateAll(field));
             return components(*m.totalCalcAnomaly);
         }},
        {"MagMeasurement::recalculateBody", [&] {
             Owner owner;
             MagMeasurement m = stationBetweenTwoBodies(owner);
             m.recalculateBody(2, field);
             return components(*m.totalCalcAnomaly);
         }},
        {"MagMeasurement::deleteBody", [&] {
             Owner owner;
             MagMeasurement m = stationBetweenTwoBodies(owner);
             owner.bodies.remove(1);
             EXPECT_TRUE(m.deleteBody(1, field));
             return components(*m.totalCalcAnomaly);
         }},
        {"PolygonThing::rescale_raw", [] {
             PolygonThing p;
             p.rescale_raw(1);
             p.appendRawPoint(1500, -250);
             p.rescale_raw(1000);
             const std::vector<double> kilometres{p.x_raw(1), p.y_raw(1), p.xScale()};
             EXPECT_EQ(kilometres, (std::vector<double>{1.5, -0.25, 1000}));
             return kilometres;
         }},
    };
    for (const Case& c : cases) {
        setDocument(doc, true);
        const std::vector<double> agreeing = c.compute();
        setDocument(doc, false);
        EXPECT_EQ(c.compute(), agreeing) << c.name;
        EXPECT_NE(agreeing, std::vector<double>(agreeing.size(), 0.0)) << c.name;
    }
}
