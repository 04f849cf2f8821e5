#pragma once
// The application's entry point, run by the host once the plug-ins are registered.

#include <QStringList>

#include "platform/WindowManager.h"

namespace nolvex {

class Container;

// The main window as start-up prepares it.
WindowOptions mainWindowOptions();

// Runs the start-up steps on the main event loop and hands the root view to the window; returns
// without waiting for the window to be shown. When a planner already runs on the same folder, the
// arguments (the command line after the program) go to it instead and this answers false: the
// process then ends.
bool appMain(Container& container, const QStringList& arguments = {});

}  // namespace nolvex
