#include "QtHost.h"

#include "FuzzSupport.h"

#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDevice>
#include <QPointingDevice>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

namespace veltrano::fuzz {

namespace {

// Saving syncs each file to disk, which costs more than everything else a
// target does: on a file system in memory the sync is free.
QString filesTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isDir() && shm.isWritable())
        return QStringLiteral("/dev/shm/veltrano-fuzz-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/veltrano-fuzz-XXXXXX");
}

struct Host {
    QTemporaryDir files{filesTemplate()};
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    Settings settings;
};

Host* host = nullptr;

QApplication* application = nullptr;

void endApplication()
{
    delete application;
    application = nullptr;
}

void (*windowsAtExit)() = nullptr;

} // namespace

ScriptedDialogs& hostDialogs()
{
    return host->dialogs;
}

Settings& hostSettings()
{
    return host->settings;
}

QString hostPath(const char* name)
{
    return host->files.filePath(QString::fromLatin1(name));
}

QString writeInput(const char* name, const uint8_t* data, size_t size)
{
    host->dialogs.calls.clear();
    host->dialogs.unscripted = 0;
    const QString path = hostPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        fail("the input is written", path.toStdString(), __FILE__, __LINE__);
    return path;
}

void endAtExit(void (*closeWindows)())
{
    windowsAtExit = closeWindows;
    // The registry of input devices, and the devices the windows get events from, are made now,
    // before the handler is registered: the handler then runs before they are destroyed.
    QPointingDevice::primaryPointingDevice();
    QInputDevice::primaryKeyboard();
    std::atexit([] {
        windowsAtExit();
        endApplication();
    });
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace veltrano::fuzz

// Once per process, before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace veltrano;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and preferences go to a folder of this run, never to a real home.
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    // Ended at exit by a handler registered once it is made, so after Qt's own objects that its
    // making made and before they go; a target that shows windows ends it earlier (endAtExit).
    fuzz::application = new QApplication(*argc, *argv);
    std::atexit(fuzz::endApplication);
    static fuzz::Host instance;
    fuzz::host = &instance;
    ModelTable::installSettings(&instance.settings);
    return 0;
}
