#pragma once
// The root view of the planner: fills the main window and holds everything shown in it.

#include <QWidget>

namespace nolvex {

class AlertOverlay;
class AppShell;
class Container;
class DesktopPresenceBinding;
class InputModeScope;

class TarpinApp final : public QWidget {
  Q_OBJECT

 public:
  explicit TarpinApp(Container& container, QWidget* parent = nullptr);

  AppShell& shell() const { return *shell_; }
  AlertOverlay& alerts() const { return *alerts_; }
  DesktopPresenceBinding& presence() const { return *presence_; }

 private:
  // Opens the palette's sheets when the shell, the tray or the hotkey asks for them, and lists
  // the window's shortcuts on the shortcut sheet.
  void connectQuickSheets();
  // The shell laid over the backdrop wash.
  QWidget* washedShell();

  Container& container_;
  InputModeScope* inputMode_;
  AppShell* shell_;
  AlertOverlay* alerts_;
  DesktopPresenceBinding* presence_;
};

}  // namespace nolvex
