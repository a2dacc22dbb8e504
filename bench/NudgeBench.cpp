// The model following the mouse: one arrow-key nudge of a body on the section, with the
// gravity and magnetic data windows and the section window open, 100 bodies of 100
// vertices, 10,000 gravity and 10,000 magnetic stations; the whole path and its parts.
#include "BenchModel.h"

#include "common/AppModelContext.h"
#include "common/Settings.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "model/ThreadPool.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "section/SectionWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace veltrano::bench {
namespace {

constexpr int32_t kNudged = 50; // the body nudged, in the middle of the profile

struct Program {
    AppModelContext context;
    ModelTable* model = nullptr;
    DataWindow* gravity = nullptr;
    MagneticsWindow* magnetic = nullptr;
    SectionWindow* section = nullptr;

    Program()
    {
        Utilities::resetSettings();
        setModelContext(&context);
        installDataWindowMaker();
        installMagWindowMaker();
        installSectionWindowMaker();
        model = ModelTable::makeInstance();
        for (const BodyRef& b : makeBodies()) {
            b->myShape->rescale_raw(model->distanceUnit);
            b->myShape->label = "Body";
            b->myShape->myColor = Color{180, 120, 90};
            model->addBodyBasic(b);
        }
        model->leftEdge = -15000;
        model->rightEdge = 15000;
        model->topEdge = -100;
        model->bottom = 2500;
        model->OpenDataWindow();
        gravity = dynamic_cast<DataWindow*>(model->myDataWindow);
        gravity->EditNumMeasurements()->setText(QString::number(kStations));
        gravity->EditNumMeasurements_LostFocus();
        const std::vector<double> xs = stationXs();
        for (int32_t k = 1; k <= gravity->myMeasurements.ubound(); ++k) {
            gravity->myMeasurements(k).x = xs[static_cast<std::size_t>(k - 1)];
            gravity->myMeasurements(k).z = 0;
            gravity->myMeasurements(k).ObsAnomaly = 0.5 * std::sin(k / 300.0);
        }
        gravity->updateAllBodies();
        model->useInduced = true;
        model->OpenMagWindow();
        magnetic = dynamic_cast<MagneticsWindow*>(model->myMagWindow);
        magnetic->EditNumMeasurements()->setText(QString::number(kStations));
        magnetic->EditNumMeasurements_LostFocus();
        for (int32_t k = 1; k <= magnetic->myMeasurements.ubound(); ++k) {
            magnetic->myMeasurements(k).x = xs[static_cast<std::size_t>(k - 1)];
            magnetic->myMeasurements(k).z = 0;
        }
        magnetic->updateAllBodies();
        model->OpenSectionWindow();
        section = dynamic_cast<SectionWindow*>(model->mySectionWindow);
        section->resize(1000, 800);
        settle();
        select(kNudged);
    }
    ~Program()
    {
        model->mySectionWindow = nullptr;
        model->myDataWindow = nullptr;
        model->myMagWindow = nullptr;
        delete section;
        delete magnetic;
        delete gravity;
        delete model;
        setModelContext(nullptr);
    }

    static void settle() { QApplication::processEvents(); }

    // A click inside body i selects its polygon (and reports it moved once).
    void select(int32_t i)
    {
        SectionCanvas& canvas = section->mySectionCanvas();
        const PolygonThing& p = *model->bodies(i)->myShape;
        const QPointF at((p.leftEdge() + p.rightEdge()) / 2.0, (p.topEdge() + p.bottom()) / 2.0);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, canvas.mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&canvas, &e);
        }
        settle();
        if (canvas.EditPolygon != model->bodies(i)->myShape)
            std::fprintf(stderr, "body %d was not selected\n", i);
    }

    // One arrow-key nudge, right or left in turn so that the body stays in place.
    void nudge(bool right)
    {
        QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(&section->mySectionCanvas(), &press);
    }
};

// Made at the first benchmark that needs it; gone before the application object.
std::unique_ptr<Program> made;

Program& program()
{
    if (!made)
        made = std::make_unique<Program>();
    return *made;
}

// The whole path: the key event, the model and both data windows, the profiles, the paint.
void BM_Nudge(benchmark::State& state)
{
    Program& p = program();
    bool right = true;
    for (auto _ : state) {
        p.nudge(right);
        right = !right;
        Program::settle();
    }
}
BENCHMARK(BM_Nudge)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its parts, each as the nudge runs it. 0: the body's gravity anomaly at every station on
// all cores; 1: the same on one thread; 2: the gravity window's whole update (anomaly,
// list cells, overhead mark, misfit); 3: the profile reload; 4: the paint that follows a
// nudge (the nudge itself untimed); 5: the magnetic window's whole update; 6: the body's
// magnetic anomaly at every station on all cores; 7: the same on one thread.
void BM_NudgeParts(benchmark::State& state)
{
    Program& p = program();
    OneBased<Measurement>& stations = p.gravity->myMeasurements;
    OneBased<MagMeasurement>& magStations = p.magnetic->myMeasurements;
    const MagneticSettings field = currentMagneticSettings();
    const BodyRef& b = p.model->bodies(kNudged);
    b->drawPolarity();
    bool right = true;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            parallelFor(1, stations.ubound() + 1, [&](int32_t k) { stations(k).recalculateBody(kNudged); });
            break;
        case 1:
            for (int32_t k = 1; k <= stations.ubound(); ++k)
                stations(k).recalculateBody(kNudged);
            break;
        case 2:
            p.gravity->updateBodyNotPlot(kNudged);
            break;
        case 3:
            p.section->loadModelData(*p.model);
            break;
        case 5:
            p.magnetic->updateBodyNotPlot(kNudged);
            break;
        case 6:
            parallelFor(1, magStations.ubound() + 1, [&](int32_t k) { magStations(k).recalculateBody(kNudged, field); });
            break;
        case 7:
            for (int32_t k = 1; k <= magStations.ubound(); ++k)
                magStations(k).recalculateBody(kNudged, field);
            break;
        case 4: {
            state.PauseTiming();
            p.nudge(right);
            right = !right;
            state.ResumeTiming();
            Program::settle();
            break;
        }
        }
    }
}
BENCHMARK(BM_NudgeParts)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace veltrano::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    veltrano::bench::made.reset();
    benchmark::Shutdown();
    return 0;
}
