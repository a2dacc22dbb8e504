/*
 * Shows a message at once unless LongWork reports that it kept it.
 */
#include "platform/Dialogs.h"

#include "platform/LongWork.h"

namespace veltrano {

void Dialogs::message(QWidget* parent, const QString& text)
{
    if (!LongWork::keepMessage(parent, text))
        showMessage(parent, text);
}

} // namespace veltrano
