#pragma once
// The sign-in forms' filled button: the accent fill with its label, or a turning progress ring in
// place of the label while its form waits.

#include <QAbstractButton>

namespace nolvex {

class BusySpinner;
class Container;

class SignInFilledButton final : public QAbstractButton {
  Q_OBJECT

 public:
  SignInFilledButton(Container& container, const QString& label, QWidget* parent = nullptr);

  // Busy disables the button and shows the ring.
  void setBusy(bool busy);
  bool isBusy() const { return busy_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Container& container_;
  BusySpinner* ring_;
  bool busy_ = false;
};

}  // namespace nolvex
