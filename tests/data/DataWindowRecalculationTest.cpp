// Recalculation the model asks for: one body, a deleted body, every body; overhead marks; the station extent.
#include "data/DataWindowFixture.h"

#include "platform/UnixButton.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// The misfit of one residual with the sum of squares held in single precision.
float singleRms(double d)
{
    return static_cast<float>(std::sqrt(static_cast<double>(static_cast<float>(d * d))));
}

class Recalculation : public DataWindowFixture {
protected:
    void SetUp() override
    {
        DataWindowFixture::SetUp();
        openData();
    }
    // A buried block of density 1 g/cc under the stations at 30 to 50 m.
    BodyRef buriedBlock(double density = 1)
    {
        return addBody({{25, -10}, {55, -10}, {55, -40}, {25, -40}}, density);
    }
    // A block in the air above the stations at 70 and 80 m.
    BodyRef blockAbove() { return addBody({{65, 10}, {85, 10}, {85, 30}, {65, 30}}, 0.5); }
    bool rowItalic(int bodyRow)
    {
        EditableList& bodies = *m->ListBox1();
        bool all = true;
        for (int c = 1; c < bodies.ColumnCount(); ++c)
            all = all && bodies.CellItalic(bodyRow, c);
        return all;
    }
};

} // namespace

TEST_F(Recalculation, UpdateBodyComputesTheBodyAtEveryStationAndTheMisfit)
{
    linkSection();
    editCell(4, 3, "1");
    BodyRef b = buriedBlock();
    w->setWindowModified(false);
    callLog().clear();
    w->updateBody(1);
    for (int32_t k = 1; k <= 11; ++k) {
        const Measurement& s = w->myMeasurements(k);
        ASSERT_EQ(s.CalcAnomaly.ubound(), 1);
        EXPECT_EQ(s.CalcAnomaly(1), b->gravity(s.x, s.z)) << k;
        EXPECT_EQ(s.totalCalcAnomaly, s.CalcAnomaly(1)) << k;
        EXPECT_EQ(cell(k - 1, 4), f(s.totalCalcAnomaly)) << k;
    }
    // A dense body pulls down: the anomaly is largest over it and positive.
    EXPECT_GT(w->myMeasurements(5).totalCalcAnomaly, w->myMeasurements(1).totalCalcAnomaly);
    EXPECT_GT(w->myMeasurements(5).totalCalcAnomaly, 0);
    const double d = 1 - w->myMeasurements(5).totalCalcAnomaly;
    EXPECT_EQ(rms(), QString::fromStdString(gravityRmsText(singleRms(d))));
    EXPECT_EQ(callLog(), QStringList({"section.loadObservations gravity " + w->windowTitle()}));
    callLog().clear();
    w->updateBodyNotPlot(1);
    EXPECT_TRUE(callLog().isEmpty()) << "the caller reloads the plots";
    EXPECT_FALSE(w->isWindowModified()) << "recomputing is no change of the data";
}

TEST_F(Recalculation, ABodyAboveAStationIsItalicInTheBodiesListAndPlainOtherwise)
{
    buriedBlock();
    BodyRef above = blockAbove();
    m->ListBox1()->setRowItalic(0, true);
    w->updateBody(1);
    w->updateBody(2);
    EXPECT_FALSE(m->bodies(1)->overhead);
    EXPECT_FALSE(rowItalic(0)) << "a body above no station gets a plain row";
    EXPECT_TRUE(above->overhead);
    EXPECT_TRUE(rowItalic(1));
    EXPECT_FALSE(m->ListBox1()->CellItalic(1, 0)) << "the hidden ID column keeps its style";
    // Moved away from the stations, the body's row turns plain again.
    for (double& y : above->myShape->y_raw)
        y -= 1000;
    above->myShape->x_raw(1) = 500;
    above->myShape->x_raw(2) = 600;
    above->myShape->x_raw(3) = 600;
    above->myShape->x_raw(4) = 500;
    w->updateBodyNotPlot(2);
    EXPECT_FALSE(above->overhead);
    EXPECT_FALSE(rowItalic(1));
}

TEST_F(Recalculation, AFailingBodyIsReportedOncePerPassAndTheOtherStationsGoOn)
{
    BodyRef broken = addBody({{25, -10}, {55, -10}, {55, std::numeric_limits<double>::quiet_NaN()}, {25, -40}}, 1);
    w->updateBody(1);
    EXPECT_EQ(dialogs.messages(), QStringList({"Error when calculating grav for measurement"}));
    w->updateAllBodies();
    EXPECT_EQ(dialogs.messages().size(), 2);
    for (const Measurement& s : w->myMeasurements)
        EXPECT_TRUE(std::isfinite(s.totalCalcAnomaly));
}

TEST_F(Recalculation, RemovingABodyKeepsTheOthersValuesAndRefreshesTheMisfit)
{
    linkSection();
    editCell(4, 3, "2");
    BodyRef one = buriedBlock(1);
    BodyRef two = buriedBlock(3);
    BodyRef three = blockAbove();
    for (int32_t b = 1; b <= 3; ++b)
        w->updateBody(b);
    const QString before = rms();
    m->bodies.remove(2);
    callLog().clear();
    w->removeBody(2);
    for (int32_t k = 1; k <= 11; ++k) {
        const Measurement& s = w->myMeasurements(k);
        ASSERT_EQ(s.CalcAnomaly.ubound(), 2);
        EXPECT_EQ(s.CalcAnomaly(1), one->gravity(s.x, s.z));
        EXPECT_EQ(s.CalcAnomaly(2), three->gravity(s.x, s.z));
        EXPECT_EQ(cell(k - 1, 4), f(s.CalcAnomaly(1) + s.CalcAnomaly(2)));
    }
    EXPECT_NE(rms(), before) << "the misfit of the model without the body";
    const double d = 2 - w->myMeasurements(5).totalCalcAnomaly;
    EXPECT_EQ(rms(), QString::fromStdString(gravityRmsText(singleRms(d))));
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"}));
}

TEST_F(Recalculation, UpdateAllBodiesRecomputesEveryStationAndMark)
{
    buriedBlock();
    BodyRef above = blockAbove();
    w->updateAllBodies();
    EXPECT_TRUE(above->overhead);
    EXPECT_TRUE(rowItalic(1));
    EXPECT_EQ(w->myMeasurements(5).CalcAnomaly.ubound(), 2);
    EXPECT_EQ(cell(4, 4), f(w->myMeasurements(5).totalCalcAnomaly));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0 mGal"));
}

TEST_F(Recalculation, TheStationExtentLeavesOutStationsWithoutAPosition)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> stations; // x, z
        DataLimits limits;
    };
    for (const Case& c : {
             Case{"None", {}, {-9999, -9999, -9999, -9999}},
             Case{"NonePositioned", {{-9999, -9999}, {-9999, -9999}}, {-9999, -9999, -9999, -9999}},
             Case{"One", {{300, 10}}, {10, 10, 300, 300}},
             Case{"Several", {{0, 5}, {-9999, -9999}, {100, -20}, {50, 0}}, {-20, 5, 0, 100}},
         }) {
        w->myMeasurements.clear();
        for (const auto& [x, z] : c.stations) {
            Measurement s;
            s.x = x;
            s.z = z;
            w->myMeasurements.append(s);
        }
        const DataLimits l = w->myDataLimits();
        EXPECT_EQ(l.top, c.limits.top) << c.name;
        EXPECT_EQ(l.bottom, c.limits.bottom) << c.name;
        EXPECT_EQ(l.left, c.limits.left) << c.name;
        EXPECT_EQ(l.right, c.limits.right) << c.name;
    }
}

TEST_F(Recalculation, ThePlotsReadTheStationsAndTheOffset)
{
    editCell(2, 3, "4");
    buriedBlock();
    w->updateBody(1);
    typeOffset("1.5");
    EXPECT_EQ(w->stationCount(), 11);
    EXPECT_EQ(w->dcOffset(), 1.5);
    const StationReading r = w->station(3);
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.z, 0);
    EXPECT_EQ(r.observed, 4);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.calculated, w->myMeasurements(3).totalCalcAnomaly) << "without the offset";
}

TEST_F(Recalculation, TheModelWindowsAddAndDeleteReachTheStations)
{
    m->ListBox1()->setFocus();
    QTest::mouseClick(m->AddBodyButton(), Qt::LeftButton);
    ASSERT_EQ(m->bodies.ubound(), 1);
    for (const Measurement& s : w->myMeasurements)
        EXPECT_EQ(s.CalcAnomaly.ubound(), 1);
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0 mGal"));
    m->ListBox1()->setListIndex(0);
    m->ListBox1()->setFocus();
    QTest::mouseClick(m->DeleteBodyButton(), Qt::LeftButton);
    ASSERT_EQ(m->bodies.ubound(), 0);
    for (const Measurement& s : w->myMeasurements) {
        EXPECT_EQ(s.CalcAnomaly.ubound(), 0);
        EXPECT_EQ(s.totalCalcAnomaly, 0);
    }
    EXPECT_EQ(column(4), QStringList(11, f(0)));
}

TEST_F(Recalculation, ABodyRecomputedOnAllCoresGivesExactlyTheValuesOfOneThread)
{
    typeCount("3000");
    ASSERT_EQ(w->myMeasurements.ubound(), 3000);
    for (int k = 0; k < 5; ++k)
        addBody({{5.0 + 20 * k, -3}, {18.0 + 20 * k, -4}, {16.0 + 20 * k, -30}, {6.0 + 20 * k, -25}}, 0.3 + 0.1 * k);
    w->updateAllBodies();
    // Body 3 moves; the window recomputes it at every station.
    for (double& x : m->bodies(3)->myShape->x_raw)
        x += 7.25;
    w->updateBodyNotPlot(3);
    for (int32_t k = 1; k <= 3000; ++k) {
        const Measurement& s = w->myMeasurements(k);
        double expected[6] = {};
        for (int32_t b = 1; b <= 5; ++b) {
            expected[b] = m->bodies(b)->gravity(s.x, s.z);
            expected[0] = expected[0] + expected[b];
        }
        ASSERT_EQ(std::memcmp(&expected[3], &s.CalcAnomaly(3), sizeof(double)), 0) << k;
        ASSERT_EQ(std::memcmp(&expected[0], &s.totalCalcAnomaly, sizeof(double)), 0) << k;
        ASSERT_EQ(cell(rowOf(k), 4), f(s.totalCalcAnomaly)) << k;
    }
}

TEST_F(Recalculation, AFailingBodyAtManyStationsIsReportedOnce)
{
    typeCount("2000");
    addBody({{25, -10}, {55, -10}, {55, std::numeric_limits<double>::quiet_NaN()}, {25, -40}}, 1);
    dialogs.calls.clear();
    w->updateBodyNotPlot(1);
    EXPECT_EQ(dialogs.messages(), QStringList({"Error when calculating grav for measurement"}));
}
