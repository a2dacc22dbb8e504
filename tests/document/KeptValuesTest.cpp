// What an operation that may be cancelled keeps of a station set: only the values its loops
// replace, packed, and put back bit for bit, whatever form the stations' values were in.
#include "document/Blocks.h"
#include "document/KeptDocument.h"
#include "document/ModelDocument.h"
#include "document/PackedSeries.h"
#include "document/StationSet.h"

#include "model/ThreadPool.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace veltrano {
namespace {

// Series of every kind of value and length, with whole numbers and words between them: each
// comes back with every bit, a series longer than those before it included.
TEST(PackedSeries, ReadsBackEveryBitOfWhatWasWritten)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<std::vector<uint64_t>> series;
    for (const std::vector<double>& values : std::vector<std::vector<double>>{
             {}, {1.5}, {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()},
             {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(), -1e-300}, {}, {2, 3, 4}}) {
        series.emplace_back();
        for (double v : values)
            series.back().push_back(std::bit_cast<uint64_t>(v));
    }
    // Smooth and rough series of 7 places, then longer and shorter ones.
    for (int r = 0; r < 40; ++r) {
        std::vector<uint64_t> s;
        const int places = r < 20 ? 7 : (r % 3 == 0 ? 11 : 4);
        for (int j = 0; j < places; ++j) {
            const double smooth = std::sin(0.01 * r + j) * std::pow(10.0, j - 3);
            s.push_back(std::bit_cast<uint64_t>(r % 5 == 4 ? smooth * 1e5 * (r % 2 ? -1 : 1) : smooth));
        }
        s.push_back(0x8000000000000000ull + static_cast<uint64_t>(r)); // no double's bits
        series.push_back(s);
    }
    std::vector<uint8_t> bytes;
    PackWriter out(bytes);
    for (std::size_t i = 0; i < series.size(); ++i) {
        out.number(i * 977);
        out.series(series[i].data(), static_cast<int32_t>(series[i].size()));
        out.word(~static_cast<uint64_t>(i));
    }
    PackReader in(bytes.data(), bytes.size());
    for (std::size_t i = 0; i < series.size(); ++i) {
        ASSERT_EQ(in.number(), i * 977);
        std::vector<uint64_t> back(series[i].size());
        in.series(back.data(), static_cast<int32_t>(back.size()));
        EXPECT_EQ(back, series[i]) << "series " << i;
        ASSERT_EQ(in.word(), ~static_cast<uint64_t>(i));
    }
    EXPECT_TRUE(in.atEnd());
    EXPECT_THROW(in.number(), std::out_of_range) << "nothing is read past the end";
}

// Values that change smoothly from one series to the next, as a body's anomaly does from one
// station to the next along a profile, take less than half their bytes.
TEST(PackedSeries, SmoothSeriesTakeLessThanHalfTheirBytes)
{
    std::vector<uint8_t> bytes;
    PackWriter out(bytes);
    constexpr int kSeries = 1000;
    constexpr int kPlaces = 20;
    for (int i = 0; i < kSeries; ++i) {
        uint64_t words[kPlaces];
        for (int j = 0; j < kPlaces; ++j)
            words[j] = std::bit_cast<uint64_t>(std::exp(-0.3 * j) * std::sin(0.0005 * i + j) / (1 + 0.0003 * i));
        out.series(words, kPlaces);
    }
    EXPECT_LT(bytes.size(), kSeries * kPlaces * sizeof(double) / 2);
}

// The gravity and magnetic sets over a profile of stations 2 m apart, twelve bodies, the
// field given and both View marks on, every station computed.
class KeptValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < kBodies; ++i) {
            BodyRef b = testing::block(-300 + 60.0 * i);
            b->density = 0.4;
            b->susceptibility = 0.002;
            b->remanence = 0.001;
            b->remInc = 0.4;
            doc.addBody(b);
        }
        AmbientField field;
        field.useMagDecInc = true;
        field.MagInclination = 1.0;
        field.MagDeclination = 0.2;
        field.MagIntensity = 50000;
        field.ProfileAzimuth = 0.5;
        doc.setField(field);
        ViewMarks view;
        view.useInduced = view.useRemanent = true;
        doc.setView(view);
        for (StationStore* set : {static_cast<StationStore*>(&mag()), static_cast<StationStore*>(&gravity())}) {
            for (int32_t k = 1; k <= kStations; ++k) {
                set->append();
                set->move(k, -200 + 2.0 * k, 0);
                ASSERT_TRUE(set->recompute(k));
            }
        }
    }
    StationSet<MagMeasurement>& mag() { return *doc.magneticStations(); }
    StationSet<Measurement>& gravity() { return *doc.gravityStations(); }

    // Everything a set holds of its calculated values, the form of a magnetic station's
    // vectors included, by the bits.
    static std::string bits(const StationSet<MagMeasurement>& set)
    {
        std::string all;
        auto add = [&all](const auto& v) { all.append(reinterpret_cast<const char*>(&v), sizeof v); };
        for (const MagMeasurement& s : set) {
            add(s.CalcAnomaly.count());
            add(s.CalcAnomaly.plain());
            add(s.CalcAnomaly.projection());
            for (int32_t b = 1; b <= s.CalcAnomaly.ubound(); ++b) {
                add(s.CalcAnomaly.computed(b));
                add(s.CalcAnomaly.value(b));
            }
            add(s.totalCalcAnomaly == s.ObsAnomaly);
            add(s.totalCalcAnomaly ? *s.totalCalcAnomaly : myVector3d{});
        }
        return all;
    }
    static std::string bits(const StationSet<Measurement>& set)
    {
        std::string all;
        for (const Measurement& s : set) {
            all.append(reinterpret_cast<const char*>(&s.totalCalcAnomaly), sizeof(double));
            all.append(reinterpret_cast<const char*>(s.CalcAnomaly.storage().data()),
                s.CalcAnomaly.storage().size() * sizeof(double));
        }
        return all;
    }

    // Every station of the set recomputed through what the operation keeps, in shares of
    // seven taken by every thread of the pool.
    template <class Station>
    static void recomputeKeeping(StationSet<Station>& set, KeptStations& kept)
    {
        std::vector<int32_t> keys;
        for (int32_t k = set.ubound(); k >= 1; --k)
            keys.push_back(k); // in the rows' order, here the other way round
        const std::function<void(int32_t k)> one = set.recomputation();
        const auto count = static_cast<int32_t>(keys.size());
        ThreadPool::shared().parallelShares(0, (count + 6) / 7, [&](int32_t share) {
            const int32_t first = 7 * share;
            kept.recompute(keys.data() + first, std::min(7, count - first), [&](int32_t i) {
                try {
                    one(keys[static_cast<std::size_t>(first + i)]);
                } catch (...) {
                }
            });
        });
    }

    static constexpr int kBodies = 12;
    static constexpr int32_t kStations = 200;
    ModelDocument doc;
};

TEST_F(KeptValuesTest, ALoopThatReplacesNothingKeepsNothing)
{
    bool made = false;
    const std::shared_ptr<KeptValues<MagMeasurement>> kept = mag().keptFor(1, made);
    ASSERT_TRUE(made);
    const std::string before = bits(mag());
    recomputeKeeping(mag(), *kept);
    EXPECT_EQ(bits(mag()), before);
    EXPECT_EQ(kept->stationsKept(), 0);
    // Outside an operation nothing keeps; the same operation is kept by the same object.
    EXPECT_EQ(mag().keptFor(0, made), nullptr);
    EXPECT_EQ(mag().keptFor(1, made), kept);
    EXPECT_FALSE(made);
    mag().keepWhole(1);
    EXPECT_EQ(mag().keptFor(1, made), nullptr) << "kept whole: the loops keep nothing more";
}

// Stations in every form: plain, their vectors handed out (kept whole), an entry not computed
// yet, no position (the total is the observed vector itself). A change of the View mark, then
// of a body, each through a loop: Cancel puts back what the first loop found.
TEST_F(KeptValuesTest, WhatTheLoopsReplacedIsPutBackBitForBit)
{
    (void)mag()(4).CalcAnomaly(2);
    mag().edit(5, [](MagMeasurement& s) { s.CalcAnomaly.resize(kBodies + 1); });
    mag().unplace(6);
    mag().edit(6, [](MagMeasurement& s) { s.totalCalcAnomaly = s.ObsAnomaly; });
    gravity().edit(7, [](Measurement& s) { s.CalcAnomaly.resize(1); });
    const std::string magBefore = bits(mag());
    const std::string gravityBefore = bits(gravity());
    ASSERT_FALSE(mag()(4).CalcAnomaly.plain());
    ASSERT_FALSE(mag()(5).CalcAnomaly.plain());

    bool made = false;
    const std::shared_ptr<KeptValues<MagMeasurement>> magKept = mag().keptFor(7, made);
    const std::shared_ptr<KeptValues<Measurement>> gravityKept = gravity().keptFor(7, made);
    ViewMarks view = doc.view();
    view.useRemanent = false;
    doc.setView(view);
    recomputeKeeping(mag(), *magKept);
    recomputeKeeping(gravity(), *gravityKept);
    EXPECT_EQ(magKept->stationsKept(), kStations - 1) << "all but the station without a position";
    EXPECT_EQ(gravityKept->stationsKept(), 1) << "the station that had one body";
    doc.bodies()(2)->density = 0.9;
    doc.bodies()(2)->susceptibility = 0.004;
    recomputeKeeping(mag(), *magKept);
    recomputeKeeping(gravity(), *gravityKept);
    EXPECT_NE(bits(mag()), magBefore);
    EXPECT_NE(bits(gravity()), gravityBefore);

    magKept->putBack();
    gravityKept->putBack();
    EXPECT_EQ(bits(mag()), magBefore);
    EXPECT_EQ(bits(gravity()), gravityBefore);
}

// A cancelled operation that gave every station many more bodies (a model read): put back, the
// stations hold no more memory than before it, not the room of the values that went.
TEST_F(KeptValuesTest, PutBackValuesKeepNoRoomOfTheValuesThatWent)
{
    std::vector<std::size_t> before;
    for (const Measurement& s : gravity())
        before.push_back(s.CalcAnomaly.storage().capacity());
    const std::string gravityBefore = bits(gravity());

    bool made = false;
    const std::shared_ptr<KeptValues<Measurement>> kept = gravity().keptFor(9, made);
    for (int i = 0; i < 100; ++i)
        doc.addBody(testing::block(-300 + 5.0 * i));
    recomputeKeeping(gravity(), *kept);
    ASSERT_EQ(gravity()(1).CalcAnomaly.ubound(), kBodies + 100);

    kept->putBack();
    EXPECT_EQ(bits(gravity()), gravityBefore);
    std::vector<std::size_t> after;
    for (const Measurement& s : gravity())
        after.push_back(s.CalcAnomaly.storage().capacity());
    EXPECT_EQ(after, before);
}

// Stations of more bodies than one block of their totals: after a put-back, a body recomputed
// adds the total up from the values put back, as a station computed anew does.
TEST_F(KeptValuesTest, APutBackStationAddsUpItsNextTotalFromTheValuesPutBack)
{
    for (int i = 0; i < 1100; ++i)
        doc.addBody(testing::block(-300 + 0.5 * i));
    for (int32_t k = 1; k <= kStations; ++k)
        ASSERT_TRUE(gravity().recompute(k) && mag().recompute(k));
    bool made = false;
    const std::shared_ptr<KeptValues<Measurement>> gravityKept = gravity().keptFor(13, made);
    const std::shared_ptr<KeptValues<MagMeasurement>> magKept = mag().keptFor(13, made);
    body& second = *doc.bodies()(2);
    const double density = second.density;
    const double chi = second.susceptibility;
    second.density = 3;
    second.susceptibility = 0.03;
    recomputeKeeping(gravity(), *gravityKept);
    recomputeKeeping(mag(), *magKept);
    gravityKept->putBack();
    magKept->putBack();
    second.density = density;
    second.susceptibility = chi;

    const int32_t last = doc.bodies().ubound();
    doc.bodies()(last)->density = 0.9;
    doc.bodies()(last)->susceptibility = 0.004;
    const std::function<void(int32_t k)> gravityBody = gravity().bodyRecalculation(last);
    const std::function<void(int32_t k)> magBody = mag().bodyRecalculation(last);
    for (int32_t k = 1; k <= kStations; ++k) {
        gravityBody(k);
        magBody(k);
        Measurement g = gravity()(k);
        MagMeasurement m = mag()(k);
        ASSERT_TRUE(g.updateAll() && m.updateAll(mag().magneticSettings()));
        ASSERT_EQ(std::bit_cast<uint64_t>(gravity()(k).totalCalcAnomaly), std::bit_cast<uint64_t>(g.totalCalcAnomaly)) << k;
        const myVector3d& t = *mag()(k).totalCalcAnomaly;
        ASSERT_EQ(std::bit_cast<uint64_t>(t.x), std::bit_cast<uint64_t>(m.totalCalcAnomaly->x)) << k;
        ASSERT_EQ(std::bit_cast<uint64_t>(t.y), std::bit_cast<uint64_t>(m.totalCalcAnomaly->y)) << k;
        ASSERT_EQ(std::bit_cast<uint64_t>(t.z), std::bit_cast<uint64_t>(m.totalCalcAnomaly->z)) << k;
    }
}

// What the document keeps for an operation: the model, one set's values and the other set
// whole. Put back, everything is as the operation found it, in one edit, the views' showings
// run with the document already put back and the saved marks as they were.
TEST_F(KeptValuesTest, WhatTheDocumentKeptComesBackInOneEdit)
{
    struct Ends : DocumentListener {
        int edits = 0;
        void editDone() override { ++edits; }
    } ends;
    doc.markSaved();
    gravity().markSaved();
    const std::string magBefore = bits(mag());
    const std::string gravityBefore = bits(gravity());
    const int32_t bodies = doc.bodies().ubound();
    const int32_t gravityStations = gravity().ubound();

    bool made = false;
    const std::shared_ptr<KeptDocument> kept = doc.keptFor(3, made);
    ASSERT_TRUE(made);
    EXPECT_EQ(doc.keptFor(3, made), kept) << "one for the operation";
    EXPECT_FALSE(made);
    EXPECT_EQ(doc.keptFor(0, made), nullptr) << "nothing outside an operation";
    kept->keepModel();
    kept->keepStations<Measurement>();
    EXPECT_EQ(kept->keepValues<Measurement>(), nullptr) << "kept whole: the loops keep nothing more";
    ViewMarks view = doc.view();
    view.useRemanent = false;
    doc.setView(view);
    doc.removeBody(2);
    recomputeKeeping(mag(), *kept->keepValues<MagMeasurement>());
    gravity().append();
    gravity().edit(1, [](Measurement& s) { s.totalCalcAnomaly = 7; });
    gravity().replace(std::vector<Measurement>(gravity().stations().storage()));
    ASSERT_TRUE(doc.changed() && gravity().changed());
    ASSERT_NE(bits(mag()), magBefore);

    int32_t bodiesShown = 0;
    kept->then([&] { bodiesShown = doc.bodies().ubound(); });
    doc.addListener(&ends);
    kept->putBack();
    doc.removeListener(&ends);
    EXPECT_EQ(ends.edits, 1);
    EXPECT_EQ(bodiesShown, bodies);
    EXPECT_TRUE(kept->bodiesReplaced());
    EXPECT_TRUE(doc.view().useRemanent);
    EXPECT_EQ(bits(mag()), magBefore);
    EXPECT_EQ(gravity().ubound(), gravityStations);
    EXPECT_EQ(bits(gravity()), gravityBefore);
    EXPECT_FALSE(doc.changed());
    EXPECT_FALSE(gravity().changed());
}

} // namespace
} // namespace veltrano
