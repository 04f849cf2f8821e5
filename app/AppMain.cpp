#include "AppMain.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>

#include "core/Diagnostics.h"
#include "core/LocalTimeZone.h"
#include "data/LiteDataCopy.h"
#include "platform/CloudDocuments.h"
#include "platform/DesktopMotion.h"
#include "platform/GlobalHotkeys.h"
#include "platform/PlatformCells.h"
#include "screens/TarpinApp.h"
#include "state/config/AppConfigCells.h"
#include "state/notifications/NotificationService.h"
#include "state/settings/SettingsBindings.h"
#include "theme/EmojiFont.h"

namespace nolvex {

namespace {

// How long start-up lets the cloud take before the built-in configuration is kept for the run.
constexpr int kCloudStartTimeoutMs = 20000;
constexpr int kZoneCheckIntervalMs = 30000;

}  // namespace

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
  installEmojiFallback();
  bindStoredSettings(container);
  // Animations jump to their end while the desktop asks for less motion.
  followDesktopMotion(container);
  // Before anything opens the database, so that it opens the Lite edition's copied file.
  migrateFromLite(*container.read(appFoldersProvider));

  // The window: start-up goes on at once, and the window shows itself when it is ready.
  auto window = platformPlugin<WindowManager>(container);
  window->ensureInitialized();
  window->waitUntilReadyToShow(mainWindowOptions(), [window] {
    window->show();
    window->focus();
  });

  // The one notification service, with desktop notifications set up before anything can raise
  // an alert; a set-up that fails here is tried again by the next announcement.
  container.read(notificationServiceProvider).toast().init();

  // Hotkeys a crashed earlier run may have left behind.
  platformPlugin<GlobalHotkeys>(container)->unregisterAll();

  // The folder that keeps the sign-in; without it the run goes on signed out.
  if (auto folder = container.read(appFoldersProvider)->applicationSupport(); !folder.ok()) {
    printDiagnostic(QStringLiteral("no folder to keep the sign-in in"), folder.error());
  }

  // The remote configuration arrives once the cloud has started, if it does within the limit.
  std::shared_ptr<AppConfigSource> source;
  try {
    auto pending = startCloudConfig(platformPlugin<CloudDocuments>(container), kCloudStartTimeoutMs,
                                    QCoreApplication::instance());
    source = std::make_shared<LateAppConfig>(pending);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("no backend"), QString::fromUtf8(error.what()));
    source = std::make_shared<LaunchAppConfig>();
  }
  container.overrideWith(appConfigSourceProvider, source);

  window->setContent(new TarpinApp(container));

  // Follows a change of the system's time zone during the run.
  auto* zoneWatch = new QTimer(QCoreApplication::instance());
  QObject::connect(zoneWatch, &QTimer::timeout, [] { LocalTimeZone::refreshIfChanged(); });
  zoneWatch->start(kZoneCheckIntervalMs);
}

}  // namespace nolvex
