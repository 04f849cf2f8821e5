#pragma once
// The application's entry point, run by the host once the plug-ins are registered.

#include "platform/WindowManager.h"

namespace nolvex {

class Container;

// The main window as start-up prepares it.
WindowOptions mainWindowOptions();

// Runs the start-up steps on the main event loop and hands the root view to the window; returns
// without waiting for the window to be shown.
void appMain(Container& container);

}  // namespace nolvex
