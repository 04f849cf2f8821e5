#pragma once
// The planner's presence outside its window: the tray icon with its menu, and the system-wide
// hotkey Ctrl+Alt+N that brings the window up and opens quick capture.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "core/cells/Cells.h"
#include "platform/GlobalHotkeys.h"
#include "platform/TrayIcon.h"
#include "platform/WindowManager.h"

namespace nolvex {

class DesktopPresence {
 public:
  static constexpr const char* kToolTip = "Nolvex";
  static constexpr const char* kIconPath = ":/presence/tray_icon.png";

  DesktopPresence(std::shared_ptr<TrayIcon> tray, std::shared_ptr<GlobalHotkeys> hotkeys,
                  std::shared_ptr<WindowManager> window);
  ~DesktopPresence();
  DesktopPresence(const DesktopPresence&) = delete;
  DesktopPresence& operator=(const DesktopPresence&) = delete;

  static QList<TrayMenuItem> trayMenu();
  static QKeySequence quickCaptureHotkey();

  // Opens quick capture (set by the root view).
  void setCaptureHook(std::function<void()> hook) { captureHook_ = std::move(hook); }
  // Shows and focuses the window, in place of the plain window steps (set by the root view).
  void setShowHook(std::function<void()> hook) { showHook_ = std::move(hook); }
  // Runs before "Quit" destroys the window: flushes edits still waiting to be written.
  void setQuitHook(std::function<void()> hook) { quitHook_ = std::move(hook); }

  // Sets up the tray and the hotkey once; either may fail without costing the other.
  void start();
  // Removes the tray icon and the hotkey; nothing when not started.
  void dispose();
  bool isStarted() const { return started_; }

  void onTrayMenuItemClick(const QString& itemId);
  // Restores, shows and focuses the window.
  void show();
  void summonAndCapture();
  // What the tray's "Quit" does: runs the quit hook, destroys the window and ends the run (from
  // the application's own loop, when a dialog's loop runs inside it).
  void quit();

 private:
  void setUpTray();

  std::shared_ptr<TrayIcon> tray_;
  std::shared_ptr<GlobalHotkeys> hotkeys_;
  std::shared_ptr<WindowManager> window_;
  std::function<void()> captureHook_;
  std::function<void()> showHook_;
  std::function<void()> quitHook_;
  bool started_ = false;
};

extern const Cell<std::shared_ptr<DesktopPresence>> desktopPresenceProvider;

}  // namespace nolvex
