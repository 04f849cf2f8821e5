/*
 * Ties the tray icon, a system-wide hotkey and the main window together. After start, clicks on
 * the tray and presses of the hotkey arrive as callbacks that end in show, summonAndCapture or
 * quit, and these act on the window directly or through the hooks. The hooks are optional and
 * looked up when an action runs, so they can be set before or after start. The callbacks capture
 * this object, so dispose has to take them back before it goes.
 */
#include "state/notifications/DesktopPresence.h"

#include <exception>

#include "core/Diagnostics.h"
#include "platform/EndOfRun.h"
#include "platform/PlatformCells.h"

namespace nolvex {

DesktopPresence::DesktopPresence(std::shared_ptr<TrayIcon> tray,
                                 std::shared_ptr<GlobalHotkeys> hotkeys,
                                 std::shared_ptr<WindowManager> window)
    : tray_(std::move(tray)), hotkeys_(std::move(hotkeys)), window_(std::move(window)) {}

DesktopPresence::~DesktopPresence() {
  dispose();
}

QList<TrayMenuItem> DesktopPresence::trayMenu() {
  // The first string of an item is the id that onTrayMenuItemClick compares, so an id changed here
  // must change there too; a click with an unknown id does nothing.
  return {{QStringLiteral("capture"), QStringLiteral("Add a task  (Ctrl+Alt+N)")},
          {QString(), QString()},
          {QStringLiteral("show"), QStringLiteral("Open Nolvex")},
          {QStringLiteral("quit"), QStringLiteral("Quit")}};
}

QKeySequence DesktopPresence::quickCaptureHotkey() {
  return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N);
}

void DesktopPresence::start() {
  if (started_) return;
  // Set before the tray and hotkey are tried, so dispose still cleans up when just one of them
  // could be set up.
  started_ = true;
  if (tray_->isAvailable()) {
    setUpTray();
  } else {
    printDiagnostic(QStringLiteral("tray unavailable"),
                    QStringLiteral("no system tray on this desktop"));
  }
  if (!hotkeys_->isAvailable()) {
    printDiagnostic(QStringLiteral("global hotkey unavailable"),
                    QStringLiteral("no system-wide hotkeys on this display server"));
  } else if (!hotkeys_->registerHotkey(quickCaptureHotkey(), [this] { summonAndCapture(); })) {
    printDiagnostic(QStringLiteral("global hotkey unavailable"),
                    quickCaptureHotkey().toString() + QStringLiteral(" could not be registered"));
  }
}

void DesktopPresence::setUpTray() {
  // The icon comes from the application's resources, never from a shared folder where another
  // user could leave a file in its place.
  tray_->setIcon(QString::fromLatin1(kIconPath));
  tray_->setToolTip(QString::fromLatin1(kToolTip));
  tray_->setMenu(trayMenu());
  tray_->setHandlers([this] { show(); },
                     [this](const QString& itemId) { onTrayMenuItemClick(itemId); });
}

void DesktopPresence::dispose() {
  if (!started_) return;
  // Clearing the flag makes a second dispose do nothing, as when the destructor follows an
  // explicit call, and lets start set everything up again.
  started_ = false;
  tray_->setHandlers({}, {});
  tray_->destroy();
  hotkeys_->unregisterAll();
}

void DesktopPresence::onTrayMenuItemClick(const QString& itemId) {
  if (itemId == QLatin1String("capture")) {
    summonAndCapture();
  } else if (itemId == QLatin1String("show")) {
    show();
  } else if (itemId == QLatin1String("quit")) {
    quit();
  }
}

void DesktopPresence::show() {
  // Comes before the hook, so a minimised window is restored whether or not a hook takes over the
  // rest.
  if (window_->isMinimized()) window_->restore();
  if (showHook_) {
    showHook_();
    return;
  }
  if (!window_->isVisible()) window_->show();
  window_->focus();
}

void DesktopPresence::summonAndCapture() {
  // The window comes up first, so quick capture opens in a window the user can already see;
  // without a capture hook this only shows the window.
  show();
  if (captureHook_) captureHook_();
}

void DesktopPresence::quit() {
  // The presence lives as long as the application's container, which outlasts its event loop.
  endRunOutsideNestedLoops([this] {
    // A failing step before quitting must not keep the window open.
    try {
      if (quitHook_) quitHook_();
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("could not finish before quitting"),
                      QString::fromUtf8(error.what()));
    }
    // Destroyed only after the quit hook has returned or its exception has been logged, so the
    // hook can still rely on the window.
    window_->destroy();
  });
}

const Cell<std::shared_ptr<DesktopPresence>> desktopPresenceProvider{
    "desktopPresenceProvider", [](Ref& ref) {
      Container& container = ref.container();
      return std::make_shared<DesktopPresence>(platformPlugin<TrayIcon>(container),
                                               platformPlugin<GlobalHotkeys>(container),
                                               platformPlugin<WindowManager>(container));
    }};

}  // namespace nolvex
