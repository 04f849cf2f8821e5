#pragma once
// The full-screen drawing surface: paints the paper, the transformed artboards and strokes (placed
// items are views of their own, above it), the empty-canvas hint and the zoom badge, and turns mouse, wheel, touch and trackpad
// input into the canvas controller's calls.

#include <QPointF>
#include <QWidget>

#include "widgets/inspector/canvas/StrokeLayerCache.h"

class QTouchEvent;

namespace nolvex {

class CanvasController;
class CanvasZoomBadge;
class Container;
struct TarpinColors;

class CanvasEditorSurface final : public QWidget {
  Q_OBJECT

 public:
  CanvasEditorSurface(Container& container, CanvasController& canvas, QWidget* parent = nullptr);

  // Shows the controller's state again: repaint, cursor and zoom badge.
  void refresh();
  CanvasZoomBadge* zoomBadge() const { return badge_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void handleTouch(QTouchEvent* event);
  void paintHint(QPainter& painter, const TarpinColors& colors);
  void paintUnreadable(QPainter& painter, const TarpinColors& colors);
  void placeBadge();

  Container& container_;
  CanvasController& canvas_;
  CanvasZoomBadge* badge_;
  StrokeLayerCache strokeLayer_;

  bool mouseGesture_ = false;
  QPointF pressPoint_;
  bool movedBeyondTap_ = false;

  bool touchGesture_ = false;
  int touchCount_ = 0;
  double spanBase_ = 0;
  double scaleBase_ = 1;
  double lastScale_ = 1;
};

}  // namespace nolvex
