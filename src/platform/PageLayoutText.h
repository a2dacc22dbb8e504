// The page setup kept as text: our own serialisation of a Qt page layout.
#pragma once

#include <QPageLayout>
#include <QString>

namespace veltrano {

// One line of `key=value` fields after a version tag, e.g.
//   "veltrano-page/1;size=A4;orientation=portrait;units=mm;margins=20,15,20,15"
// A custom paper size is written `size=custom;width=W;height=H` in points. Numbers
// are written so that they read back to the same value.
QString pageLayoutToString(const QPageLayout& layout);

// Reads a text written by pageLayoutToString into `layout`. False, with `layout` left
// as it was, for any text that is not exactly such a line: another tag or version, an
// unknown or repeated key, a missing field, an unknown paper size, orientation or unit,
// a number that is not finite, negative margins or margins that leave no room on the page.
bool pageLayoutFromString(const QString& text, QPageLayout* layout);

} // namespace veltrano
