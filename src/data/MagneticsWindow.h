// The magnetic data window: the magnetic stations of one model window, their observed
// and calculated anomaly vectors (nT), the component shown, the DC offset and the RMS misfit.
#pragma once

#include "common/DataWindowRefresh.h"
#include "common/MenuBarItems.h"
#include "common/ModelContext.h"
#include "data/StationWindow.h"

#include "model/MagMeasurement.h"
#include "model/OneBased.h"

class QComboBox;

namespace veltrano {

// The twin of the gravity data window. What differs: every station holds vectors
// and the list shows the component chosen in componentPopup; a missing error is
// -9999 (an error of 0 shows as 0); the misfit is summed in double precision and
// labelled in gammas or nT by the magnetic units; an offset change or another
// component rewrites the Observed and Calculated cells through refreshCalc.
class MagneticsWindow : public StationWindow,
                        public MagWindowLink,
                        public DataWindowRefresh,
                        public MenuBarItems<MagneticsWindow> {
    Q_OBJECT
public:
    MagneticsWindow();
    ~MagneticsWindow() override;

    // The stations; element 0 holds nothing.
    OneBased<MagMeasurement> myMeasurements;
    // nT added to every calculated value shown, plotted or compared.
    double DCoffset = 0;

    // ---- The form. ----
    void Layout();
    void CreateControls();
    void _CreateControls0();
    QComboBox* componentPopup() const { return componentPopup_; }

    // ---- Window events and menus. ----
    void Event_Open();
    void AddMenuHandlers();
    void Event_EnableMenuItems() override;
    // File > Save: a save dialog, then SaveData; false when cancelled or failed.
    bool _FileSaveModel_Action();
    // Makes the calculated values, with the offset, the observed ones in all three
    // components, after asking to save unsaved stations.
    bool _EditPasteModelTimes_Action();
    bool _WindowData_Action();
    bool _Unitscgs_Action();
    bool _Unitsmks_Action();

    // ---- Controls of this window. ----
    void DCOffsetEF_LostFocus() override;
    void CalcOffsetButton_Action() override;
    // Ends a cell edit under way, so that its value goes to the component it was typed for.
    bool componentPopup_MouseDown(int x, int y);
    void componentPopup_Change();

    // ---- Methods. ----
    bool start(ModelTable* mt) override;
    void updateRMS() override;
    // Rewrites the Observed and Calculated cells for the chosen component, reloads
    // the section's plots and the misfit; recomputes nothing.
    void refreshCalc();
    // Sets the offset to the mean of observed minus calculated of the chosen component.
    void demean();
    // Writes the stations to a magnetic data file; the window then bears its name and
    // counts as saved. On failure says why, keeps the unsaved state and returns false.
    bool SaveData(const QString& path) override;
    // Reads stations from a delimited text file in place of the window's own: x (metres)
    // and elevation from their columns, the three components from theirs (-9999 where a
    // column number is below 1); the columns count from 1.
    void ImportData(const QString& delimiter, int32_t linesToSkip, int32_t xColumn, int32_t zColumn,
        int32_t totalColumn, int32_t horizColumn, int32_t vertColumn, const QString& path);
    // File > Import Delimited Text: the file, the import dialog with its magnetic rows, ImportData.
    bool _FileImport_Action();

    // ---- MagWindowLink. ----
    QWidget* window() const override { return const_cast<MagneticsWindow*>(this); }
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
    double dcOffset() const override { return DCoffset; }
    StationReading station(int32_t k) const override;
    MagComponent componentShown() const override;
    MagStationReading magStation(int32_t k) const override;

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
        if (!myMeasurements(k).updateAll(currentMagneticSettings()))
            reportStationFailure();
    }
    // The field and the View marks are read once, here; a station reads only its own
    // values, the bodies and these.
    std::function<void(int32_t k)> bodyRecalculation(int32_t b) override
    {
        return [this, b, field = currentMagneticSettings()](int32_t k) {
            myMeasurements(k).recalculateBody(b, field, BodyOrientation::Settled);
        };
    }
    void deleteStationBody(int32_t k, int32_t b) override
    {
        if (!myMeasurements(k).deleteBody(b, currentMagneticSettings()))
            reportStationFailure();
    }
    double observedValue(int32_t k) const override;
    void setObservedValue(int32_t k, double value) override;
    double errorValue(int32_t k) const override;
    void setErrorValue(int32_t k, double value) override;
    double shownCalculated(int32_t k) const override;
    // Empty for -9999; any other error, 0 included, as a number.
    QString errorText(int32_t k) const override;
    std::string dataFileText() const override;
    QString dataName() const override { return QStringLiteral("magnetics data"); }
    QString proposedFileName() const override { return QStringLiteral("myMagneticData"); }
    void reloadObservations() override;
    void Event_Close() override;
    // The close request: true keeps the window open (and stops a quit). Unsaved
    // stations are offered for saving first.
    bool Event_CancelClose(bool appQuitting) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The import itself: the file, the import dialog, ImportData.
    bool importDelimited();
    // Puts stations read from a file in place of the window's own and shows them.
    void replaceStations(OneBased<MagMeasurement>&& stations, const QString& title, SectionFit fit);
    // Rewrites every "± Error" cell for the chosen component while the column is shown.
    void rewriteErrors();

    QComboBox* componentPopup_ = nullptr;
};

// Installs the magnetic data window's maker in the model window's neighbours.
void installMagWindowMaker();

} // namespace veltrano
