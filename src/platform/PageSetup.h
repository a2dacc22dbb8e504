// A printer's page setup as one storable text, and loading it back.
#pragma once

#include <QString>

class QPrinter;

namespace veltrano {

// The text of pageLayoutToString for the printer's page layout.
QString pageSetupString(const QPrinter& printer);
// Applies a text made by pageSetupString; false (printer untouched) when it is not one.
bool loadPageSetupString(QPrinter& printer, const QString& setup);

} // namespace veltrano
