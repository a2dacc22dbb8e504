// Shared set-up of the dialog tests: scripted dialogs, no windows left over, quits counted.
#pragma once

#include "common/AlertWindow.h"
#include "common/Settings.h"
#include "platform/Quit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowList.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace veltrano::testing {

inline void deleteEveryWindow()
{
    while (WindowList::instance().count() > 0)
        delete WindowList::instance().window(0);
    // The question box is listed only while it asks.
    delete AlertWindow::existing();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        deleteEveryWindow();
        Utilities::significantDigits = 3;
        Utilities::useErrorBars = false;
        Utilities::useMagDecInc = false;
        resetQuitting();
        setQuitHandler([this] {
            ++quits;
            return true;
        });
        QFile::remove(Utilities::prefsFilePath());
    }
    void TearDown() override
    {
        deleteEveryWindow();
        setQuitHandler({});
        resetQuitting();
        QFile::remove(Utilities::prefsFilePath());
    }

    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    int quits = 0;
};

} // namespace veltrano::testing
