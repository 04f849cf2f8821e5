#pragma once
// The zoom shown as a whole percentage at the canvas's corner; a click resets zoom and pan.

#include <QAbstractButton>

namespace nolvex {

class Container;

class CanvasZoomBadge final : public QAbstractButton {
  Q_OBJECT

 public:
  CanvasZoomBadge(Container& container, QWidget* parent);

  // Shows the zoom, hidden while it is within 0.01 of 1.
  void showZoom(double zoom);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
};

}  // namespace nolvex
