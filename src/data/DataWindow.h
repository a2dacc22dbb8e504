// The gravity data window: the gravity stations of one model window, their observed
// and calculated anomalies (mGal), the DC offset and the RMS misfit.
#pragma once

#include "common/MenuBarItems.h"
#include "data/StationWindowOf.h"

#include "model/Measurement.h"
#include "model/OneBased.h"

#include <vector>

namespace veltrano {

// The twin of the magnetic data window (what both share is StationWindowOf). What is
// its own: one value a station; an error shows only above 0; the misfit is summed in
// single precision; the offset field starts at "0.0".
class DataWindow : public StationWindowOf<Measurement>, public MenuBarItems<DataWindow> {
    Q_OBJECT
public:
    DataWindow();

    // ---- The form. ----
    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- Methods. ----
    void updateRMS() override;

    // ---- The gravity data file and the delimited import. ----
    // Reads stations from a delimited text file (see DelimitedImport) in place of the
    // window's own; the columns count from 1.
    void ImportData(const QString& delimiter, int32_t linesToSkip, int32_t xColumn, int32_t zColumn,
        int32_t dataColumn, double distanceFactor, double elevationFactor, const QString& path);

    // ---- Menus. ----
    void AddMenuHandlers();
    void Event_EnableMenuItems() override;
    bool _WindowMagneticData_Action();

    // ---- DataWindowLink. ----
    void OpenData(const QString& path) override;
    double dcOffset() const override { return stations().DCOffset(); }
    StationReading station(int32_t k) const override;

protected:
    double observedMeanOffset() const override;
    double observedValue(int32_t k) const override { return stations()(k).ObsAnomaly; }
    void setObservedValue(int32_t k, double value) override
    {
        stations().enter(k, [value](Measurement& s) { s.ObsAnomaly = value; });
    }
    double errorValue(int32_t k) const override { return stations()(k).ObsError; }
    void setErrorValue(int32_t k, double value) override
    {
        stations().enter(k, [value](Measurement& s) { s.ObsError = value; });
    }
    double shownCalculated(int32_t k) const override { return stations().shownTotal(k) + dcOffset(); }
    // An error shows only when it is above 0.
    std::optional<double> errorShown(int32_t k) const override;
    // The import dialog without its magnetic rows; an import needs the X, Z and data columns.
    void setUpImportDialog(ImportDelimitedWindow& dialog) override;
    void importAnswered(const DelimitedImport& answers, const QString& path) override;

private:
    // Puts the stations a reader built in place of the window's own, owned by this window
    // and computed (takeReadStations, `what` being refused when they would take too much
    // memory, those not computed left out and told in the report's message), and has `show`
    // show them; false when they do not replace them.
    bool replaceStations(
        OneBased<Measurement>&& stations, const QString& what, const ReadReport& report, std::function<void()> show);
};

// Installs the gravity data window's maker in the model window's neighbours.
void installDataWindowMaker();

} // namespace veltrano
