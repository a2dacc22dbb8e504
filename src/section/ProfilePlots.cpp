// Filling the section window from the model and its station sets: limits, fields, titles, the profile series and the station marks.
#include "section/SectionWindow.h"

#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "modelwindow/ModelTable.h"
#include "section/ProfileSeries.h"

#include <QLabel>

#include <functional>
#include <optional>
#include <stdexcept>

namespace veltrano {

namespace {

ModelTable& boundModel(const QPointer<ModelTable>& m)
{
    if (!m)
        throw std::runtime_error("section window without a model window");
    return *m;
}

// Runs a writer of a canvas's points and tells the canvas when they changed; a
// writer stopped by a failure may have changed some, so the canvas is told then too.
void written(SectionCanvas& canvas, const std::function<bool()>& write)
{
    try {
        if (write())
            canvas.seriesChanged();
    } catch (...) {
        canvas.seriesChanged();
        throw;
    }
}

} // namespace

bool SectionWindow::sectionInFront()
{
    return qobject_cast<SectionWindow*>(Utilities::FrontWindow()) != nullptr;
}

bool SectionWindow::loadModelData()
{
    if (!myModelWindow)
        return false;
    return loadModelData(*myModelWindow);
}

bool SectionWindow::loadModelData(ModelTable& mt)
{
    try {
        if (!sectionInFront())
            mySectionCanvas_->clearSelection();
        PlotFrame& section = mySectionCanvas_->plot();
        section.fixXlimits = true;
        section.fixYlimits = true;
        myPlotCanvas_->plot().fixXlimits = true;
        magCanvas_->plot().fixXlimits = true;

        const ModelDocument& doc = mt.document();
        const double du = doc.units().distanceUnit;
        showDepths(section, doc.edges(), du);
        section.x_Min = doc.edges().leftEdge / du;
        section.x_Max = doc.edges().rightEdge / du;
        for (SectionCanvas* pane : {myPlotCanvas_, magCanvas_}) {
            pane->plot().x_Min = section.x_Min;
            pane->plot().x_Max = section.x_Max;
        }
        mySectionCanvas_->ShowAxisLabels = true;

        const QString distance = du == 1000 ? QStringLiteral("Distance (km)") : QStringLiteral("Distance (m)");
        mySectionCanvas_->X_Label = distance;
        mySectionCanvas_->Y_Label = du == 1000 ? QStringLiteral("Depth (km)") : QStringLiteral("Depth (m)");
        myPlotCanvas_->X_Label = distance;
        magCanvas_->X_Label = distance;
        bottomText_->setText(du == 1000 ? QStringLiteral("Bottom (km):") : QStringLiteral("Bottom (m):"));

        myModelWindow = &mt;

        // An empty or crossed section is shown 10 metres wide; the model's edges stay.
        double right = doc.edges().rightEdge;
        if (!(section.x_Min < section.x_Max)) {
            section.x_Max = section.x_Min + 10 / du;
            right = doc.edges().leftEdge + 10;
        }
        showBounds(mt, right);

        // The profiles of the sets a window shows, the magnetic one in the component shown.
        const StationSet<MagMeasurement>& magneticSet = *doc.magneticStations();
        const StationSet<Measurement>& gravitySet = *doc.gravityStations();
        myPlotCanvas_->Y_Label = QStringLiteral("Anomaly (mGal)");
        if (magneticSet.shown().window) {
            magCanvas_->Y_Label
                = QString::fromLatin1(magneticAxisTitle(magneticSet.shown().component, doc.units().cgs()));
        } else {
            magCanvas_->Y_Label = QStringLiteral("Magnetic Anomaly");
        }

        // Each set's stations are put in order once for the whole reload.
        std::optional<MagneticProfile> magnetic;
        std::optional<GravityProfile> gravity;
        OpenProfiles read;
        if (magneticSet.shown().window)
            read.magnetic = &magnetic.emplace(magneticSet);
        if (gravitySet.shown().window)
            read.gravity = &gravity.emplace(gravitySet);
        // The section's marks are written from both sets' stations by the first pane.
        if (read.magnetic)
            showReloaded(*magCanvas_, *read.magnetic, magneticOrder_, read, true);
        if (read.gravity)
            showReloaded(*myPlotCanvas_, *read.gravity, gravityOrder_, read, !read.magnetic);
        // With neither set shown the section keeps no station marks.
        if (!read.magnetic && !read.gravity) {
            updateSectionPoints(&read);
            mySectionCanvas_->DataChanged();
        }
        adjustPlotPanel();
        return true;
    } catch (...) {
        return false;
    }
}

void SectionWindow::showReloaded(SectionCanvas& pane, const ProfileStations& p, StationOrder& order,
    const OpenProfiles& read, bool section)
{
    const OneBased<int32_t>& inOrder = order.of(p);
    const double du = boundModel(myModelWindow).document().units().distanceUnit;
    written(pane, [&] {
        const bool resized = sizeSeries(pane, 2 * p.count());
        return writeProfile(pane, p, inOrder, du, settings_.useErrorBars) || resized;
    });
    // The pane is laid out once its bounds are taken (DataChanged).
    readyPanes();
    showPane(pane, &read, section);
}

void SectionWindow::loadObservationsGravity()
{
    const GravityProfile p(*boundModel(myModelWindow).document().gravityStations());
    showObserved(*myPlotCanvas_, p, gravityOrder_.of(p));
}

void SectionWindow::loadObservationsMagnetic()
{
    const MagneticProfile p(*boundModel(myModelWindow).document().magneticStations());
    showObserved(*magCanvas_, p, magneticOrder_.of(p));
}

void SectionWindow::showObserved(SectionCanvas& pane, const ProfileStations& p, const OneBased<int32_t>& order)
{
    readyPanes();
    const double du = boundModel(myModelWindow).document().units().distanceUnit;
    written(pane, [&] {
        const bool resized = sizeSeries(pane, 2 * p.count());
        // The calculated series too: a station that lost or took a position changes both.
        return writeProfile(pane, p, order, du, settings_.useErrorBars) || resized;
    });
    showPane(pane);
}

void SectionWindow::readyPanes()
{
    if (!sectionInFront())
        mySectionCanvas_->clearSelection();
    adjustPlotPanel();
}

void SectionWindow::showPane(SectionCanvas& pane, const OpenProfiles* read, bool section)
{
    if (section)
        updateSectionPoints(read);
    pane.DataChanged();
    if (section)
        mySectionCanvas_->DataChanged();
}

void SectionWindow::updateSectionPoints(const OpenProfiles* read)
{
    const ModelDocument& doc = boundModel(myModelWindow).document();
    const StationSet<Measurement>& gravitySet = *doc.gravityStations();
    const StationSet<MagMeasurement>& magneticSet = *doc.magneticStations();
    const bool useGravity = gravitySet.shown().window && doc.view().useGravity;
    const bool useMagnetic = magneticSet.shown().window && (doc.view().useInduced || doc.view().useRemanent);
    if (read) {
        written(*mySectionCanvas_, [&] {
            return writeStationMarks(*mySectionCanvas_, useGravity ? read->gravity : nullptr,
                useMagnetic ? read->magnetic : nullptr, doc.units().distanceUnit);
        });
        return;
    }
    std::optional<GravityProfile> gravity;
    std::optional<MagneticProfile> magnetic;
    OpenProfiles own;
    if (useGravity)
        own.gravity = &gravity.emplace(gravitySet);
    if (useMagnetic)
        own.magnetic = &magnetic.emplace(magneticSet);
    updateSectionPoints(&own);
}

} // namespace veltrano
