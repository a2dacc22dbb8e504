// A model window with an opened magnetic data window, scripted dialogs and a recording section window.
#pragma once

#include "data/StationWindowFixture.h"

namespace veltrano::testing {

class MagWindowFixture : public StationWindowFixture<MagneticWindow> {
protected:
    // Opens the window as Window > Magnetic Data does and makes it the active window.
    MagneticsWindow& openMag() { return openWindow(); }
    // Chooses a component in the popup as the user does: mouse down on it, then the item.
    void choose(MagComponent c)
    {
        QComboBox* popup = w->componentPopup();
        QTest::mousePress(popup, Qt::LeftButton);
        popup->hidePopup();
        QTest::mouseRelease(popup, Qt::LeftButton);
        popup->setCurrentIndex(static_cast<int>(c));
    }
    // Station k's observed, error and calculated vectors, set as if read and computed.
    void setStation(int32_t k, myVector3d observed, myVector3d calculated)
    {
        w->stations().edit(k, [&](MagMeasurement& s) {
            *s.ObsAnomaly = observed;
            s.totalCalcAnomaly = std::make_shared<myVector3d>(calculated);
        });
    }
    static myVector3d vec(double x, double y, double z)
    {
        myVector3d v;
        v.load(x, y, z);
        return v;
    }
};

} // namespace veltrano::testing
