/*
 * Follows one press at a time from Qt events and hands it to the gesture controllers. press()
 * records what lies under the pointer, moveTo() decides when travel becomes a drag, startDrag()
 * picks the kind, and updateDrag() and endDrag() keep to that choice. A press released without a
 * drag or long press becomes a tap. Mouse and touch share this path, touch being reduced to a mean
 * point, a finger count and a span. The scene is fetched anew for each step, so rectangles and
 * scroll are those of the latest build.
 */
#include "widgets/timeline/gestures/GestureRecogniser.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>

#include "state/timeline/TimelineModeCells.h"
#include "widgets/timeline/gestures/TimelineTaps.h"

namespace nolvex {
namespace {

GestureModifiers modifiersOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
          modifiers.testFlag(Qt::AltModifier)};
}

PointerKind kindOf(const QPointerEvent* event) {
  switch (event->pointerType()) {
    case QPointingDevice::PointerType::Finger:
      return PointerKind::touch;
    case QPointingDevice::PointerType::Pen:
    case QPointingDevice::PointerType::Eraser:
      return PointerKind::pen;
    default:
      return PointerKind::mouse;
  }
}

}  // namespace

GestureRecogniser::GestureRecogniser(TimelineGestures& gestures,
                                     std::function<GestureScene()> scene)
    : gestures_(gestures), scene_(std::move(scene)) {
  longPressTimer_.setSingleShot(true);
  longPressTimer_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  QObject::connect(&longPressTimer_, &QTimer::timeout, [this] { longPress(); });
}

bool GestureRecogniser::press(QPointF canvas, PointerKind kind, bool middleOnly) {
  const GestureScene scene = scene_();
  if (!scene.overLanes(canvas)) return false;
  const QPointF content = scene.contentPoint(canvas);
  gestures_.state.pointerKind = kind;
  gestures_.state.pointerDownAt = canvas;
  gestures_.motion.pointerDown({content, canvas, kind, middleOnly});
  press_.reset();
  // A middle press leaves press_ empty; its moves reach the motion controller through
  // middlePanning(), so it can't turn into a tap or a block drag.
  if (middleOnly) return true;
  Press press{canvas, kind};
  press.last = canvas;
  press.sinceLast.start();
  if (const auto id = scene.blockAt(content)) {
    const QRectF rect = scene.rectOf(*id).value_or(QRectF());
    press.blockId = id;
    press.blockLocal = content - rect.topLeft();
    press.blockWidth = rect.width();
  }
  press_ = press;
  // Only a finger arms the timer, because a mouse or pen can drag a block directly.
  if (kind == PointerKind::touch) longPressTimer_.start();
  return true;
}

ScaleEvent GestureRecogniser::scaleEvent(const GestureScene& scene, QPointF canvas, int pointers,
                                         double span, GestureModifiers modifiers) const {
  ScaleEvent event;
  event.localFocal = scene.contentPoint(canvas);
  event.globalFocal = canvas;
  event.pointers = pointers;
  event.modifiers = modifiers;
  if (press_) {
    // The delta is measured from press_->last, so callers must build the event before moving last
    // on.
    event.focalDelta = canvas - press_->last;
    // Scale is the ratio of spans: fingers spreading from a span of 50 to 75 give 1.5. A single
    // pointer has span 0 and gets 1, which also avoids dividing by zero.
    event.scale = press_->initialSpan > 0 ? span / press_->initialSpan : 1;
  }
  return event;
}

void GestureRecogniser::moveTo(QPointF canvas, int pointers, double span,
                               GestureModifiers modifiers) {
  const GestureScene scene = scene_();
  if (gestures_.motion.middlePanning()) {
    gestures_.motion.pointerMove(scene, {scene.contentPoint(canvas), canvas});
    return;
  }
  if (!press_) return;
  Press& press = *press_;
  // Adding or lifting a finger makes the mean point jump: one finger at x 100 joined by another at
  // 300 moves it to 200. Restarting last and the span from here keeps that jump out of the delta
  // and the scale.
  if (pointers != press.pointers) {
    press.pointers = pointers;
    press.initialSpan = span;
    press.last = canvas;
  }
  const qint64 elapsed = press.sinceLast.restart();
  // Pixels per second, so 8 pixels in 16 ms give 500. Two events within the same millisecond keep
  // the earlier velocity, as there is no time to divide by.
  if (elapsed > 0) press.velocity = (canvas - press.last) * (1000.0 / elapsed);
  // A long press has already chosen its gesture, so its moves skip the slop test and startDrag().
  if (press.longPressed) {
    press.last = canvas;
    if (press.blockId) {
      gestures_.blockDrag.update(scene, canvas, modifiers);
    } else {
      const QPointF content = scene.contentPoint(canvas);
      gestures_.background.longPressMove(scene, {content, canvas}, modifiers);
    }
    return;
  }
  if (!press.started) {
    const double slop = press.kind == PointerKind::touch
                            ? QGuiApplication::styleHints()->startDragDistance()
                            : kPreciseSlop;
    const QPointF moved = canvas - press.canvas;
    // A second finger starts the gesture at once, since a pinch may barely move the mean point.
    if (pointers < 2 && std::hypot(moved.x(), moved.y()) < slop) return;
    press.started = true;
    longPressTimer_.stop();
    ScaleEvent start = scaleEvent(scene, canvas, pointers, span, modifiers);
    // The start carries no movement because the update sent right after it does. With one pointer,
    // last is still the press point there, so the distance spent on the slop isn't lost.
    start.focalDelta = QPointF();
    startDrag(scene, start);
  }
  const ScaleEvent update = scaleEvent(scene, canvas, pointers, span, modifiers);
  press.last = canvas;
  updateDrag(scene, update);
}

// The order of the tests matters: two fingers pinch whatever the tool, and a lone finger with the
// select tool pans, leaving block dragging to the long press. A mouse or pen with that tool drags,
// while a tool with no branch here leaves the gesture at none and the drag does nothing. Drags and
// cuts are given press.canvas, the point pressed, not the point where the slop was passed.
void GestureRecogniser::startDrag(const GestureScene& scene, const ScaleEvent& event) {
  Press& press = *press_;
  if (!press.blockId) return gestures_.background.scaleStart(scene, event);
  const TimelineTool tool = gestures_.container.read(timelineToolProvider);
  if (event.pointers >= 2) {
    press.blockGesture = BlockGesture::pinch;
    gestures_.background.scaleStart(scene, event);
  } else if (press.kind == PointerKind::touch && tool == TimelineTool::select) {
    press.blockGesture = BlockGesture::pan;
    gestures_.background.scaleStart(scene, event);
  } else if (tool == TimelineTool::select) {
    press.blockGesture = BlockGesture::drag;
    const BlockDragMode mode =
        BlockDragController::modeForLocalX(press.blockLocal.x(), press.blockWidth, scene.blockEdge);
    gestures_.blockDrag.start(scene, *press.blockId, mode, press.canvas, event.modifiers);
  } else if (tool == TimelineTool::cut) {
    press.blockGesture = BlockGesture::cut;
    gestures_.blockTools.cutStart(scene, *press.blockId, press.blockLocal.x(), press.canvas);
  }
}

void GestureRecogniser::updateDrag(const GestureScene& scene, const ScaleEvent& event) {
  Press& press = *press_;
  if (!press.blockId) return gestures_.background.scaleUpdate(scene, event);
  // A second finger turns a running block gesture into a pinch. The drag or cut is cancelled
  // rather than ended, and a pan ends with zero velocity, before the background starts afresh.
  // This event only opens the pinch; scaling follows with the next one. Lifting back to one finger
  // leaves it a pinch.
  if (event.pointers > 1 && press.blockGesture != BlockGesture::pinch) {
    if (press.blockGesture == BlockGesture::drag) gestures_.blockDrag.cancel();
    if (press.blockGesture == BlockGesture::cut) gestures_.blockTools.cutCancel();
    if (press.blockGesture == BlockGesture::pan) {
      gestures_.background.scaleEnd(scene, {QPointF()});
    }
    press.blockGesture = BlockGesture::pinch;
    gestures_.background.scaleStart(scene, event);
    return;
  }
  switch (press.blockGesture) {
    case BlockGesture::pinch:
    case BlockGesture::pan:
      return gestures_.background.scaleUpdate(scene, event);
    case BlockGesture::cut:
      return gestures_.blockTools.cutUpdate(event.globalFocal);
    case BlockGesture::drag:
      return gestures_.blockDrag.update(scene, event.globalFocal, event.modifiers);
    case BlockGesture::none:
      return;
  }
}

// Takes the press as an argument because release() has emptied press_ by now. Only a pan, or a
// drag begun on the background, passes on its velocity; a pinch ends without one.
void GestureRecogniser::endDrag(const GestureScene& scene, const Press& press,
                                const ScaleEnd& end) {
  if (!press.blockId) return gestures_.background.scaleEnd(scene, end);
  switch (press.blockGesture) {
    case BlockGesture::pan:
      return gestures_.background.scaleEnd(scene, end);
    case BlockGesture::pinch:
      return gestures_.background.scaleEnd(scene, {});
    case BlockGesture::cut:
      return gestures_.blockTools.cutEnd(scene);
    case BlockGesture::drag:
      return gestures_.blockDrag.end(scene);
    case BlockGesture::none:
      return;
  }
}

void GestureRecogniser::release(GestureModifiers modifiers) {
  longPressTimer_.stop();
  const GestureScene scene = scene_();
  if (press_) {
    // The copy lets press_ be cleared before any controller runs, so nothing they trigger finds
    // the finished press still active.
    const Press press = *press_;
    press_.reset();
    // longPressed and started exclude each other: longPress() gives up once a drag has started,
    // and moveTo() returns early after a long press. Testing both before the taps keeps a held or
    // dragged press from also counting as a tap.
    if (press.longPressed) {
      if (press.blockId) {
        gestures_.blockDrag.end(scene);
      } else {
        gestures_.background.scaleEnd(scene, {});
      }
    } else if (press.started) {
      ScaleEnd end;
      if (press.kind == PointerKind::touch) end.velocity = press.velocity;
      endDrag(scene, press, end);
    } else if (press.blockId && press.doubleTap) {
      tapBlock(gestures_.container, *press.blockId, false);
    } else if (press.blockId) {
      gestures_.blockTools.tap(scene, *press.blockId, press.blockLocal.x(), modifiers);
    } else {
      gestures_.background.tap({scene.contentPoint(press.canvas), modifiers});
    }
  }
  pointerUp(scene);
}

void GestureRecogniser::pointerUp(const GestureScene& scene) {
  gestures_.motion.pointerUp();
  // Closes a creation box or marquee still open after the press was dealt with, whichever way it
  // ended.
  if (gestures_.state.creation || gestures_.state.marquee) {
    gestures_.background.scaleEnd(scene, {});
  }
}

void GestureRecogniser::longPress() {
  if (!press_ || press_->started) return;
  Press& press = *press_;
  const GestureScene scene = scene_();
  // A timer brings no event to read modifiers from, so the keyboard is asked directly.
  const GestureModifiers modifiers = modifiersOf(QGuiApplication::keyboardModifiers());
  press.longPressed = true;
  if (!press.blockId) {
    const QPointF content = scene.contentPoint(press.canvas);
    gestures_.background.longPressStart(scene, {content, press.canvas}, modifiers);
    return;
  }
  if (gestures_.container.read(timelineToolProvider) != TimelineTool::select) return;
  // Marking the gesture as a drag is what lets cancel() undo it, since started stays false after a
  // long press.
  press.blockGesture = BlockGesture::drag;
  const BlockDragMode mode =
      BlockDragController::modeForLocalX(press.blockLocal.x(), press.blockWidth, scene.blockEdge);
  gestures_.blockDrag.start(scene, *press.blockId, mode, press.canvas, modifiers);
}

void GestureRecogniser::cancel() {
  longPressTimer_.stop();
  const GestureScene scene = scene_();
  if (press_) {
    const Press press = *press_;
    press_.reset();
    if (press.blockGesture == BlockGesture::drag) gestures_.blockDrag.cancel();
    if (press.blockGesture == BlockGesture::cut) gestures_.blockTools.cutCancel();
    // A background long press has started false and isn't matched here; a creation box or marquee
    // it opened is closed by pointerUp() below.
    if (press.blockGesture == BlockGesture::pan || press.blockGesture == BlockGesture::pinch ||
        (!press.blockId && press.started)) {
      gestures_.background.scaleEnd(scene, {});
    }
  }
  pointerUp(scene);
}

// Over a block with the select tool it asks modeForLocalX(), as the start of a drag does, so the
// shape shown agrees with what a press there would do. A running middle pan is tested first and
// keeps its closed hand even outside the lanes.
Qt::CursorShape GestureRecogniser::cursorAt(QPointF canvas) const {
  if (gestures_.motion.middlePanning()) return Qt::ClosedHandCursor;
  const GestureScene scene = scene_();
  if (!scene.overLanes(canvas)) return Qt::ArrowCursor;
  const TimelineTool tool = gestures_.container.read(timelineToolProvider);
  const QPointF content = scene.contentPoint(canvas);
  const auto id = scene.blockAt(content);
  if (!id) return tool == TimelineTool::select ? Qt::ArrowCursor : Qt::CrossCursor;
  if (tool == TimelineTool::cut) return Qt::ArrowCursor;
  if (tool != TimelineTool::select) return Qt::CrossCursor;
  const QRectF rect = scene.rectOf(*id).value_or(QRectF());
  const BlockDragMode mode =
      BlockDragController::modeForLocalX(content.x() - rect.left(), rect.width(), scene.blockEdge);
  return mode == BlockDragMode::move ? Qt::OpenHandCursor : Qt::SizeHorCursor;
}

bool GestureRecogniser::mousePress(QMouseEvent* event) {
  // buttons() must be the middle button alone, so pressing it while the left is held is refused by
  // the next test.
  const bool middleOnly = event->buttons() == Qt::MiddleButton;
  if (!middleOnly && event->button() != Qt::LeftButton) return false;
  return press(event->position(), kindOf(event), middleOnly);
}

bool GestureRecogniser::mouseMove(QMouseEvent* event) {
  if (!press_ && !gestures_.motion.middlePanning()) return false;
  moveTo(event->position(), 1, 0, modifiersOf(event->modifiers()));
  return true;
}

bool GestureRecogniser::mouseRelease(QMouseEvent* event) {
  if (!press_ && !gestures_.motion.middlePanning()) return false;
  release(modifiersOf(event->modifiers()));
  return true;
}

// Qt sends this in place of the second press, so it runs the whole press first. The mark counts
// only on a release without a drag, so double-clicking and then dragging still drags.
bool GestureRecogniser::mouseDoubleClick(QMouseEvent* event) {
  if (!mousePress(event)) return false;
  if (press_ && press_->blockId &&
      gestures_.container.read(timelineToolProvider) == TimelineTool::select) {
    press_->doubleTap = true;
  }
  return true;
}

bool GestureRecogniser::wheel(QWheelEvent* event) {
  const GestureScene scene = scene_();
  if (!scene.layout) return false;
  // Pixel deltas are used when the device gives them; otherwise a notch of 120 becomes 100 pixels.
  // Qt counts scrolling up as positive and WheelEvent counts down, hence the negation below: an
  // angle of -120 arrives as +100.
  const QPointF delta = event->pixelDelta().isNull()
                            ? QPointF(event->angleDelta()) * (kWheelNotchPixels / 120.0)
                            : QPointF(event->pixelDelta());
  const double x = event->position().x() - scene.layout->laneViewRect.left();
  gestures_.motion.wheel({QPointF(x, 0), -delta, event->modifiers().testFlag(Qt::ControlModifier)});
  return true;
}

bool GestureRecogniser::nativeGesture(QNativeGestureEvent* event) {
  const GestureScene scene = scene_();
  if (!scene.layout || event->gestureType() != Qt::ZoomNativeGesture) return false;
  const double x = event->position().x() - scene.layout->laneViewRect.left();
  // Qt reports the change in zoom, so a value of 0.05 is passed on as a factor of 1.05.
  gestures_.motion.zoomSignal(x, 1 + event->value());
  return true;
}

bool GestureRecogniser::touch(QTouchEvent* event) {
  if (event->type() == QEvent::TouchCancel) {
    cancel();
    return true;
  }
  QPointF focal;
  int down = 0;
  for (const QEventPoint& point : event->points()) {
    if (point.state() == QEventPoint::Released) continue;
    focal += point.position();
    ++down;
  }
  // Must come before the divisions below, since down is 0 once the last finger has lifted.
  if (event->type() == QEvent::TouchEnd || down == 0) {
    release(modifiersOf(event->modifiers()));
    return true;
  }
  focal /= down;
  double span = 0;
  for (const QEventPoint& point : event->points()) {
    if (point.state() == QEventPoint::Released) continue;
    // The span is the mean distance from the focal point: fingers at x 100 and 300 on one level
    // have focal 200 and span 100.
    span += std::hypot(point.position().x() - focal.x(), point.position().y() - focal.y());
  }
  span /= down;
  if (event->type() == QEvent::TouchBegin) return press(focal, PointerKind::touch, false);
  moveTo(focal, down, span, modifiersOf(event->modifiers()));
  return true;
}

}  // namespace nolvex
