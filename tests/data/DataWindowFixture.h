// A model window with an opened gravity data window, scripted dialogs and a recording section window.
#pragma once

#include "data/StationListFixture.h"

#include "data/DataWindow.h"
#include "data/GravityMisfit.h"

namespace veltrano::testing {

class DataWindowFixture : public StationListFixture<DataWindow> {
protected:
    void SetUp() override
    {
        StationListFixture::SetUp();
        openActive();
        installDataWindowMaker();
    }

    // Opens the window as Window > Gravity Data does and makes it the active window.
    DataWindow& openData()
    {
        m->OpenDataWindow();
        return activate(m->myDataWindow);
    }
};

} // namespace veltrano::testing
