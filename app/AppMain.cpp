#include "AppMain.h"

#include "platform/PlatformCells.h"
#include "screens/TarpinApp.h"

namespace nolvex {

WindowOptions mainWindowOptions() {
  WindowOptions options;
  options.size = QSize(1360, 860);
  options.minimumSize = QSize(920, 640);
  options.center = true;
  options.backgroundColor = QColor::fromRgba(0xFF020202);
  options.title = QStringLiteral("Nolvex");
  options.titleBarStyle = TitleBarStyle::Normal;
  return options;
}

void appMain(Container& container) {
  auto window = platformPlugin<WindowManager>(container);
  window->ensureInitialized();
  // Start-up goes on at once; the window shows itself when it is ready.
  window->waitUntilReadyToShow(mainWindowOptions(), [window] {
    window->show();
    window->focus();
  });
  window->setContent(new TarpinApp(container));
}

}  // namespace nolvex
