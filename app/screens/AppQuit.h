#pragma once
// Ends the run on request, the same way whether the tray's "Quit" or the session asks.

namespace nolvex {

class Container;

// Does what the tray's "Quit" does (pending edits written, the tool server stopped with its
// endpoint file as an ordinary quit leaves it, the window destroyed), then closes the database
// and leaves the event loop. Called inside a modal dialog's loop, it leaves every loop first and
// does all that once the application's own loop has returned.
void quitApp(Container& container);

}  // namespace nolvex
