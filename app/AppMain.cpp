#include "AppMain.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>

#include "core/Diagnostics.h"
#include "core/LocalTimeZone.h"
#include "data/LiteDataCopy.h"
#include "mcp/McpCells.h"
#include "platform/CloudDocuments.h"
#include "platform/DesktopMotion.h"
#include "platform/GlobalHotkeys.h"
#include "platform/InstanceHandOff.h"
#include "platform/MediaEngine.h"
#include "platform/PlatformCells.h"
#include "platform/TerminationSignals.h"
#include "screens/AppQuit.h"
#include "screens/AutomaticBackup.h"
#include "screens/TarpinApp.h"
#include "state/account/AccountGatewayBinding.h"
#include "state/account/SocialGatewayCells.h"
#include "state/backup/RestoreRun.h"
#include "state/config/AppConfigCells.h"
#include "state/notifications/DesktopPresence.h"
#include "state/notifications/NotificationService.h"
#include "state/settings/LocalToolServer.h"
#include "state/settings/SettingsBindings.h"
#include "state/share/ShareHostCells.h"
#include "state/share/ShareImportCells.h"
#include "state/sound/AsmrSfxPool.h"
#include "state/webapi/WorkerApi.h"
#include "theme/EmojiFont.h"
#include "widgets/common/AccessibleNaming.h"
#include "widgets/common/FocusRing.h"
#include "widgets/common/KeyboardActivation.h"
#include "widgets/common/TooltipFilter.h"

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

bool appMain(Container& container, const QStringList& arguments) {
  // One planner per folder: a later start hands its arguments to the running one, which shows
  // its window, and ends before it touches anything.
  const auto handOff = container.read(instanceHandOffProvider);
  if (const auto claimed = handOff->claim(arguments); !claimed) {
    printDiagnostic(QStringLiteral("could not look for a running planner"), claimed.error());
  } else if (*claimed == InstanceHandOff::Claim::HandedOff) {
    return false;
  } else if (*claimed == InstanceHandOff::Claim::NoAnswer) {
    printDiagnostic(QStringLiteral("another planner runs on this folder"),
                    QStringLiteral("it did not answer, so this one ends"));
    return false;
  }
  QObject::connect(handOff.get(), &InstanceHandOff::argumentsReceived, &container,
                   [&container] { container.read(desktopPresenceProvider)->show(); });
  // Held by this planner alone now: a restore an earlier run was killed in the middle of is
  // finished before anything reads the folder.
  finishInterruptedRestores(container);

  // A logout (SIGTERM) or Ctrl+C (SIGINT) ends the run as the tray's "Quit" does.
  auto* termination = new TerminationSignals(&container);
  QObject::connect(termination, &TerminationSignals::requested, &container,
                   [&container] { quitApp(container); });

  installEmojiFallback();
  bindStoredSettings(container);
  // The one interface-sound pool, which finished tasks also sound through.
  bindAsmrSfx(container);
  bindBackupLayout(container);
  // The settings drive the tool server through its controller.
  container.overrideFactory(localToolServerProvider, [](Ref& ref) -> LocalToolServer* {
    return &ref.read(mcpControllerProvider);
  });
  // Animations jump to their end while the desktop asks for less motion.
  followDesktopMotion(container);
  // Before anything opens the database, so that it opens the Lite edition's copied file.
  migrateFromLite(*container.read(appFoldersProvider));
  // Before any player is made; without it every sound and video stays silent.
  initializeMediaEngine(container);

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

  // The day's automatic backup, checked once, a while after start-up, and never awaited.
  scheduleAutomaticBackup(container);

  // Hotkeys a crashed earlier run may have left behind.
  platformPlugin<GlobalHotkeys>(container)->unregisterAll();

  // The one accounts-service gateway, over the folder that keeps the sign-in, and the gateways of
  // the social services, bound at the root before anything reads them.
  bindAccountGateway(container);
  bindAbsentSocialGateways(container);
  // The live web API client, which counts as live only while its token source can give tokens.
  bindWebApi(container);
  bindShareHost(container);
  // A share link's address (or bare id) on this or a later start's command line waits for the
  // home screen's import.
  followShareArguments(container, *handOff, arguments);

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

  // Every tooltip of the planner, themed and after its wait, for as long as the views live.
  auto* content = new TarpinApp(container);
  new TooltipFilter(container, content);
  // Every control without a name of its own is announced by its tooltip; the control holding
  // the keyboard shows a ring, and Enter presses it.
  new AccessibleNaming(content);
  new FocusRing(container, content);
  new KeyboardActivation(content);
  window->setContent(content);

  // Follows a change of the system's time zone during the run.
  auto* zoneWatch = new QTimer(QCoreApplication::instance());
  QObject::connect(zoneWatch, &QTimer::timeout, [] { LocalTimeZone::refreshIfChanged(); });
  zoneWatch->start(kZoneCheckIntervalMs);
  return true;
}

}  // namespace nolvex
