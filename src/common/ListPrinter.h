// Printing a list as a ruled table: every window prints its lists with it.
#pragma once

#include <cstdint>

class QString;

namespace veltrano {

class EditableList;
class Graphics;

// Prints the list from `top` down in `font` (the serif font of the preferences), at `res` dots per inch;
// returns the y below its last row. Column widths come from the list's width text,
// else from its columns on the screen; a column of 5 pixels or less is not printed.
// Check boxes print as "Yes" or "No".
int32_t printList(EditableList& list, Graphics& g, int32_t top, int32_t res, const QString& font);

} // namespace veltrano
