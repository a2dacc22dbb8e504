// Magnetic recalculation the model asks for: one body, a deleted body, every body; overhead marks;
// the station extent; what the profile plots read.
#include "data/MagWindowFixture.h"

#include "platform/UnixButton.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class MagRecalculation : public MagWindowFixture {
protected:
    void SetUp() override
    {
        MagWindowFixture::SetUp();
        m->useInduced = true;
        m->setMagView();
        openMag();
    }
    // A buried magnetised block under the stations at 30 to 50 m.
    BodyRef buriedBlock(double susceptibility = 0.01)
    {
        return addBody({{25, -10}, {55, -10}, {55, -40}, {25, -40}}, 0, susceptibility);
    }
    // A block in the air above the stations at 70 and 80 m.
    BodyRef blockAbove() { return addBody({{65, 10}, {85, 10}, {85, 30}, {65, 30}}, 0, 0.005); }
    bool rowItalic(int bodyRow)
    {
        EditableList& bodies = *m->ListBox1();
        bool all = true;
        for (int c = 1; c < bodies.ColumnCount(); ++c)
            all = all && bodies.CellItalic(bodyRow, c);
        return all;
    }
    static void expectSame(const Vector3dRef& a, const Vector3dRef& b, int32_t k)
    {
        ASSERT_TRUE(a && b) << k;
        EXPECT_EQ(a->x, b->x) << k;
        EXPECT_EQ(a->y, b->y) << k;
        EXPECT_EQ(a->z, b->z) << k;
    }
};

} // namespace

TEST_F(MagRecalculation, UpdateBodyComputesTheBodyAtEveryStationAndTheMisfit)
{
    linkSection();
    editCell(4, 3, "1");
    BodyRef b = buriedBlock();
    w->setWindowModified(false);
    callLog().clear();
    w->updateBody(1);
    for (int32_t k = 1; k <= 11; ++k) {
        const MagMeasurement& s = w->myMeasurements(k);
        ASSERT_EQ(s.CalcAnomaly.ubound(), 1);
        expectSame(s.CalcAnomaly(1), b->mag(s.x, s.z, currentMagneticSettings()), k);
        expectSame(s.totalCalcAnomaly, s.CalcAnomaly(1), k);
        EXPECT_EQ(cell(k - 1, 4), f(s.totalCalcAnomaly->y)) << k;
    }
    EXPECT_NE(w->myMeasurements(5).totalCalcAnomaly->y, 0) << "the body is seen";
    const double d = 1 - w->myMeasurements(5).totalCalcAnomaly->y;
    EXPECT_EQ(rms(), QString::fromStdString(magneticRmsText(std::abs(d), true)));
    EXPECT_EQ(callLog(), QStringList({"section.loadObservations magnetic " + w->windowTitle()}));
    callLog().clear();
    w->updateBodyNotPlot(1);
    EXPECT_TRUE(callLog().isEmpty()) << "the caller reloads the plots";
    EXPECT_FALSE(w->isWindowModified()) << "recomputing is no change of the data";
}

TEST_F(MagRecalculation, ABodyAboveAStationIsItalicInTheBodiesListAndPlainOtherwise)
{
    buriedBlock();
    BodyRef above = blockAbove();
    m->ListBox1()->setRowItalic(0, true);
    w->updateBody(1);
    w->updateBody(2);
    EXPECT_FALSE(m->bodies(1)->overhead);
    EXPECT_FALSE(rowItalic(0));
    EXPECT_TRUE(above->overhead);
    EXPECT_TRUE(rowItalic(1));
}

TEST_F(MagRecalculation, ABodyRecomputedOnAllCoresGivesExactlyTheValuesOfOneThread)
{
    m->_ViewRemanentMag_Action();
    ASSERT_TRUE(m->useRemanent);
    typeCount("3000");
    ASSERT_EQ(w->myMeasurements.ubound(), 3000);
    for (int k = 0; k < 5; ++k) {
        BodyRef b = addBody({{5.0 + 20 * k, -3}, {18.0 + 20 * k, -4}, {16.0 + 20 * k, -30}, {6.0 + 20 * k, -25}}, 0,
            0.001 * (k + 1), 0.002 * k);
        b->remInc = 0.3 * k;
        b->remDec = -0.2 * k;
    }
    w->updateAllBodies();
    // Body 3 moves; the window recomputes it at every station. The reference is each
    // body computed on this thread with the field read from the settings and the View
    // marks at every call, summed in body order.
    for (double& x : m->bodies(3)->myShape->x_raw)
        x += 7.25;
    w->updateBodyNotPlot(3);
    auto same = [](const myVector3d& a, const myVector3d& b) { return std::memcmp(&a, &b, sizeof(myVector3d)) == 0; };
    for (int32_t k = 1; k <= 3000; ++k) {
        const MagMeasurement& s = w->myMeasurements(k);
        myVector3d total;
        myVector3d three;
        for (int32_t b = 1; b <= 5; ++b) {
            const Vector3dRef v = m->bodies(b)->mag(s.x, s.z, currentMagneticSettings());
            if (b == 3)
                three = *v;
            total.add(*v);
        }
        ASSERT_TRUE(same(three, *s.CalcAnomaly(3))) << k;
        ASSERT_TRUE(same(total, *s.totalCalcAnomaly)) << k;
        ASSERT_EQ(cell(rowOf(k), 4), f(total.y)) << k;
    }
}

TEST_F(MagRecalculation, AFailingBodyIsReportedOncePerPassAndTheOtherStationsGoOn)
{
    addBody({{25, -10}, {55, -10}, {55, std::numeric_limits<double>::quiet_NaN()}, {25, -40}}, 0, 0.01);
    w->updateBody(1);
    EXPECT_EQ(dialogs.messages(), QStringList({"Error when calculating grav for measurement"}));
    w->updateAllBodies();
    EXPECT_EQ(dialogs.messages().size(), 2);
    for (const MagMeasurement& s : w->myMeasurements)
        EXPECT_TRUE(std::isfinite(s.totalCalcAnomaly->y));
}

TEST_F(MagRecalculation, RemovingABodyKeepsTheOthersValuesAndRefreshesTheMisfit)
{
    linkSection();
    editCell(4, 3, "2");
    BodyRef one = buriedBlock(0.01);
    buriedBlock(0.03);
    BodyRef three = blockAbove();
    for (int32_t b = 1; b <= 3; ++b)
        w->updateBody(b);
    const QString before = rms();
    m->bodies.remove(2);
    callLog().clear();
    w->removeBody(2);
    for (int32_t k = 1; k <= 11; ++k) {
        const MagMeasurement& s = w->myMeasurements(k);
        ASSERT_EQ(s.CalcAnomaly.ubound(), 2);
        expectSame(s.CalcAnomaly(1), one->mag(s.x, s.z, currentMagneticSettings()), k);
        expectSame(s.CalcAnomaly(2), three->mag(s.x, s.z, currentMagneticSettings()), k);
        EXPECT_EQ(cell(k - 1, 4), f(s.CalcAnomaly(1)->y + s.CalcAnomaly(2)->y));
    }
    EXPECT_NE(rms(), before) << "the misfit of the model without the body";
    EXPECT_EQ(rms(), QString::fromStdString(magneticRmsText(std::abs(2 - w->myMeasurements(5).totalCalcAnomaly->y), true)));
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"}));
}

TEST_F(MagRecalculation, TheViewChoicesAndTheFieldRecomputeEveryBodyAtOnce)
{
    linkSection();
    buriedBlock();
    blockAbove();
    w->updateAllBodies();
    const double induced = w->myMeasurements(5).totalCalcAnomaly->y;
    ASSERT_NE(induced, 0);
    EXPECT_EQ(w->myMeasurements(5).CalcAnomaly.ubound(), 2);
    EXPECT_EQ(cell(4, 4), f(induced));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0 gammas"));
    // Induced magnetics off: the bodies carry no remanence, so nothing is left.
    m->_ViewMagnetics_Action();
    EXPECT_EQ(w->myMeasurements(5).totalCalcAnomaly->y, 0);
    EXPECT_EQ(cell(4, 4), f(0));
    callLog().clear();
    w->updateAllBodies();
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"})) << "the calculated profile follows";
}

TEST_F(MagRecalculation, TheStationExtentLeavesOutStationsWithoutAPosition)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> stations; // x, z
        DataLimits limits;
    };
    for (const Case& c : {
             Case{"None", {}, {-9999, -9999, -9999, -9999}},
             Case{"NonePositioned", {{-9999, -9999}}, {-9999, -9999, -9999, -9999}},
             Case{"Several", {{0, 5}, {-9999, -9999}, {100, -20}, {50, 0}}, {-20, 5, 0, 100}},
         }) {
        w->myMeasurements.clear();
        for (const auto& [x, z] : c.stations) {
            MagMeasurement s = newMagStation(w);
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

TEST_F(MagRecalculation, ThePlotsReadTheStationsTheComponentAndTheOffset)
{
    Utilities::useErrorBars = true;
    w->changeErrorsView();
    editCell(2, 3, "4");
    editCell(2, 4, "0.5");
    buriedBlock();
    w->updateBody(1);
    typeOffset("1.5");
    choose(MagComponent::Vertical);
    EXPECT_EQ(w->stationCount(), 11);
    EXPECT_EQ(w->dcOffset(), 1.5);
    EXPECT_EQ(w->componentShown(), MagComponent::Vertical);
    const MagStationReading r = w->magStation(3);
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.z, 0);
    EXPECT_EQ(r.observed.y, 4);
    EXPECT_EQ(r.observed.z, -9999);
    EXPECT_EQ(r.error.y, 0.5);
    EXPECT_EQ(r.calculated.z, w->myMeasurements(3).totalCalcAnomaly->z) << "without the offset";
    const StationReading shown = w->station(3);
    EXPECT_EQ(shown.observed, -9999) << "the component shown";
    EXPECT_EQ(shown.calculated, r.calculated.z);
}

TEST_F(MagRecalculation, TheModelWindowsAddAndDeleteReachTheStations)
{
    m->ListBox1()->setFocus();
    QTest::mouseClick(m->AddBodyButton(), Qt::LeftButton);
    ASSERT_EQ(m->bodies.ubound(), 1);
    for (const MagMeasurement& s : w->myMeasurements)
        EXPECT_EQ(s.CalcAnomaly.ubound(), 1);
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0 gammas"));
    m->ListBox1()->setListIndex(0);
    m->ListBox1()->setFocus();
    QTest::mouseClick(m->DeleteBodyButton(), Qt::LeftButton);
    ASSERT_EQ(m->bodies.ubound(), 0);
    for (const MagMeasurement& s : w->myMeasurements) {
        EXPECT_EQ(s.CalcAnomaly.ubound(), 0);
        EXPECT_EQ(s.totalCalcAnomaly->y, 0);
    }
    EXPECT_EQ(column(4), QStringList(11, f(0)));
}

TEST_F(MagRecalculation, ABodyWithEnoughEdgesForThePoolGivesExactlyTheValuesOfOneThread)
{
    // 3,000 stations and a body of 12 vertices: 36,000 station-edge pairs, enough for
    // the pool (a smaller recomputation runs on one thread).
    m->_ViewRemanentMag_Action();
    typeCount("3000");
    addBody({{5, -3}, {18, -4}, {16, -30}, {6, -25}}, 0, 0.002, 0.001);
    BodyRef moved = addBody({{35, -40}, {38, -31}, {47, -24}, {60, -22}, {73, -24}, {82, -31}, {85, -40},
                                {82, -49}, {73, -56}, {60, -58}, {47, -56}, {38, -49}},
        0, 0.003, 0.002);
    moved->remInc = 0.4;
    w->updateAllBodies();
    for (double& x : moved->myShape->x_raw)
        x += 7.25;
    w->updateBodyNotPlot(2);
    auto same = [](const myVector3d& a, const myVector3d& b) { return std::memcmp(&a, &b, sizeof(myVector3d)) == 0; };
    for (int32_t k = 1; k <= 3000; ++k) {
        const MagMeasurement& s = w->myMeasurements(k);
        myVector3d total = *m->bodies(1)->mag(s.x, s.z, currentMagneticSettings());
        const Vector3dRef two = m->bodies(2)->mag(s.x, s.z, currentMagneticSettings());
        total.add(*two);
        ASSERT_TRUE(same(*two, *s.CalcAnomaly(2))) << k;
        ASSERT_TRUE(same(total, *s.totalCalcAnomaly)) << k;
    }
}
