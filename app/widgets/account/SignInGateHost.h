#pragma once
// What lies over the whole home screen by the login requirement: a box of the background colour
// while it is unknown, the sign-in card while sign-in is required, nothing otherwise.

#include <QWidget>

namespace nolvex {

class Container;
class SignInGate;

class SignInGateHost final : public QWidget {
  Q_OBJECT

 public:
  explicit SignInGateHost(Container& container, QWidget* parent = nullptr);

  // The card, or null while it is not shown.
  SignInGate* gate() const { return gate_; }
  bool coversWithBackground() const { return box_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // While it covers the screen, no click reaches what lies beneath.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void follow();

  Container& container_;
  SignInGate* gate_ = nullptr;
  bool box_ = false;
};

}  // namespace nolvex
