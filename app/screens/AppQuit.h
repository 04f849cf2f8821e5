#pragma once
// Ends the run on request, the same way whether the tray's "Quit" or the session asks.

namespace nolvex {

class Container;

// Does what the tray's "Quit" does (pending edits written, the tool server stopped with its
// endpoint file removed, the window destroyed), then closes the database and leaves the event
// loop.
void quitApp(Container& container);

}  // namespace nolvex
