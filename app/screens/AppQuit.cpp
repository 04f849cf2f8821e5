#include "screens/AppQuit.h"

#include <QCoreApplication>

#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "state/notifications/DesktopPresence.h"

namespace nolvex {

void quitApp(Container& container) {
  container.read(desktopPresenceProvider)->quit();
  container.read(databaseProvider)->close();
  // The window may never have been shown, so its closing alone need not end the loop.
  QCoreApplication::quit();
}

}  // namespace nolvex
