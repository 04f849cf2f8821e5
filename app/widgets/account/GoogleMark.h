#pragma once
// The four-colour G drawn on the Google sign-in buttons, in a square of the given side.

#include <QWidget>

namespace nolvex {

class GoogleMark final : public QWidget {
  Q_OBJECT

 public:
  explicit GoogleMark(double size, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // Paints the mark filling a square of `side` with its corner at the painter's origin.
  static void paint(QPainter& painter, double side);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double size_;
};

}  // namespace nolvex
