#include "HostRun.h"

#include <QApplication>
#include <memory>

#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "platform/WindowManager.h"

namespace nolvex::host {

int runHost(const HostSteps& steps) {
  // Closing the last window ends the run; the app's close handling may keep the window open.
  // Nothing of the window is stored to be restored at the next start.
  QGuiApplication::setQuitOnLastWindowClosed(true);

  auto registry = std::make_shared<PlatformRegistry>();
  steps.registerPlugins(*registry);

  Container container;
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(registry));
  if (!steps.entryPoint(container, QCoreApplication::arguments().mid(1))) return 0;
  const int exitCode = QCoreApplication::exec();
  // The views go before the cells they read.
  if (auto window = registry->find<WindowManager>()) window->destroy();
  return exitCode;
}

}  // namespace nolvex::host
