#pragma once
// The top bar's buttons for someone not signed in: "Log in" while the planner runs as a guest,
// nothing in every other sign-in state.

#include <QWidget>

namespace nolvex {

class Container;
class BarButton;

class FirstTimerButtons final : public QWidget {
  Q_OBJECT

 public:
  explicit FirstTimerButtons(Container& container, QWidget* parent = nullptr);

  void setBarHeight(double topBarHeight);
  // The "Log in" button, or null while it is not shown.
  BarButton* logInButton() const { return logIn_; }
  QSize sizeHint() const override;

 signals:
  // The button came or went, so the bar places this row again.
  void contentChanged();

 private:
  void follow();

  Container& container_;
  BarButton* logIn_ = nullptr;
  double barHeight_;
};

}  // namespace nolvex
