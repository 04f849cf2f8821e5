#pragma once
// Turns the toolkit's mouse, wheel, touch and native zoom events over the timeline canvas into
// the gesture rules: taps, drags on a block or on the background, long presses, pinches.

#include <QElapsedTimer>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <optional>

#include "widgets/timeline/gestures/TimelineGestures.h"

class QMouseEvent;
class QNativeGestureEvent;
class QTouchEvent;
class QWheelEvent;

namespace nolvex {

class GestureRecogniser {
 public:
  // A mouse or pen drag starts after this many pixels, a finger's after the toolkit's distance.
  static constexpr double kPreciseSlop = 3;
  // One notch of a mouse wheel (120 eighths of a degree) scrolls this many pixels.
  static constexpr double kWheelNotchPixels = 100;

  GestureRecogniser(TimelineGestures& gestures, std::function<GestureScene()> scene);

  // Each answers whether the event was the timeline's.
  bool mousePress(QMouseEvent* event);
  bool mouseMove(QMouseEvent* event);
  bool mouseRelease(QMouseEvent* event);
  bool mouseDoubleClick(QMouseEvent* event);
  bool wheel(QWheelEvent* event);
  bool touch(QTouchEvent* event);
  bool nativeGesture(QNativeGestureEvent* event);
  // The pointer's shape over that canvas point: a grab hand or resize arrows over a block with
  // the select tool, a crosshair for the tools that place something.
  Qt::CursorShape cursorAt(QPointF canvas) const;
  // The pointer was taken away (focus lost, touch cancelled): drags end without a tap.
  void cancel();

 private:
  enum class BlockGesture { none, drag, cut, pinch, pan };

  struct Press {
    QPointF canvas;  // where it went down, canvas coordinates
    PointerKind kind;
    std::optional<QString> blockId;
    QPointF blockLocal;  // from the block's top left
    double blockWidth = 0;
    bool started = false;
    bool longPressed = false;
    bool doubleTap = false;
    BlockGesture blockGesture = BlockGesture::none;
    QPointF last;  // canvas coordinates of the last update
    int pointers = 1;
    double initialSpan = 0;
    QPointF velocity;
    QElapsedTimer sinceLast;
  };

  bool press(QPointF canvas, PointerKind kind, bool middleOnly);
  void moveTo(QPointF canvas, int pointers, double span, GestureModifiers modifiers);
  void release(GestureModifiers modifiers);
  void startDrag(const GestureScene& scene, const ScaleEvent& event);
  void updateDrag(const GestureScene& scene, const ScaleEvent& event);
  void endDrag(const GestureScene& scene, const Press& press, const ScaleEnd& end);
  void longPress();
  void pointerUp(const GestureScene& scene);
  ScaleEvent scaleEvent(const GestureScene& scene, QPointF canvas, int pointers, double span,
                        GestureModifiers modifiers) const;

  TimelineGestures& gestures_;
  std::function<GestureScene()> scene_;
  std::optional<Press> press_;
  QTimer longPressTimer_;
};

}  // namespace nolvex
