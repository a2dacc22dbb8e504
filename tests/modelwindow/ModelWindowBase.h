// A model window opened as at start-up, with scripted dialogs, recording neighbours and the menu marks as the model's context.
#pragma once

#include "QStringPrinting.h"

#include "modelwindow/FakeNeighbours.h"
#include "modelwindow/ModelTable.h"

#include "common/AppModelContext.h"
#include "common/Settings.h"
#include "platform/Quit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowList.h"

#include "model/ModelContext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace veltrano::testing {

class ModelWindowBase : public ::testing::Test {
protected:
    // Made and opened without preferences, in latitude mode; not yet shown.
    void SetUp() override
    {
        resetQuitting();
        QFile::remove(Utilities::prefsFilePath());
        Utilities::useMagDecInc = false;
        previousContext = setModelContext(&context);
        m = new ModelTable;
        m->Event_Open();
        callLog().clear();
    }
    // The fakes' links are dropped before the windows go.
    void TearDown() override
    {
        m->mySectionWindow = nullptr;
        m->myDataWindow = nullptr;
        m->myMagWindow = nullptr;
        while (WindowList::instance().count() > 0)
            delete WindowList::instance().window(0);
        setModelContext(previousContext);
        setQuitHandler({});
        resetQuitting();
    }

    AppModelContext context;
    ModelContext* previousContext = nullptr;
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    FakeNeighbours fakes;
    FakeSection section;
    ModelTable* m = nullptr;
};

} // namespace veltrano::testing
