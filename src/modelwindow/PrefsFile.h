// The preferences file: written from the settings and the model window, read back into them.
#pragma once

#include <QStringList>

namespace veltrano {

class ModelTable;

namespace Utilities {

// The records of the preferences file, in order, from the settings and the model window.
QStringList prefsRecords(ModelTable& model);
// Who asked for the preferences to be saved, and so how often a failure is told: every time
// the user asked (the Preferences dialog's OK), once per run for the save at quit.
enum class PrefsSave { Asked, AtQuit };

// Writes the preferences file whole (a temporary file, then the rename: the old file stays until
// the new one is complete); a failure names the file and the reason and is never thrown.
// Returns whether the file was written.
bool savePrefs(PrefsSave why = PrefsSave::AtQuit);
bool savePrefs(ModelTable& model, PrefsSave why = PrefsSave::AtQuit);

} // namespace Utilities
} // namespace veltrano
