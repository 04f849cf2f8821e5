#pragma once
// The host's run once the application object exists: plug-ins, the app's entry point, the loop.

#include <QStringList>
#include <functional>

namespace nolvex {
class Container;
class PlatformRegistry;
}  // namespace nolvex

namespace nolvex::host {

struct HostSteps {
  // Fills the registry; runs once, before anything of the app.
  std::function<void(PlatformRegistry&)> registerPlugins;
  // The app's entry point, run once after the last registration; false ends the process at once.
  std::function<bool(Container&, const QStringList&)> entryPoint;
};

// Registers the plug-ins, runs the entry point with the command line after the program, then the
// event loop until the last window has closed or the app quits, and destroys the window. Answers
// the exit code: the loop's, or 0 when the entry point declined to run.
int runHost(const HostSteps& steps);

}  // namespace nolvex::host
