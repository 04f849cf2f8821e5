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

 signals:
  // The tray or the global hotkey asks for quick capture; the window is already up.
  void quickCaptureRequested();

 private:
  Container& container_;
  InputModeScope* inputMode_;
  AppShell* shell_;
  AlertOverlay* alerts_;
  DesktopPresenceBinding* presence_;
};

}  // namespace nolvex
