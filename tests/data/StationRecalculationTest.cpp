// Recalculation the model asks of both station windows: one body, a deleted body, every body;
// overhead marks; the station extent; the numbers shown again at new significant digits.
#include "data/StationWindowFixture.h"

#include "platform/UnixButton.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// The message of a body no station can compute, naming it (body n: it has no label).
template <class Kind>
QString failingBodyMessage(int n)
{
    return QStringLiteral("Error when calculating grav for measurement: the %1 of body %2 could not be computed at "
                          "every station.")
        .arg(QLatin1String(Kind::anomalyName))
        .arg(n);
}

template <class Kind>
class StationRecalculation : public StationWindowFixture<Kind> {
protected:
    void SetUp() override
    {
        StationWindowFixture<Kind>::SetUp();
        Kind::seeBodies(*this->m);
        this->openWindow();
    }
    // Every station with a position holds bit for bit what each body gives there alone,
    // computed on this thread (the magnetic field read from the settings and the View marks
    // at every call), and their sum in body order; its Calculated cell shows the sum.
    void expectOneThreadValues(const char* path)
    {
        SCOPED_TRACE(path);
        const BodyList& bodies = this->m->document().bodies();
        for (int32_t k = 1; k <= this->w->stations().ubound(); ++k) {
            const auto& s = this->w->stations()(k);
            if (!s.hasPosition())
                continue;
            ASSERT_EQ(s.CalcAnomaly.ubound(), bodies.ubound()) << k;
            auto total = Kind::zero();
            for (int32_t b = 1; b <= bodies.ubound(); ++b) {
                const auto v = Kind::bodyAt(*this->m, *bodies(b), s.x, s.z);
                ASSERT_TRUE(this->identical(v, Kind::entry(s, b))) << k << " body " << b;
                Kind::add(total, v);
            }
            ASSERT_TRUE(this->identical(total, Kind::total(s))) << k;
            ASSERT_EQ(this->cell(this->rowOf(k), this->w->revTimeColumn), this->f(Kind::shown(total) + this->offset()))
                << k;
        }
    }
    QString write(const QString& name, const std::string& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text.data(), static_cast<qint64>(text.size())) > 0);
        return path;
    }
    QTemporaryDir dir;
};
TYPED_TEST_SUITE(StationRecalculation, StationWindows, StationWindowNames);

} // namespace

TYPED_TEST(StationRecalculation, UpdateBodyComputesTheBodyAtEveryStationAndTheMisfit)
{
    this->linkSection();
    this->editCell(4, 3, "1");
    BodyRef b = this->buriedBlock();
    auto* window = this->w;
    window->setWindowModified(false);
    callLog().clear();
    recomputeBodyAt(*window, 1);
    for (int32_t k = 1; k <= 11; ++k) {
        const auto& s = window->stations()(k);
        ASSERT_EQ(s.CalcAnomaly.ubound(), 1);
        this->expectBodyShare(k, 1, *b);
        TypeParam::expectSame(TypeParam::total(s), TypeParam::entry(s, 1), k);
        EXPECT_EQ(this->cell(k - 1, 4), this->f(TypeParam::calculated(s))) << k;
    }
    TypeParam::expectBuriedBlockSeen(*window);
    const double d = 1 - TypeParam::calculated(window->stations()(5));
    EXPECT_EQ(this->rms(), this->misfitShown(std::abs(d)));
    EXPECT_EQ(callLog(), QStringList({this->observedLog()}));
    callLog().clear();
    recomputeBodyAt(*window, 1, false);
    EXPECT_TRUE(callLog().isEmpty()) << "the caller reloads the plots";
    EXPECT_FALSE(window->isWindowModified()) << "recomputing is no change of the data";
}

TYPED_TEST(StationRecalculation, ABodyAboveAStationIsItalicInTheBodiesListAndPlainOtherwise)
{
    this->buriedBlock();
    BodyRef above = this->blockAbove();
    this->m->ListBox1()->setRowItalic(0, true);
    recomputeBodyAt(*this->w, 1);
    recomputeBodyAt(*this->w, 2);
    EXPECT_FALSE(this->m->document().bodies()(1)->overhead);
    EXPECT_FALSE(this->rowItalic(0)) << "a body above no station gets a plain row";
    EXPECT_TRUE(above->overhead);
    EXPECT_TRUE(this->rowItalic(1));
    EXPECT_FALSE(this->m->ListBox1()->CellItalic(1, 0)) << "the hidden ID column keeps its style";
    // Moved away from the stations, the body's row turns plain again.
    for (double& y : above->myShape->y_raw)
        y -= 1000;
    above->myShape->x_raw(1) = 500;
    above->myShape->x_raw(2) = 600;
    above->myShape->x_raw(3) = 600;
    above->myShape->x_raw(4) = 500;
    recomputeBodyAt(*this->w, 2, false);
    EXPECT_FALSE(above->overhead);
    EXPECT_FALSE(this->rowItalic(1));
}

TYPED_TEST(StationRecalculation, AFailingBodyIsReportedOncePerPassAndTheOtherStationsGoOn)
{
    this->block({{25, -10}, {55, -10}, {55, std::numeric_limits<double>::quiet_NaN()}, {25, -40}}, 1);
    EXPECT_EQ(this->dialogs.messages(), QStringList({failingBodyMessage<TypeParam>(1)}))
        << "computed at the stations as it was added";
    this->dialogs.calls.clear();
    // Computed whole at stations not computed, the body, the only one, fails where no other body
    // computes either: nothing tells the body from the stations' place, and no body is named.
    recomputeBodyAt(*this->w, 1);
    EXPECT_EQ(this->dialogs.messages(), QStringList({"Error when calculating grav for measurement"}));
    recomputeEveryBodyAt(*this->w);
    EXPECT_EQ(this->dialogs.messages().size(), 2);
    for (const auto& s : this->w->stations())
        EXPECT_TRUE(std::isfinite(TypeParam::calculated(s)));
}

TYPED_TEST(StationRecalculation, AFailingBodyAtManyStationsIsReportedOnce)
{
    this->typeCount("2000");
    this->block({{25, -10}, {55, -10}, {55, std::numeric_limits<double>::quiet_NaN()}, {25, -40}}, 1);
    EXPECT_EQ(this->dialogs.messages(), QStringList({failingBodyMessage<TypeParam>(1)}))
        << "computed at the stations as it was added";
    this->dialogs.calls.clear();
    recomputeBodyAt(*this->w, 1, false);
    EXPECT_EQ(this->dialogs.messages(), QStringList({"Error when calculating grav for measurement"}));
}

TYPED_TEST(StationRecalculation, RemovingABodyKeepsTheOthersValuesAndRefreshesTheMisfit)
{
    this->linkSection();
    this->editCell(4, 3, "2");
    BodyRef one = this->buriedBlock(1);
    this->buriedBlock(3);
    BodyRef three = this->blockAbove();
    auto* window = this->w;
    for (int32_t b = 1; b <= 3; ++b)
        recomputeBodyAt(*window, b);
    const QString before = this->rms();
    callLog().clear();
    this->m->document().removeBody(2);
    for (int32_t k = 1; k <= 11; ++k) {
        const auto& s = window->stations()(k);
        ASSERT_EQ(s.CalcAnomaly.ubound(), 2);
        this->expectBodyShare(k, 1, *one);
        this->expectBodyShare(k, 2, *three);
        EXPECT_EQ(this->cell(k - 1, 4),
            this->f(TypeParam::shown(TypeParam::entry(s, 1)) + TypeParam::shown(TypeParam::entry(s, 2))));
    }
    EXPECT_NE(this->rms(), before) << "the misfit of the model without the body";
    EXPECT_EQ(this->rms(), this->misfitShown(std::abs(2 - TypeParam::calculated(window->stations()(5)))));
    EXPECT_EQ(callLog(), QStringList({"section.deleteBody 2", "section.loadModelData"}));
}

TYPED_TEST(StationRecalculation, TheStationExtentLeavesOutStationsWithoutAPosition)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> stations; // x, z
        DataLimits limits;
    };
    for (const Case& c : {
             Case{"None", {}, {-9999, -9999, -9999, -9999}},
             Case{"OneNotPositioned", {{-9999, -9999}}, {-9999, -9999, -9999, -9999}},
             Case{"NonePositioned", {{-9999, -9999}, {-9999, -9999}}, {-9999, -9999, -9999, -9999}},
             Case{"One", {{300, 10}}, {10, 10, 300, 300}},
             Case{"Several", {{0, 5}, {-9999, -9999}, {100, -20}, {50, 0}}, {-20, 5, 0, 100}},
         }) {
        auto& stations = this->w->stations();
        stations.keep(0);
        for (const auto& [x, z] : c.stations) {
            stations.append();
            stations.move(stations.ubound(), x, z);
        }
        const DataLimits l = this->w->myDataLimits();
        EXPECT_EQ(l.top, c.limits.top) << c.name;
        EXPECT_EQ(l.bottom, c.limits.bottom) << c.name;
        EXPECT_EQ(l.left, c.limits.left) << c.name;
        EXPECT_EQ(l.right, c.limits.right) << c.name;
    }
}

TYPED_TEST(StationRecalculation, TheModelWindowsAddAndDeleteReachTheStations)
{
    this->m->ListBox1()->setFocus();
    QTest::mouseClick(this->m->AddBodyButton(), Qt::LeftButton);
    ASSERT_EQ(this->m->document().bodies().ubound(), 1);
    for (const auto& s : this->w->stations())
        EXPECT_EQ(s.CalcAnomaly.ubound(), 1);
    EXPECT_EQ(this->rms(), QStringLiteral("RMS Misfit: no observed values"));
    this->m->ListBox1()->setListIndex(0);
    this->m->ListBox1()->setFocus();
    QTest::mouseClick(this->m->DeleteBodyButton(), Qt::LeftButton);
    ASSERT_EQ(this->m->document().bodies().ubound(), 0);
    for (const auto& s : this->w->stations()) {
        EXPECT_EQ(s.CalcAnomaly.ubound(), 0);
        EXPECT_EQ(TypeParam::calculated(s), 0);
    }
    EXPECT_EQ(this->column(4), QStringList(11, this->f(0)));
}

TYPED_TEST(StationRecalculation, ABodyRecomputedOnAllCoresGivesExactlyTheValuesOfOneThread)
{
    TypeParam::prepareManyBodies(*this->m);
    this->typeCount("3000");
    ASSERT_EQ(this->w->stations().ubound(), 3000);
    for (int k = 0; k < 5; ++k)
        this->bodyOfMany({{5.0 + 20 * k, -3}, {18.0 + 20 * k, -4}, {16.0 + 20 * k, -30}, {6.0 + 20 * k, -25}}, k);
    recomputeEveryBodyAt(*this->w);
    // Body 3 moves; the window recomputes it at every station. The reference is each
    // body computed on this thread (the magnetic field read from the settings and the
    // View marks at every call), summed in body order.
    for (double& x : this->m->document().bodies()(3)->myShape->x_raw)
        x += 7.25;
    recomputeBodyAt(*this->w, 3, false);
    for (int32_t k = 1; k <= 3000; ++k) {
        const auto& s = this->w->stations()(k);
        auto total = TypeParam::zero();
        auto three = TypeParam::zero();
        for (int32_t b = 1; b <= 5; ++b) {
            const auto v = TypeParam::bodyAt(*this->m, *this->m->document().bodies()(b), s.x, s.z);
            if (b == 3)
                three = v;
            TypeParam::add(total, v);
        }
        ASSERT_TRUE(this->identical(three, TypeParam::entry(s, 3))) << k;
        ASSERT_TRUE(this->identical(total, TypeParam::total(s))) << k;
        ASSERT_EQ(this->cell(this->rowOf(k), 4), this->f(TypeParam::shown(total))) << k;
    }
}

// Preferences asks every open data window to show its numbers at new digits: each cell in sight
// whose text changed is painted again at once, not when the window is next activated.
TYPED_TEST(StationRecalculation, NewDigitsArePaintedAtOnce)
{
    this->settings.useErrorBars = true;
    this->w->changeErrorsView();
    this->buriedBlock();
    this->editCell(0, 3, "1.234567");
    this->editCell(0, 4, "0.123456");
    this->editCell(2, 3, "-2.5");
    auto* window = this->w;
    EditableList& list = this->list();
    std::set<std::pair<int, int>> painted;
    list.CellBackgroundPaint = [&painted](QPainter&, int row, int column, const QSize&) {
        painted.insert({row, column});
        return false;
    };
    // The window's own paints, until nothing more is painted.
    for (int round = 0; round < 20 && (round == 0 || !painted.empty()); ++round) {
        painted.clear();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    ASSERT_TRUE(painted.empty());
    const int lastInSight = std::min(list.rowAt(list.viewport()->height() - 1), list.ListCount() - 1);
    ASSERT_GE(lastInSight, 3);
    auto texts = [&] {
        std::vector<QStringList> rows;
        for (int row = 0; row <= lastInSight; ++row) {
            QStringList r;
            for (int c = 0; c < list.ColumnCount(); ++c)
                r << this->cell(row, c);
            rows.push_back(r);
        }
        return rows;
    };
    const std::vector<QStringList> before = texts();

    this->settings.significantDigits = 6;
    window->refreshAllValues();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const std::vector<QStringList> after = texts();
    int changedCells = 0;
    for (int row = 0; row <= lastInSight; ++row)
        for (int c = 0; c < list.ColumnCount(); ++c) {
            if (before[row][c] == after[row][c])
                continue;
            ++changedCells;
            EXPECT_TRUE(painted.count({row, c})) << "row " << row << ", column " << c << ": "
                                                  << after[row][c].toStdString();
        }
    EXPECT_EQ(after[0][3], this->f(1.234567));
    EXPECT_GT(changedCells, 3 * (lastInSight + 1)) << "positions, values and calculated values all changed";
    list.CellBackgroundPaint = nullptr;
}

TYPED_TEST(StationRecalculation, EveryFullRecomputationOnAllCoresGivesExactlyTheValuesOfOneThread)
{
    // Six bodies of eight vertices over 3,000 stations: 144,000 station-edge pairs, work
    // enough for the pool.
    constexpr int32_t n = 3000;
    TypeParam::prepareManyBodies(*this->m);
    for (int k = 0; k < 6; ++k) {
        const double x = 3.0 + 16 * k;
        this->bodyOfMany({{x, -3}, {x + 6, -2}, {x + 12, -5}, {x + 13, -14}, {x + 11, -26}, {x + 5, -30},
                             {x + 1, -22}, {x - 1, -10}},
            k);
    }
    this->typeCount(QString::number(n));
    ASSERT_EQ(this->w->stations().ubound(), n);
    this->expectOneThreadValues("a station count typed");
    recomputeEveryBodyAt(*this->w);
    this->expectOneThreadValues("every body recomputed");
    this->m->_ViewRemanentMag_Action();
    this->expectOneThreadValues("a View mark changed");

    // Body 3 selected, as a click on its row does, and deleted.
    this->m->selectBody(3);
    this->m->setShowBody(3);
    this->m->DeleteBodyButton_Action();
    ASSERT_EQ(this->m->document().bodies().ubound(), 5);
    this->expectOneThreadValues("a body deleted");

    // Stations of a file at places of their own, some below the surface.
    std::string file = "NumberMeasurements," + std::to_string(n) + "\n";
    std::string delimited = "x,z,value,horizontal,vertical\n";
    for (int32_t i = 0; i < n; ++i) {
        const std::string x = std::to_string(-5 + 0.037 * i);
        const std::string z = std::to_string(i % 7 == 0 ? 2.5 : 0);
        file += std::is_same_v<TypeParam, GravityWindow> ? "Gravity," + x + "," + z + ",1\n"
                                                         : "Magnetic," + x + "," + z + ",1,2,3,0,0,0\n";
        delimited += x + "," + z + ",1,2,3\n";
    }
    this->w->OpenData(this->write("stations.txt", file));
    ASSERT_EQ(this->w->stations().ubound(), n);
    this->expectOneThreadValues("a data file read");
    if constexpr (std::is_same_v<TypeParam, GravityWindow>)
        this->w->ImportData(QStringLiteral(","), 1, 1, 2, 3, 1, 1, this->write("stations.csv", delimited));
    else
        this->w->ImportData(QStringLiteral(","), 1, 1, 2, 3, 4, 5, 1, 1, this->write("stations.csv", delimited));
    ASSERT_EQ(this->w->stations().ubound(), n);
    this->expectOneThreadValues("delimited text imported");

    const QString model = this->dir.filePath("model.txt");
    ASSERT_TRUE(this->m->SaveModel(model));
    ASSERT_TRUE(this->m->OpenModel(model));
    ASSERT_EQ(this->m->document().bodies().ubound(), 5);
    this->expectOneThreadValues("a model file read");
    EXPECT_TRUE(this->dialogs.messages().isEmpty()) << this->dialogs.messages().join("\n").toStdString();
}

namespace {

class BothStationWindows : public StationWindowFixture<GravityWindow> {};

// Counts what the kept edges of a set or the walk two sets share tell their watcher while the
// count lives (on the pool's threads); `each` gives what one call adds. The document shows them
// read-only: the test watches the program's own.
class Watching {
public:
    template <class Watched>
    Watching(const Watched& seen, int64_t (*each)(int32_t))
    {
        auto& watched = const_cast<Watched&>(seen);
        watched.watch([this, each](int32_t told) { count_ += each(told); });
        stop_ = [&watched] { watched.watch({}); };
    }
    ~Watching() { stop_(); }
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;
    // The count since the last take.
    int64_t take() { return count_.exchange(0); }

private:
    std::atomic<int64_t> count_{0};
    std::function<void()> stop_;
};

int64_t edgesTold(int32_t edges)
{
    return edges;
}

int64_t stationTold(int32_t)
{
    return 1;
}

} // namespace

// Both station windows open, the magnetic stations between the gravity ones, as two surveys
// stand: each window keeps the edge terms of its own stations, so a vertex moved again
// computes at every station of each window only the two edges that meet it, and every value
// is the body's own at the station, bit for bit.
TEST_F(BothStationWindows, EachWindowKeepsTheEdgeTermsOfItsOwnStations)
{
    MagneticWindow::installMaker();
    MagneticWindow::seeBodies(*m);
    DataWindow& gravity = openWindow();
    typeCount("300");
    m->OpenMagWindow();
    auto* magnetic = dynamic_cast<MagneticsWindow*>(m->magneticWindow());
    ASSERT_NE(magnetic, nullptr);
    magnetic->EditNumMeasurements()->setText(QStringLiteral("300"));
    magnetic->EditNumMeasurements_LostFocus();
    ASSERT_EQ(gravity.stations().ubound(), 300);
    ASSERT_EQ(magnetic->stations().ubound(), 300);
    for (int32_t k = 1; k <= 300; ++k) {
        gravity.stations().move(k, 0.5 * k, 0);
        magnetic->stations().move(k, 0.5 * k + 0.2, 0);
    }
    addBody({{60, -10}, {70, -9}, {80, -12}, {88, -20}, {90, -31}, {84, -40}, {72, -44}, {61, -41}, {53, -33},
                {51, -22}, {54, -15}, {57, -11}},
        0.4, 0.01);
    recomputeEveryBodyAt(gravity);
    recomputeEveryBodyAt(*magnetic);
    PolygonThing& shape = *m->document().bodies()(1)->myShape;
    Watching gravityEdges(gravity.stations().keptEdges(), edgesTold);
    Watching magneticEdges(magnetic->stations().keptEdges(), edgesTold);
    for (int move = 1; move <= 3; ++move) {
        gravityEdges.take();
        magneticEdges.take();
        shape.x_raw[4] += 0.75;
        shape.y_raw[4] -= 0.5;
        m->document().shapeEdited(1);
    }
    EXPECT_EQ(gravityEdges.take(), 2 * 300);
    EXPECT_EQ(magneticEdges.take(), 2 * 300);
    body& moved = *m->document().bodies()(1);
    for (int32_t k = 1; k <= 300; ++k) {
        const Measurement& g = gravity.stations()(k);
        ASSERT_TRUE(identical(GravityWindow::entry(g, 1), GravityWindow::bodyAt(*m, moved, g.x, g.z))) << k;
        const MagMeasurement& s = magnetic->stations()(k);
        const myVector3d own = MagneticWindow::bodyAt(*m, moved, s.x, s.z);
        const myVector3d entry = MagneticWindow::entry(s, 1);
        ASSERT_EQ(std::memcmp(&entry, &own, sizeof own), 0) << k;
    }
}

// Both station windows at the same places, as one survey measured both: a moved body's edges
// are walked once between them, the magnetic stations taking the sums the gravity stations'
// walk found, and every value is the body's own at the station, bit for bit; a magnetic station
// moved off its gravity station no longer shares, and one pair of stations apart walks alone.
TEST_F(BothStationWindows, StationsAtTheSamePlacesShareOneWalkOfAMovedBody)
{
    MagneticWindow::installMaker();
    MagneticWindow::seeBodies(*m);
    DataWindow& gravity = openWindow();
    typeCount("300");
    m->OpenMagWindow();
    auto* magnetic = dynamic_cast<MagneticsWindow*>(m->magneticWindow());
    ASSERT_NE(magnetic, nullptr);
    magnetic->EditNumMeasurements()->setText(QStringLiteral("300"));
    magnetic->EditNumMeasurements_LostFocus();
    for (int32_t k = 1; k <= 300; ++k) {
        gravity.stations().move(k, 0.5 * k, 0);
        magnetic->stations().move(k, 0.5 * k, 0);
    }
    addBody({{60, -10}, {70, -9}, {80, -12}, {88, -20}, {90, -31}, {84, -40}, {72, -44}, {61, -41}, {53, -33},
                {51, -22}, {54, -15}},
        0.4, 0.01);
    recomputeEveryBodyAt(gravity);
    recomputeEveryBodyAt(*magnetic);
    PolygonThing& shape = *m->document().bodies()(1)->myShape;
    const auto moveBody = [&](double dx) {
        for (int32_t i = 1; i <= shape.x_raw.ubound(); ++i)
            shape.x_raw[i] += dx;
        m->document().shapeEdited(1);
    };
    const auto expectOwnValues = [&](const char* what) {
        body& moved = *m->document().bodies()(1);
        for (int32_t k = 1; k <= 300; ++k) {
            const Measurement& g = gravity.stations()(k);
            ASSERT_TRUE(identical(GravityWindow::entry(g, 1), GravityWindow::bodyAt(*m, moved, g.x, g.z))) << what << k;
            const MagMeasurement& s = magnetic->stations()(k);
            const myVector3d own = MagneticWindow::bodyAt(*m, moved, s.x, s.z);
            const myVector3d entry = MagneticWindow::entry(s, 1);
            ASSERT_EQ(std::memcmp(&entry, &own, sizeof own), 0) << what << k;
        }
    };
    ASSERT_TRUE(m->document().stationsStandAlike());
    Watching shared(m->document().sharedWalk(), stationTold);
    moveBody(1.5);
    EXPECT_EQ(shared.take(), 300);
    expectOwnValues("shared, station ");
    moveBody(-0.75);
    EXPECT_EQ(shared.take(), 300);
    expectOwnValues("shared again, station ");

    // A magnetic station moved off its gravity station: the surveys stand apart.
    magnetic->stations().move(150, 75.25, 0);
    EXPECT_FALSE(m->document().stationsStandAlike());
    shared.take();
    moveBody(2);
    EXPECT_EQ(shared.take(), 0);
    expectOwnValues("apart, station ");
}
