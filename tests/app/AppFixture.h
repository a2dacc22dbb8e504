// Starts the program as main does, offscreen, with scripted dialogs and fake neighbour windows.
#pragma once

#include "app/App.h"
#include "app/Startup.h"

#include "common/Settings.h"
#include "modelwindow/FakeNeighbours.h"
#include "platform/Quit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace veltrano::testing {

inline void deleteAllWindows()
{
    while (WindowList::instance().count() > 0)
        delete WindowList::instance().window(0);
}

// Runs the deletions that closed windows asked for.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void resetSettings()
{
    Utilities::significantDigits = 0;
    Utilities::useErrorBars = false;
    Utilities::useMagDecInc = false;
    Utilities::MagDeclination = 0;
    Utilities::MagInclination = 0;
    Utilities::ProfileAzimuth = 0;
    Utilities::MagIntensity = 0;
}

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        deleteAllWindows();
        resetSettings();
        resetQuitting();
        QFile::remove(Utilities::prefsFilePath());
    }
    void TearDown() override
    {
        deleteAllWindows();
        _Shutdown();
        resetQuitting();
    }
    // Start-up as the program's entry point runs it, with the application in appFolder.
    void start(const QStringList& documents = {})
    {
        App::instance().applicationFolder = appFolder.path();
        _Startup(documents);
    }
    // Writes a file into the temporary folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    FakeNeighbours fakes;
    QTemporaryDir appFolder;
    QTemporaryDir files;
};

} // namespace veltrano::testing
