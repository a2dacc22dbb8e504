// The model window: owner of the model's settings, units, View flags and links to the other windows.
#pragma once

#include "modelwindow/WindowLinks.h"
#include "platform/BaseWindow.h"

#include "model/OneBased.h"

#include <QString>

#include <cstdint>

namespace veltrano {

class ModelTable : public BaseWindow {
    Q_OBJECT
public:
    // Smallest frame the model window allows.
    static constexpr int32_t minHeight = 360;
    static constexpr int32_t minWidth = 400;

    // The model window's single instance; made (and opened) when none exists.
    static ModelTable& instance();
    // A new model window: built, its Open event run, shown.
    static ModelTable* makeInstance();

    ModelTable();
    ~ModelTable() override;

    // Display units: metres per unit (1 or 1000), g/cc per unit (1 or 0.001),
    // cgs per unit (1 or 1/(4 pi)).
    double distanceUnit = 1;
    double densityUnit = 1;
    double susceptibilityUnit = 1;
    // View flags Gravity, Induced Magnetics, Remanent Magnetics.
    bool useGravity = true;
    bool useInduced = false;
    bool useRemanent = false;
    // Degrees; the field follows from it while the field is not entered directly.
    double latitude = 40;
    bool changed = false;
    // Stored frames of the other windows, elements 1..4 = top, left, height, width.
    OneBased<int32_t> gravWinLimits = OneBased<int32_t>(4);
    OneBased<int32_t> magWinLimits = OneBased<int32_t>(4);
    OneBased<int32_t> sectionWinLimits = OneBased<int32_t>(4);
    // The other windows while they exist, shown or hidden.
    DataWindowLink* myDataWindow = nullptr;
    MagWindowLink* myMagWindow = nullptr;
    SectionWindowLink* mySectionWindow = nullptr;

    // Defaults, then the preferences file.
    void Event_Open();
    // Reads the preferences file at path (nothing when it cannot be read).
    void readPrefs(const QString& path);
    // Applies the View flags: marks, data windows, section.
    void setMagView();
    void OpenDataWindow();
    void OpenMagWindow();
    // Reads a model file; false when it could not be read.
    bool OpenModel(const QString& path);
    // Quits or closes when the model window is hidden and its last companions went.
    void checkClosedWindows();

    void changeToMeters();
    void changeTokm();
    void changeTogPercc();
    void changeTokgPerm3();
    void changeTocgs();
    void changeToSI();

    void Event_EnableMenuItems() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void check(const char* name, bool on);
    bool otherWindowOpen() const;
};

// True for the help viewer's window.
bool isHelpViewer(const QWidget* window);

} // namespace veltrano
