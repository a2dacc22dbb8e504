#include "document/Blocks.h"
#include "document/KeptDocument.h"
#include "document/ModelDocument.h"
#include "document/StationSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace veltrano {
namespace {

// Runs every station of its set in order on this thread, and counts the recomputations.
struct CountingLoop : StationLoop {
    StationStore* set = nullptr;
    int recomputations = 0;
    void runOverStations(const std::function<void(int32_t k)>& one, bool) override
    {
        for (int32_t k = 1; k <= set->ubound(); ++k)
            one(k);
    }
    void runRecomputation(const std::function<void()>& recomputation) override
    {
        ++recomputations;
        recomputation();
    }
};

// A block magnetised both ways, its left side at `left`.
BodyRef magnetisedBlock(double left)
{
    BodyRef b = testing::block(left);
    b->density = 0.5;
    b->susceptibility = 0.01;
    b->remanence = 2;
    b->remDec = 0.3;
    b->remInc = -0.6;
    return b;
}

AmbientField fieldOf(double intensity, double inclination)
{
    AmbientField field;
    field.MagIntensity = intensity;
    field.MagInclination = inclination;
    field.MagDeclination = 0.1;
    field.ProfileAzimuth = 0.2;
    return field;
}

// Two blocks under three stations of each kind, computed with the field and View marks
// given, and each kind's loop given as its window gives it.
struct Survey {
    ModelDocument doc;
    CountingLoop gravity;
    CountingLoop magnetic;

    Survey(const AmbientField& field, const ViewMarks& view, double second = 60)
    {
        doc.setField(field);
        doc.setView(view);
        doc.addBody(magnetisedBlock(-20));
        doc.addBody(magnetisedBlock(second));
        for (StationStore* set : {static_cast<StationStore*>(doc.gravityStations().get()),
                 static_cast<StationStore*>(doc.magneticStations().get())})
            for (int32_t k = 1; k <= 3; ++k) {
                set->append();
                set->move(k, 30.0 * (k - 1), 0);
                EXPECT_TRUE(set->recompute(k)) << k;
            }
        gravity.set = doc.gravityStations().get();
        magnetic.set = doc.magneticStations().get();
        doc.setStationLoop(Stations::Gravity, &gravity);
        doc.setStationLoop(Stations::Magnetic, &magnetic);
    }

    // Whether each station holds what a survey built afresh in the same model holds.
    void expectComputedAs(const Survey& fresh, const char* what) const
    {
        for (int32_t k = 1; k <= 3; ++k) {
            const MagMeasurement& m = (*doc.magneticStations())(k);
            const MagMeasurement& f = (*fresh.doc.magneticStations())(k);
            EXPECT_EQ(m.totalCalcAnomaly->x, f.totalCalcAnomaly->x) << what << ", station " << k;
            EXPECT_EQ(m.totalCalcAnomaly->z, f.totalCalcAnomaly->z) << what << ", station " << k;
            EXPECT_EQ((*doc.gravityStations())(k).totalCalcAnomaly, (*fresh.doc.gravityStations())(k).totalCalcAnomaly)
                << what << ", station " << k;
        }
    }
};

const ViewMarks induced{true, true, false};

// A field entered or derived, and a View mark of the magnetic stations, have them compute every
// body anew by the document's operation alone; what they do not compute with (the latitude
// alone, the gravity mark) leaves them as they are.
TEST(DocumentRecomputes, TheFieldAndTheViewMarksTheMagneticStationsComputeWith)
{
    const AmbientField before = fieldOf(54000, 1.0);
    const AmbientField after = fieldOf(41000, -0.5);
    {
        Survey s(before, induced);
        s.doc.enterField(after);
        s.expectComputedAs(Survey(after, induced), "a field entered");
        EXPECT_EQ(s.gravity.recomputations, 1) << "the overhead marks, as every station changed";
    }
    {
        Survey s(before, induced);
        s.doc.setField(after);
        s.expectComputedAs(Survey(after, induced), "a field derived");
        const int computed = s.magnetic.recomputations;
        EXPECT_GT(computed, 0);
        s.doc.setLatitude(12);
        s.doc.setViewMark(&ViewMarks::useGravity, false);
        EXPECT_EQ(s.magnetic.recomputations, computed) << "neither is computed with";
    }
    for (bool ViewMarks::*mark : {&ViewMarks::useRemanent, &ViewMarks::useInduced}) {
        Survey s(before, induced);
        s.doc.setViewMark(mark, !(induced.*mark));
        ViewMarks view = induced;
        view.*mark = !(induced.*mark);
        s.expectComputedAs(Survey(before, view), "a View mark");
    }
}

// A model read stores what it reads, computing nothing, and has the stations take the model
// once it is done; the bodies replaced outside a read are taken at once.
TEST(DocumentRecomputes, AModelReadIsComputedOnceItIsDone)
{
    const AmbientField field = fieldOf(54000, 1.0);
    const AmbientField read = fieldOf(48000, 0.7);
    const Survey fresh(read, induced, 10);
    Survey s(field, induced);
    {
        ModelDocument::Read reading(s.doc);
        s.doc.replaceBodies(fresh.doc.bodies());
        s.doc.setField(read);
        EXPECT_EQ(s.gravity.recomputations + s.magnetic.recomputations, 0) << "nothing until the read is done";
        reading.done();
    }
    s.expectComputedAs(fresh, "a model read");

    Survey replaced(field, induced);
    replaced.doc.replaceBodies(Survey(field, induced, 10).doc.bodies());
    replaced.expectComputedAs(Survey(field, induced, 10), "the bodies replaced");
    EXPECT_GT(replaced.gravity.recomputations, 0);
    EXPECT_GT(replaced.magnetic.recomputations, 0);
}

// A kept document put back computes nothing: the stations' values come back with it.
TEST(DocumentRecomputes, APutBackComputesNothing)
{
    Survey s(fieldOf(54000, 1.0), induced);
    KeptDocument kept(s.doc, 1);
    kept.keepModel();
    s.doc.enterField(fieldOf(41000, -0.5));
    s.doc.setViewMark(&ViewMarks::useRemanent, true);
    s.doc.replaceBodies(Survey(fieldOf(54000, 1.0), induced, 10).doc.bodies());
    const int gravity = s.gravity.recomputations;
    const int magnetic = s.magnetic.recomputations;
    ASSERT_GT(magnetic, 0);
    kept.putBack();
    EXPECT_EQ(s.doc.field(), fieldOf(54000, 1.0));
    EXPECT_EQ(s.doc.view(), induced);
    EXPECT_EQ(s.gravity.recomputations, gravity);
    EXPECT_EQ(s.magnetic.recomputations, magnetic);

    // And a read left without being done computes nothing either.
    {
        ModelDocument::Read reading(s.doc);
        s.doc.setField(fieldOf(41000, -0.5));
    }
    EXPECT_EQ(s.magnetic.recomputations, magnetic);
    s.doc.setField(fieldOf(54000, 1.0));
    EXPECT_GT(s.magnetic.recomputations, magnetic) << "held only while the read runs";
}

} // namespace
} // namespace veltrano
