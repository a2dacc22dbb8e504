// A model window opened as at start-up, with scripted dialogs, recording neighbours and the menu marks as the model's context.
#pragma once

#include "ProgramFixture.h"

#include "modelwindow/DocumentChanges.h"
#include "modelwindow/FakeNeighbours.h"
#include "modelwindow/ModelTable.h"


namespace veltrano::testing {

class ModelWindowBase : public ProgramFixture {
protected:
    // Made and opened without preferences, in latitude mode; not yet shown.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m = new ModelTable;
        m->Event_Open();
        callLog().clear();
    }
    // The fakes' links are dropped before the windows go.
    void TearDown() override
    {
        m->linkSectionWindow(nullptr);
        m->linkGravityWindow(nullptr);
        m->linkMagneticWindow(nullptr);
        ProgramFixture::TearDown();
    }

    FakeNeighbours fakes;
    FakeSection section;
    ModelTable* m = nullptr;
};

} // namespace veltrano::testing
