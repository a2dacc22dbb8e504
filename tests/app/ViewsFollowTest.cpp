// Seeded runs of a user's operations over the real windows of a model: after every step,
// every window shows what a window opened afresh on the same model shows (each pane pixel for
// pixel, each list cell for cell, the entries, the misfits, the titles and their marks).
//
// A failure prints its seed and its steps. To replay or narrow one down:
//   VELTRANO_VIEWS_SEED=17 VELTRANO_VIEWS_STEPS=40     one seed, so many steps
//   VELTRANO_VIEWS_SKIP="Show All,bound field"         those operations left out
//   VELTRANO_VIEWS_SEQUENCE="Delete Point;Show All"    these operations in this order
// with --gtest_filter='ViewsFollow.Replay'.
#include "ViewsFollow.h"

#include "app/App.h"
#include "app/Startup.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/LongWork.h"
#include "section/SectionWindow.h"

#include <QApplication>
#include <QDir>

#include <chrono>

using namespace veltrano;
using namespace veltrano::testing;
using namespace std::chrono_literals;

namespace {

QStringList listFrom(const char* variable, QChar separator)
{
    const QString value = qEnvironmentVariable(variable);
    QStringList items;
    for (const QString& item : value.split(separator, Qt::SkipEmptyParts))
        items << item.trimmed();
    return items;
}

// The steps of a run, and the differences of the step that failed.
struct RunReport {
    uint64_t seed = 0;
    QStringList steps;
    QStringList differences;
    bool failed() const { return !differences.isEmpty(); }
    std::string text() const
    {
        QString out = QStringLiteral("seed %1, failed at step %2 of:\n").arg(seed).arg(steps.size());
        for (int k = 0; k < steps.size(); ++k)
            out += QStringLiteral("  %1. %2\n").arg(k + 1).arg(steps[k]);
        out += QStringLiteral("what differs from the windows built afresh:\n");
        for (const QString& d : differences)
            out += QStringLiteral("  %1\n").arg(d);
        out += QStringLiteral("replay: VELTRANO_VIEWS_SEED=%1 VELTRANO_VIEWS_STEPS=%2 --gtest_filter=ViewsFollow.Replay")
                   .arg(seed)
                   .arg(steps.size());
        return out.toStdString();
    }
};

class ViewsFollow : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // A long operation shows its progress dialog at its first advance, whatever the clock.
        delays_ = LongWork::setDelays({0ms, 0ms});
        App::instance().applicationFolder = files.path();
        _Startup({});
        openProgram();
    }
    void TearDown() override
    {
        // The pictures of a pane that differed stay for a look.
        pictures.setAutoRemove(!HasFailure());
        ProgramFixture::TearDown();
        _Shutdown();
        neighbours() = ModelTableNeighbours{};
        LongWork::setDelays(delays_);
    }

    // The example model with its gravity stations, the magnetic stations, the magnetics in
    // view and the section, opened as a user opens them.
    void openProgram()
    {
        App& app = App::instance();
        ModelTable& m = ModelTable::instance();
        app.openFile(exampleFile("basin-model.txt"));
        m._ViewMagnetics_Action();
        m._ViewRemanentMag_Action();
        app.openFile(exampleFile("basin-magnetics.txt"));
        m._WindowSection_Action();
        program.model = &m;
        program.gravity = dynamic_cast<DataWindow*>(m.gravityWindow());
        program.magnetic = dynamic_cast<MagneticsWindow*>(m.magneticWindow());
        program.section = dynamic_cast<SectionWindow*>(m.sectionWindow());
        ASSERT_TRUE(program.gravity && program.magnetic && program.section);
        program.section->mySectionCanvas().setTickClock([this] { return ticks; });
        program.section->pointerPosition = [] { return QPoint(0, 0); };
        QCoreApplication::processEvents();
        said();
    }

    // What the dialogs said since last asked, in one line (the scripts not used are dropped).
    QString said()
    {
        QStringList lines;
        for (std::size_t k = seenCalls_; k < dialogs.calls.size(); ++k) {
            const auto& call = dialogs.calls[k];
            if (call.kind == QLatin1String("beep"))
                lines << QStringLiteral("beep");
            else
                lines << call.kind + QStringLiteral(" \"") + call.text.left(90).simplified() + QLatin1Char('"');
        }
        seenCalls_ = dialogs.calls.size();
        dialogs.buttonAnswers.clear();
        dialogs.modalAnswers.clear();
        dialogs.progressAnswers.clear();
        dialogs.colorAnswers.clear();
        return lines.isEmpty() ? QString() : QStringLiteral(" [") + lines.join(QStringLiteral("; ")) + QLatin1Char(']');
    }

    // The differences of every view from those of windows built afresh over the same model.
    QStringList compareWithFresh()
    {
        const QStringList marks = menuMarks();
        Program fresh = buildFresh(program, files.path());
        QStringList d = viewDifferences(program, fresh, pictures.path());
        const QStringList freshMarks = menuMarks();
        if (marks != freshMarks)
            d << QStringLiteral("menu marks: %1, fresh %2").arg(marks.join(','), freshMarks.join(','));
        closeFresh(fresh);
        setMenuMarks(marks);
        said();
        return d;
    }

    // A run of `steps` operations drawn by `seed` among those not skipped, or the operations
    // of `sequence` in order; it stops at the first step after which a view differs.
    RunReport run(uint64_t seed, int steps, const QStringList& skipped = {}, const QStringList& sequence = {})
    {
        RunReport report;
        report.seed = seed;
        Rng rng(seed);
        Stage stage{program, rng, dialogs, files.path(), ticks};
        if (sequence.isEmpty()) {
            report.differences = compareWithFresh();
            if (report.failed()) {
                report.steps << QStringLiteral("(the windows as opened)");
                return report;
            }
        }
        const int count = sequence.isEmpty() ? steps : static_cast<int>(sequence.size());
        for (int k = 0; k < count; ++k) {
            std::vector<const Operation*> candidates;
            for (const Operation& op : operations()) {
                const bool chosen = sequence.isEmpty() ? !skipped.contains(op.name) : op.name == sequence[k];
                if (chosen && op.applies(program))
                    candidates.push_back(&op);
            }
            if (candidates.empty()) {
                report.steps << QStringLiteral("(%1: cannot be done now)").arg(sequence.value(k));
                continue;
            }
            const Operation& op = *candidates[static_cast<std::size_t>(rng.below(static_cast<int>(candidates.size())))];
            QString line = op.name + QStringLiteral(": ") + op.act(stage);
            QCoreApplication::processEvents();
            line += said();
            report.steps << line;
            report.differences = compareWithFresh();
            if (report.failed())
                break;
        }
        return report;
    }

    Program program;
    QTemporaryDir files;
    QTemporaryDir pictures{QDir::tempPath() + QStringLiteral("/veltrano-views-XXXXXX")};
    int64_t ticks = 0;

private:
    LongWork::Delays delays_{};
    std::size_t seenCalls_ = 0;
};

} // namespace

// The steps the random runs take, in all: each seed's run is short enough that its report
// reads well, and together they reach every operation many times.
constexpr int kStepsPerSeed = 40;

class ViewsFollowRandom : public ViewsFollow, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(ViewsFollowRandom, EveryViewEqualsOneBuiltAfresh)
{
    const RunReport report = run(GetParam(), kStepsPerSeed);
    EXPECT_FALSE(report.failed()) << report.text();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ViewsFollowRandom, ::testing::Range<uint64_t>(1, 11));

// A bound typed in, then Show All: every pane is drawn again over the new range.
TEST_F(ViewsFollow, EveryPaneFollowsTheBounds)
{
    const RunReport report = run(3, 0, {}, {QStringLiteral("bound field"), QStringLiteral("Show All")});
    EXPECT_FALSE(report.failed()) << report.text();
}

// Delete Point on the body shown: the section's profiles show the body as it now is.
TEST_F(ViewsFollow, TheProfilesFollowADeletedPoint)
{
    const RunReport report = run(1, 0, {}, {QStringLiteral("Delete Point")});
    EXPECT_FALSE(report.failed()) << report.text();
}

// A run given by the environment (see the top of this file); skipped without one.
TEST_F(ViewsFollow, Replay)
{
    const QStringList sequence = listFrom("VELTRANO_VIEWS_SEQUENCE", QLatin1Char(';'));
    const QString seed = qEnvironmentVariable("VELTRANO_VIEWS_SEED");
    if (seed.isEmpty() && sequence.isEmpty())
        GTEST_SKIP() << "no run given: set VELTRANO_VIEWS_SEED (and VELTRANO_VIEWS_STEPS, VELTRANO_VIEWS_SKIP) or "
                        "VELTRANO_VIEWS_SEQUENCE";
    const int steps = qEnvironmentVariableIsSet("VELTRANO_VIEWS_STEPS") ? qEnvironmentVariableIntValue("VELTRANO_VIEWS_STEPS")
                                                                          : kStepsPerSeed;
    const RunReport report =
        run(seed.toULongLong(), steps, listFrom("VELTRANO_VIEWS_SKIP", QLatin1Char(',')), sequence);
    EXPECT_FALSE(report.failed()) << report.text();
    if (!report.failed())
        std::printf("%d steps, every view as built afresh after each:\n%s\n", static_cast<int>(report.steps.size()),
            report.steps.join(QLatin1Char('\n')).toStdString().c_str());
}
