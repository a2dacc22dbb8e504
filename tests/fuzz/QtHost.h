// The headless application the reader targets run in: offscreen Qt, a throw-away
// home, scripted dialogs, and the menu marks as the model's context.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace veltrano {
class ScriptedDialogs;
class Settings;
}

namespace veltrano::fuzz {

// The dialogs every window of the target talks to; their record is cleared by writeInput.
ScriptedDialogs& hostDialogs();

// The preferences of the program under test, owned here as the application owns them and
// shared by every model window the target makes.
Settings& hostSettings();

// A path in the host's own folder.
QString hostPath(const char* name);

// Writes the input as the file `name` in the host's folder and returns its path.
QString writeInput(const char* name, const uint8_t* data, size_t size);

QByteArray readFile(const QString& path);

// For a target that shows windows: at exit, `closeWindows` deletes them and then the application
// object goes, before the process ends with the run's own status. Call it once the windows are
// shown. The input devices Qt makes for shown windows are children of the application object
// and are kept in a registry made after it; were the application object destroyed as the static
// it is, that registry would already be gone and the devices' destruction would crash.
void endAtExit(void (*closeWindows)());

} // namespace veltrano::fuzz
