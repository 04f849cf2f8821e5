// The program the user starts: the application object, the plug-ins, then the app's entry point.

#include <QApplication>

#include "AppMain.h"
#include "HostRun.h"
#include "RegisterPlugins.h"
#include "core/LocalTimeZone.h"
#include "platform/ApplicationIdentity.h"
#include "platform/HeapTuning.h"

int main(int argc, char** argv) {
  nolvex::keepFreedHeapForReuse();
  nolvex::LocalTimeZone::pin();
  QApplication application(argc, argv);
  nolvex::configureApplicationIdentity();
  return nolvex::host::runHost(
      {[](nolvex::PlatformRegistry& registry) {
         nolvex::plugins::registerGeneratedPlugins(registry);
       },
       [](nolvex::Container& container, const QStringList& arguments) {
         return nolvex::appMain(container, arguments);
       }});
}
