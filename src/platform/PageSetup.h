// A printer's page setup as one storable text, the stored setup every print command shares, and loading it back.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace veltrano {

// The text of pageLayoutToString for the printer's page layout.
QString pageSetupString(const QPrinter& printer);
// Applies a text made by pageSetupString; false (printer untouched) when it is not one.
bool loadPageSetupString(QPrinter& printer, const QString& setup);

// The page setup text that every print command shares; empty until set.
QString& storedPageSettings();
// File > Page Setup: the page setup dialog, whose confirmed result is stored.
void runPageSetup(QWidget* parent);
// For a print command: loads the stored setup into the printer, or, while there
// is none, runs the page setup dialog and stores its result. False when the user
// cancelled that dialog.
bool preparePrinter(QPrinter& printer, QWidget* parent);

} // namespace veltrano
