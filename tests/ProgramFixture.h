// What every test of a window starts from: the settings as before start-up (the program's
// preferences, owned here as the application owns them, shared by every model window), scripted
// dialogs, no stored page setup or preferences file, no window left over and no quit in
// progress. Each window's fixture derives from it.
#pragma once

#include "QStringPrinting.h"

#include "common/AlertWindow.h"
#include "common/Settings.h"
#include "platform/PageSetup.h"
#include "platform/Quit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowList.h"

#include "document/ModelDocument.h"
#include "modelwindow/ModelTable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <type_traits>

#include <gtest/gtest.h>

namespace veltrano::testing {

// Deletes every listed window, the question box (listed only while it asks) and
// whatever closed windows left for deletion.
inline void deleteAllWindows()
{
    while (WindowList::instance().count() > 0)
        delete WindowList::instance().window(0);
    delete AlertWindow::existing();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One value of a model's ambient field set, as an entry or a file sets it:
// setField(m->document(), &AmbientField::MagIntensity, 54000).
template <class T>
void setField(ModelDocument& doc, T AmbientField::*which, std::type_identity_t<T> value)
{
    AmbientField field = doc.field();
    field.*which = value;
    doc.setField(field);
}

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        deleteAllWindows();
        storedPageSettings().clear();
        resetQuitting();
        QFile::remove(Utilities::prefsFilePath());
        previousSettings = ModelTable::installSettings(&settings);
    }
    // A fixture that links fakes to a window drops those links before calling this.
    void TearDown() override
    {
        deleteAllWindows();
        QFile::remove(Utilities::prefsFilePath());
        storedPageSettings().clear();
        ModelTable::installSettings(previousSettings);
        setQuitHandler({});
        resetQuitting();
    }

    Settings settings;
    Settings* previousSettings = nullptr;
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
};

} // namespace veltrano::testing
