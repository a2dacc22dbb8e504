// The fixture of the runs that compare every view with one built afresh: the example model, its
// stations and the section opened as a user opens them, and a step that compares every view after
// what a test did (or a run of operations drawn by a seed, or given in order).
#pragma once

#include "ViewsFollow.h"

#include "app/App.h"
#include "app/Startup.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/LongWork.h"
#include "section/SectionWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

namespace veltrano::testing {


inline QStringList listFrom(const char* variable, QChar separator)
{
    QStringList items;
    for (const QString& item : qEnvironmentVariable(variable).split(separator, Qt::SkipEmptyParts))
        items << item.trimmed();
    return items;
}

// The steps of a run, and the differences after its last one.
struct RunReport {
    uint64_t seed = 0; // 0: a test's own steps

    QStringList steps;
    QStringList differences;
    bool failed() const { return !differences.isEmpty(); }
    std::string text() const
    {
        const QString run = seed == 0 ? QStringLiteral("the test's steps") : QStringLiteral("seed %1").arg(seed);
        QString out = failed() ? QStringLiteral("%1, failed at step %2 of:\n").arg(run).arg(steps.size())
                               : QStringLiteral("%1, %2 steps, every view as built afresh after each:\n")
                                     .arg(run)
                                     .arg(steps.size());
        for (int k = 0; k < steps.size(); ++k)
            out += QStringLiteral("  %1. %2\n").arg(k + 1).arg(steps[k]);
        if (!failed())
            return out.toStdString();
        out += QStringLiteral("what differs from the windows built afresh:\n");
        for (const QString& d : differences)
            out += QStringLiteral("  %1\n").arg(d);
        if (seed == 0)
            return out.toStdString();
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
        delays_ = LongWork::setDelays({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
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

    // The example model with its gravity stations, the magnetics in view, the magnetic
    // stations and the section, opened as a user opens them.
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
        followClocks(*program.section);
        QCoreApplication::processEvents();
        said();
    }

    // What the dialogs said since last asked, in one line; the answers not used are dropped.
    QString said()
    {
        QStringList lines;
        for (std::size_t k = seenCalls_; k < dialogs.calls.size(); ++k) {
            const auto& call = dialogs.calls[k];
            lines << (call.kind == QLatin1String("beep")
                    ? call.kind
                    : call.kind + QStringLiteral(" \"") + call.text.left(90).simplified() + QLatin1Char('"'));
        }
        seenCalls_ = dialogs.calls.size();
        dialogs.buttonAnswers.clear();
        dialogs.modalAnswers.clear();
        dialogs.progressAnswers.clear();
        dialogs.colorAnswers.clear();
        return lines.isEmpty() ? QString() : QStringLiteral(" [") + lines.join(QStringLiteral("; ")) + QLatin1Char(']');
    }

    // The other windows as the model window now links them: an operation may close one or open one.
    void followWindows()
    {
        program.gravity = dynamic_cast<DataWindow*>(program.model->gravityWindow());
        program.magnetic = dynamic_cast<MagneticsWindow*>(program.model->magneticWindow());
        auto* section = dynamic_cast<SectionWindow*>(program.model->sectionWindow());
        if (section && section != program.section)
            followClocks(*section);
        program.section = section;
    }

    // The section's clocks: presses far apart in time, the pointer at a fixed place.
    void followClocks(SectionWindow& section)
    {
        section.mySectionCanvas().setTickClock([this] { return ticks; });
        section.pointerPosition = [] { return QPoint(0, 0); };
    }

    // Every view's differences from those of windows built afresh over the same model.
    QStringList compareWithFresh()
    {
        followWindows();
        QCoreApplication::processEvents();
        const QStringList marks = menuMarks();
        QStringList d = stateDifferences(program);
        Program fresh = buildFresh(program, files.path());
        d << viewDifferences(program, fresh, QDir(pictures.path()).filePath(QString::number(++comparisons_)));
        const QStringList freshMarks = menuMarks();
        if (marks != freshMarks)
            d << QStringLiteral("menu marks: %1, fresh %2").arg(marks.join(','), freshMarks.join(','));
        closeFresh(fresh);
        setMenuMarks(marks);
        said();
        // Differences known and looked at, left out while another is looked for.
        for (const QString& known : listFrom("VELTRANO_VIEWS_IGNORE", QLatin1Char(',')))
            d.erase(std::remove_if(d.begin(), d.end(), [&](const QString& line) { return line.startsWith(known); }),
                d.end());
        return d;
    }

    // Body 1 pressed on the section and let go `by` pixels from there (a click where by is 0).
    void dragBodyOne(QPoint by)
    {
        SectionCanvas& c = program.section->mySectionCanvas();
        const std::optional<QPoint> p = insidePolygon(c, 1);
        ASSERT_TRUE(p);
        activate(program.section);
        dragOnSection(c, ticks, *p, *p + by);
    }
    // Body 1 clicked on the section, so selected there: a step.
    void selectBodyOne()
    {
        ASSERT_NO_FATAL_FAILURE(dragBodyOne({}));
        ASSERT_TRUE(program.section->mySectionCanvas().EditPolygon);
        step(QStringLiteral("section: click inside body 1"));
    }

    // One step of a test's own: what it did, then every view compared with a fresh one.
    void step(const QString& what)
    {
        report.steps << what + said();
        report.differences = compareWithFresh();
        EXPECT_FALSE(report.failed()) << report.text();
    }

    // A run of `steps` operations drawn by `seed` among those not skipped, or the operations
    // of `sequence` in order; it stops at the first step after which a view differs.
    RunReport run(uint64_t seed, int steps, const QStringList& skipped = {}, const QStringList& sequence = {})
    {
        RunReport r;
        r.seed = seed;
        Rng rng(seed);
        Stage stage{program, rng, dialogs, files.path(), ticks};
        r.differences = compareWithFresh();
        if (r.failed()) {
            r.steps << QStringLiteral("(the windows as opened)");
            return r;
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
                r.steps << QStringLiteral("%1: cannot be done now").arg(sequence.value(k));
                continue;
            }
            const Operation& op = *candidates[static_cast<std::size_t>(rng.below(static_cast<int>(candidates.size())))];
            const QString line = op.name + QStringLiteral(": ") + op.act(stage);
            r.steps << line + said();
            r.differences = compareWithFresh();
            if (r.failed())
                break;
        }
        return r;
    }

    // File > Open of a model file as a user opens it (Don't Save to any question), `answer`
    // giving the progress dialog's answer at each advance (false: Cancel); the advances made.
    int openModelAnswering(const QString& path, const std::function<bool(int advance)>& answer)
    {
        for (int k = 0; k < 3; ++k)
            dialogs.buttonAnswers.push_back(DialogButton::Alternate);
        int advances = 0;
        dialogs.progressAnswers.push_back([&advances, &answer](int64_t, int64_t) { return answer(++advances); });
        askedOver(program.model);
        App::instance().openFile(path);
        dialogs.progressAnswers.clear();
        return advances;
    }

    Program program;
    RunReport report;
    QTemporaryDir files;
    QTemporaryDir pictures{QDir::tempPath() + QStringLiteral("/veltrano-views-XXXXXX")};
    int64_t ticks = 0;

private:
    LongWork::Delays delays_{};
    std::size_t seenCalls_ = 0;
    int comparisons_ = 0;
};

// A data window closed with its close box, its changes not saved.
inline void closeWindow(ScriptedDialogs& dialogs, StationWindow& w)
{
    activate(&w);
    dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    w.close();
}

} // namespace veltrano::testing
