// The program the user starts: the application object, the plug-ins, then the app's entry point.

#include <QApplication>
#include <memory>

#include "AppMain.h"
#include "RegisterPlugins.h"
#include "core/LocalTimeZone.h"
#include "core/cells/Container.h"
#include "platform/ApplicationIdentity.h"
#include "platform/HeapTuning.h"
#include "platform/PlatformCells.h"
#include "platform/WindowManager.h"

int main(int argc, char** argv) {
  nolvex::keepFreedHeapForReuse();
  nolvex::LocalTimeZone::pin();
  QApplication application(argc, argv);
  nolvex::configureApplicationIdentity();

  auto registry = std::make_shared<nolvex::PlatformRegistry>();
  nolvex::plugins::registerGeneratedPlugins(*registry);

  nolvex::Container container;
  container.overrideWith(nolvex::platformRegistryProvider,
                         std::shared_ptr<const nolvex::PlatformRegistry>(registry));
  if (!nolvex::appMain(container, QCoreApplication::arguments().mid(1))) return 0;
  const int exitCode = application.exec();
  // The views go before the cells they read.
  if (auto window = registry->find<nolvex::WindowManager>()) window->destroy();
  return exitCode;
}
