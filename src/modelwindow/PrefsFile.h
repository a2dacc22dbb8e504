// The preferences file: written from the settings and the model window, read back into them.
#pragma once

#include <QStringList>

namespace veltrano {

class ModelTable;

namespace Utilities {

// The records of the preferences file, in order, from the settings and the model window.
QStringList prefsRecords(ModelTable& model);
// Writes the preferences file whole; a failure is reported once per run and
// never thrown. Returns whether the file was written.
bool savePrefs();
bool savePrefs(ModelTable& model);

} // namespace Utilities
} // namespace veltrano
