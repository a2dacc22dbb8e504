// From the entry point to the event loop: file types, the application object, its commands, the first window.
#pragma once

#include <QStringList>

namespace veltrano {

void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();
// Runs the start-up in order, then opens each named document as File > Open would.
void _Startup(const QStringList& documents = {});
// Releases what start-up made (after the event loop ended).
void _Shutdown();

} // namespace veltrano
