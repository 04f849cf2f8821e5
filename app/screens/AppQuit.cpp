#include "screens/AppQuit.h"

#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "platform/EndOfRun.h"
#include "state/notifications/DesktopPresence.h"

namespace nolvex {

void quitApp(Container& container) {
  // The window may never have been shown, so its closing alone need not end the loop: the run
  // ends here either way.
  endRunOutsideNestedLoops([presence = container.read(desktopPresenceProvider),
                            database = container.read(databaseProvider)] {
    presence->quit();
    database->close();
  });
}

}  // namespace nolvex
