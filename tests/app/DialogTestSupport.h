// Shared set-up of the dialog tests: scripted dialogs, no windows left over, quits counted.
#pragma once

#include "ProgramFixture.h"

#include "common/AlertWindow.h"
#include "common/Settings.h"
#include "platform/Quit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowList.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace veltrano::testing {

class DialogTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        settings.significantDigits = 3;
        setQuitHandler([this] {
            ++quits;
            return true;
        });
    }

    int quits = 0;
};

} // namespace veltrano::testing
