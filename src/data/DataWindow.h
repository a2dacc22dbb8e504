// The gravity data window: the gravity stations of one model window, their observed
// and calculated anomalies (mGal), the DC offset and the RMS misfit.
#pragma once

#include "common/DataWindowRefresh.h"
#include "common/MenuBarItems.h"
#include "data/StationWindow.h"

#include "model/Measurement.h"
#include "model/OneBased.h"

#include <vector>

namespace veltrano {

class Graphics;

class DataWindow : public StationWindow,
                   public DataWindowLink,
                   public DataWindowRefresh,
                   public MenuBarItems<DataWindow> {
    Q_OBJECT
public:
    DataWindow();
    ~DataWindow() override;

    // The stations; element 0 holds nothing.
    OneBased<Measurement> myMeasurements;
    // mGal added to every calculated value shown, plotted or compared.
    double DCOffset = 0;

    // ---- The form. ----
    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- Window events. ----
    void Event_Open();

    // ---- Offset field and button. ----
    void DCOffsetEF_LostFocus() override;
    void CalcOffsetButton_Action() override;

    // ---- Methods. ----
    bool start(ModelTable* mt) override;
    void updateRMS() override;
    // Sets the offset to the mean of observed minus calculated.
    void demean();
    // Rewrites the Calculated cells with the offset and reloads the section's plots.
    void updateCalcMeans();

    // ---- The gravity data file and the delimited import. ----
    // Writes the gravity data file; true once written. A failure is reported, naming the
    // file and the reason, and the window keeps its unsaved state.
    bool SaveData(const QString& path) override;
    // Reads stations from a delimited text file (see DelimitedImport) in place of the
    // window's own; the columns count from 1.
    void ImportData(const QString& delimiter, int32_t linesToSkip, int32_t xColumn, int32_t zColumn,
        int32_t dataColumn, double distanceFactor, double elevationFactor, const QString& path);

    // ---- Menus and closing. ----
    void AddMenuHandlers();
    void Event_EnableMenuItems() override;
    bool Event_CancelClose(bool appQuitting) override;
    bool _FileSaveModel_Action();
    bool _EditPasteModelTimes_Action();
    bool _WindowMagneticData_Action();
    bool _FileImport_Action();

    // ---- DataWindowLink. ----
    QWidget* window() const override { return const_cast<DataWindow*>(this); }
    bool start(ModelTable& model) override { return start(&model); }
    void OpenData(const QString& path) override;
    bool mayReplaceStations() override { return mayOpenOverStations(); }
    void updateBody(int32_t i) override;
    void updateBodyNotPlot(int32_t i) override;
    void removeBody(int32_t i) override;
    void distanceUnitsChange() override;
    DataLimits myDataLimits() const override;
    void updateAllBodies() override;
    int32_t stationCount() const override { return myMeasurements.ubound(); }
    double dcOffset() const override { return DCOffset; }
    StationReading station(int32_t k) const override;

    // ---- DataWindowRefresh. ----
    void changeErrorsView() override;
    void refreshAllValues() override;

protected:
    int32_t stationUbound() const override { return myMeasurements.ubound(); }
    void appendStation() override;
    void keepStations(int32_t n) override;
    double stationX(int32_t k) const override { return myMeasurements(k).x; }
    double stationZ(int32_t k) const override { return myMeasurements(k).z; }
    void placeStation(int32_t k, double x, double z) override;
    void unplaceStation(int32_t k) override;
    void recomputeStation(int32_t k) override
    {
        if (!myMeasurements(k).updateAll())
            reportStationFailure();
    }
    // A gravity station reads only its own values and the bodies' polygons and densities.
    std::function<void(int32_t k)> bodyRecalculation(int32_t b) override
    {
        return [this, b](int32_t k) { myMeasurements(k).recalculateBody(b, BodyOrientation::Settled); };
    }
    void deleteStationBody(int32_t k, int32_t b) override
    {
        if (!myMeasurements(k).deleteBody(b))
            reportStationFailure();
    }
    double observedValue(int32_t k) const override { return myMeasurements(k).ObsAnomaly; }
    void setObservedValue(int32_t k, double value) override { myMeasurements(k).ObsAnomaly = value; }
    double errorValue(int32_t k) const override { return myMeasurements(k).ObsError; }
    void setErrorValue(int32_t k, double value) override { myMeasurements(k).ObsError = value; }
    double shownCalculated(int32_t k) const override { return myMeasurements(k).totalCalcAnomaly + DCOffset; }
    // An error shows only when it is above 0.
    QString errorText(int32_t k) const override;
    std::string dataFileText() const override;
    QString dataName() const override { return QStringLiteral("gravity data"); }
    QString proposedFileName() const override { return QStringLiteral("myGravityData"); }
    void reloadObservations() override;
    void Event_Close() override;

private:
    // The import itself: the file, the import dialog, ImportData.
    bool importDelimited();
    // Puts the stations a reader built in place of the window's own, owned by this window.
    void replaceStations(std::vector<Measurement>&& stations);
};

// Installs the gravity data window's maker in the model window's neighbours.
void installDataWindowMaker();

} // namespace veltrano
