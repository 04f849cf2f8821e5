#pragma once
// Ends the run from where nothing on the stack still needs the window. A modal dialog, a menu or
// a drag runs an event loop of its own inside the application's; tearing the window down from in
// there deletes widgets (a dialog made on the stack above all) whose frames are still running.

#include <functional>

namespace nolvex {

// With no event loop running inside the application's own, runs teardown now and leaves the
// application's loop. Otherwise leaves every loop first (their dialogs answer as cancelled and
// none opens any more) and runs teardown once the application's loop has returned, before the
// process ends. teardown runs once either way; what it throws stops there.
void endRunOutsideNestedLoops(std::function<void()> teardown);

}  // namespace nolvex
