// The magnetic window's DC offset and RMS misfit, the component shown, the error column and the units.
#include "data/MagWindowFixture.h"

#include "platform/UnixButton.h"

#include "model/NumberText.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class MagMisfit : public MagWindowFixture {
protected:
    void SetUp() override
    {
        MagWindowFixture::SetUp();
        openMag();
    }
    void clickMeanOffset() { QTest::mouseClick(w->CalcOffsetButton(), Qt::LeftButton); }
    // The three stations of the worked example, in the total field.
    void example()
    {
        typeCount("3");
        list().setFocus();
        setStation(1, vec(-9999, 10, -9999), vec(0, 8, 0));
        setStation(2, vec(-9999, 20, -9999), vec(0, 23, 0));
        setStation(3, vec(-9999, -9999, -9999), vec(0, 5, 0));
    }
};

OneBased<MagMeasurement> stations(std::initializer_list<std::pair<double, double>> observedCalculated)
{
    OneBased<MagMeasurement> list;
    for (const auto& [o, c] : observedCalculated) {
        MagMeasurement s = newMagStation(nullptr);
        s.ObsAnomaly->z = o;
        s.totalCalcAnomaly->z = c;
        list.append(s);
    }
    return list;
}

} // namespace

TEST(MagneticMisfit, MeanAndRmsOverTheStationsWithAnObservedComponent)
{
    struct Case {
        const char* name;
        OneBased<MagMeasurement> list;
        double offset, rms, mean;
    };
    const double ulp = std::nextafter(1.0, 2.0) - 1.0;
    for (const Case& c : {
             Case{"None", stations({}), 3, 0, 0},
             Case{"NoneObserved", stations({{-9999, 4}}), 3, 0, 0},
             Case{"Example", stations({{10, 8}, {20, 23}, {-9999, 5}}), 1, std::sqrt(8.5), -0.5},
             // In single precision the tiny residuals would vanish next to the large one.
             Case{"DoublePrecision", stations({{1, 0}, {1e-5, 0}}), 0, std::sqrt((1 + 1e-10) / 2), 0.500005},
             // Read from a file: squares and sums beyond a double are taken on quarters.
             Case{"Huge", stations({{-1e308, 0}, {1e308, 0}}), 0, 1e308, 0},
             // Residuals of -3e308: the true misfit and mean lie beyond a double.
             Case{"HugeOpposite", stations({{-1.5e308, 1.5e308}, {-1.5e308, 1.5e308}}), 0,
                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()},
         }) {
        EXPECT_DOUBLE_EQ(magneticRms(c.list, MagComponent::Vertical, c.offset), c.rms) << c.name;
        const double mean = magneticMeanOffset(c.list, MagComponent::Vertical);
        if (std::isfinite(c.mean)) {
            EXPECT_NEAR(mean, c.mean, 4 * ulp) << c.name;
        } else {
            EXPECT_EQ(mean, c.mean) << c.name;
        }
        EXPECT_EQ(magneticRms(c.list, MagComponent::Total, c.offset), 0) << c.name << ": no total field observed";
    }
    EXPECT_EQ(misfitText(std::sqrt(8.5), " gammas", everything), "RMS Misfit = 2.9154758 gammas");
    EXPECT_EQ(misfitText(2.5, " nT", everything), "RMS Misfit = 2.5 nT");
}

TEST_F(MagMisfit, TheWorkedExampleAndUseMeanOffset)
{
    // The misfit's label widens with the window: wide enough for every digit.
    w->resize(w->width() + 200, w->height());
    linkSection();
    example();
    typeOffset("1");
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 2.9154758 gammas"));
    EXPECT_EQ(cell(rowOf(2), 4), f(24));
    callLog().clear();
    clickMeanOffset();
    EXPECT_EQ(w->stations().DCOffset(), -0.5);
    EXPECT_EQ(w->DCOffsetEF()->text(), f(-0.5));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 2.5 gammas"));
    EXPECT_EQ(cell(rowOf(3), 3), QString()) << "no observed value shows empty";
    EXPECT_EQ(cell(rowOf(3), 4), f(4.5));
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"}));
    EXPECT_FALSE(w->isWindowModified()) << "the offset is not part of the data";
}

TEST_F(MagMisfit, TheUnitWordFollowsTheMagneticUnits)
{
    example();
    w->demean();
    m->changeToSI();
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 2.5 nT"));
    m->changeTocgs();
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 2.5 gammas"));
}

TEST_F(MagMisfit, TheMeanKeepsItsDigitsWhileTheFieldShowsFewer)
{
    typeCount("1");
    list().setFocus();
    setStation(1, vec(0, 1.23456, 0), vec(0, 0, 0));
    clickMeanOffset();
    EXPECT_EQ(w->DCOffsetEF()->text(), QStringLiteral("1.23"));
    EXPECT_EQ(w->stations().DCOffset(), 1.23456);
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0 gammas"));
    // Entering and leaving the field as it was given keeps every digit of the mean.
    typeOffset(w->DCOffsetEF()->text());
    EXPECT_EQ(w->stations().DCOffset(), 1.23456);
}

TEST_F(MagMisfit, AStationWithoutAPositionCountsInTheMisfitWithTheOffset)
{
    editCell(0, 3, "7");
    editCell(0, 1, "");
    ASSERT_FALSE(w->stations()(1).hasPosition());
    typeOffset("2");
    // Observed 7 against calculated 7 + 2: one station, sum 4.
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 2 gammas"));
    clickMeanOffset();
    EXPECT_EQ(w->stations().DCOffset(), 0) << "it adds 0 to the mean";
}

TEST_F(MagMisfit, AnotherComponentRewritesTheCellsAndTheMisfitWithoutRecomputing)
{
    linkSection();
    setStation(1, vec(3, 10, -4), vec(1, 8, -1));
    setStation(2, vec(-9999, 20, 6), vec(2, 23, 2));
    w->refreshCalc();
    callLog().clear();
    choose(MagComponent::Horizontal);
    EXPECT_EQ(w->componentShown(), MagComponent::Horizontal);
    EXPECT_EQ(cell(0, 3), f(3));
    EXPECT_EQ(cell(1, 3), QString());
    EXPECT_EQ(cell(0, 4), f(1));
    EXPECT_EQ(cell(1, 4), f(2));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 2 gammas"));
    choose(MagComponent::Vertical);
    EXPECT_EQ(column(3).mid(0, 2), QStringList({f(-4), f(6)}));
    EXPECT_EQ(rms(), QString::fromStdString("RMS Misfit = " + Str(static_cast<float>(std::sqrt((9.0 + 16.0) / 2))) + " gammas"));
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData", "section.loadModelData"}));
    EXPECT_EQ(w->stations()(1).totalCalcAnomaly->z, -1) << "nothing recomputed";
    EXPECT_FALSE(w->isWindowModified());
}

// The misfit is written as the gravity window's is (see TheMisfitKeepsToItsOwnRectangle for its place).
TEST_F(MagMisfit, TheMisfitReadsAsTheGravityOne)
{
    EXPECT_EQ(misfitText(331.62303410670006, " gammas", everything), "RMS Misfit = 331.62305 gammas");
    EXPECT_EQ(misfitText(331.62303410670006, " nT", everything), "RMS Misfit = 331.62305 nT");
}

// basin-magnetics.txt holds the total field alone. With "Vertical field" chosen the Observed column
// still showed the total field's values and the misfit read "0 nT": the cells, bound to the
// stations, had changed without the list being told, and the misfit was taken over no value.
// Every Observed, "± Error" and Calculated cell in sight shows the component chosen at once (empty
// where the station has no value of it), and the misfit says there is none to take.
TEST_F(MagMisfit, AComponentTheFileHasNoValueOfShowsEmptyCellsAndNoMisfit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("total-only.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("NumberMeasurements,6\n");
    for (int k = 0; k < 6; ++k)
        file.write(QStringLiteral("Magnetic,%1,0,%2,-9999,-9999,0.5,-9999,-9999\n").arg(k * 20).arg(1.5 + k).toLatin1());
    file.close();
    settings.useErrorBars = true;
    w->changeErrorsView();
    addBody({{25, -10}, {55, -10}, {55, -40}, {25, -40}}, 0, 0.01, 0);
    m->_ViewMagnetics_Action();
    w->OpenData(path);
    ASSERT_EQ(w->stationCount(), 6);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(cell(0, 3), f(1.5));
    EXPECT_EQ(cell(0, 4), f(0.5));
    EXPECT_TRUE(rms().startsWith(QStringLiteral("RMS Misfit = "))) << rms().toStdString();

    EditableList& shown = list();
    std::set<std::pair<int, int>> painted;
    shown.CellBackgroundPaint = [&painted](QPainter&, int row, int column, const QSize&) {
        painted.insert({row, column});
        return false;
    };
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    for (int round = 0; round < 20 && (round == 0 || !painted.empty()); ++round) {
        painted.clear();
        settle();
    }
    ASSERT_TRUE(painted.empty());
    const auto texts = [this] {
        std::vector<QStringList> rows;
        for (int row = 0; row < list().ListCount(); ++row) {
            QStringList r;
            for (int c = 3; c <= 5; ++c)
                r << cell(row, c);
            rows.push_back(r);
        }
        return rows;
    };
    for (MagComponent c : {MagComponent::Vertical, MagComponent::Total}) {
        const std::vector<QStringList> before = texts();
        painted.clear();
        choose(c);
        settle();
        const std::vector<QStringList> after = texts();
        int changed = 0;
        for (int row = 0; row < list().ListCount(); ++row)
            for (int i = 0; i < 3; ++i)
                if (before[row][i] != after[row][i]) {
                    ++changed;
                    EXPECT_TRUE(painted.count({row, 3 + i})) << "row " << row << ", column " << 3 + i;
                }
        EXPECT_EQ(changed, 3 * list().ListCount()) << static_cast<int>(c);
    }
    choose(MagComponent::Vertical);
    EXPECT_EQ(column(3), QStringList(6, QString()));
    EXPECT_EQ(column(4), QStringList(6, QString()));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit: no observed values"));
    shown.CellBackgroundPaint = nullptr;
}
