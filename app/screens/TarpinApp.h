#pragma once
// The root view of the planner: fills the main window and holds everything shown in it.

#include <QWidget>

namespace nolvex {

class AppShell;
class Container;
class InputModeScope;

class TarpinApp final : public QWidget {
  Q_OBJECT

 public:
  explicit TarpinApp(Container& container, QWidget* parent = nullptr);

  AppShell& shell() const { return *shell_; }

 private:
  Container& container_;
  InputModeScope* inputMode_;
  AppShell* shell_;
};

}  // namespace nolvex
