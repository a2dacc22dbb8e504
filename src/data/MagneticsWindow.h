// The magnetic data window: the magnetic stations of one model, their observed
// and calculated anomaly vectors (nT), the component shown, the DC offset and the RMS misfit.
#pragma once

#include "common/MenuBarItems.h"
#include "data/StationWindowOf.h"

#include "model/MagMeasurement.h"
#include "model/OneBased.h"

class QComboBox;

namespace veltrano {

// The twin of the gravity data window (what both share is StationWindowOf). What is
// its own: every station holds vectors and the list shows the component chosen in
// componentPopup; a missing error is kMissingValue (an error of 0 shows as 0); the
// misfit is summed in double precision and labelled in gammas or nT by the magnetic
// units; another component shown rewrites the Observed and error cells; the offset
// field starts empty.
class MagneticsWindow : public StationWindowOf<MagMeasurement>, public MenuBarItems<MagneticsWindow> {
    Q_OBJECT
public:
    MagneticsWindow();
    ~MagneticsWindow() override;

    // ---- The form. ----
    void Layout();
    void CreateControls();
    void _CreateControls0();
    QComboBox* componentPopup() const { return componentPopup_; }

    // ---- Window events and menus. ----
    void AddMenuHandlers();
    void Event_EnableMenuItems() override;
    bool _WindowData_Action();
    bool _Unitscgs_Action();
    bool _Unitsmks_Action();

    // ---- Controls of this window. ----
    // Ends a cell edit under way, so that its value goes to the component it was typed for.
    bool componentPopup_MouseDown(int x, int y);
    void componentPopup_Change();

    // ---- Methods. ----
    void updateRMS() override;
    // Rewrites the Observed and Calculated cells for the chosen component and the misfit;
    // recomputes nothing.
    void refreshCalc();
    // Reads stations from a delimited text file in place of the window's own: x and elevation
    // from their columns, in the units the factors say (metres in one unit, as the gravity
    // import takes them: see DelimitedImport), the three components from theirs (missing where
    // a column number is below 1); the columns count from 1.
    void ImportData(const QString& delimiter, int32_t linesToSkip, int32_t xColumn, int32_t zColumn,
        int32_t totalColumn, int32_t horizColumn, int32_t vertColumn, double distanceFactor, double elevationFactor,
        const QString& path);

    // ---- MagWindowLink. ----
    void OpenData(const QString& path) override;
    double dcOffset() const override { return stations().DCOffset(); }
    StationReading station(int32_t k) const override;
    MagComponent componentShown() const override;
    MagStationReading magStation(int32_t k) const override;
    StationReading stationIn(int32_t k, MagComponent c) const override;

protected:
    // Of the chosen component.
    double observedMeanOffset() const override;
    // The component chosen; another one shows the Observed and error cells of it.
    MagComponent cellsComponent() const override { return componentShown(); }
    void showStationChange(StationChange what) override;
    double observedValue(int32_t k) const override;
    void setObservedValue(int32_t k, double value) override;
    double errorValue(int32_t k) const override;
    void setErrorValue(int32_t k, double value) override;
    double shownCalculated(int32_t k) const override;
    // Empty when missing; any other error, 0 included, as a number.
    std::optional<double> errorShown(int32_t k) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The import dialog with its magnetic rows; an import needs the X column and one
    // component's column.
    void setUpImportDialog(ImportDelimitedWindow& dialog) override;
    void importAnswered(const DelimitedImport& answers, const QString& path) override;

private:
    // Puts stations read from a file in place of the window's own, computed
    // (takeReadStations, `what` being refused when they would take too much memory, those not
    // computed left out and told in the report's message), and shows them, then runs `then`;
    // false when they were not taken.
    bool replaceStations(OneBased<MagMeasurement>&& stations, const QString& title, SectionFit fit, const QString& what,
        const ReadReport& report, std::function<void()> then = {});
    // Rewrites every "± Error" cell for the chosen component while the column is shown.
    void rewriteErrors();

    QComboBox* componentPopup_ = nullptr;
    // The component the Observed and error cells show.
    MagComponent cellsShow_ = MagComponent::Total;
};

// Installs the magnetic data window's maker in the model window's neighbours.
void installMagWindowMaker();

} // namespace veltrano
