#pragma once
// The small pointer events the timeline's gesture rules take, free of any toolkit event type.
// "local" points are in the lane area's content coordinates (x from the lane area's left edge,
// y from the top of the first lane, scrolling included); "global" points only ever give
// distances travelled.

#include <QPointF>
#include <optional>

namespace nolvex {

enum class PointerKind { mouse, touch, pen };

struct GestureModifiers {
  bool shift = false;
  bool ctrl = false;  // Ctrl, or Cmd on a Mac keyboard
  bool alt = false;
};

struct PressEvent {
  QPointF local;
  QPointF global;
  PointerKind kind = PointerKind::mouse;
  bool middleOnly = false;  // the pressed buttons are exactly the middle button
};

struct MoveEvent {
  QPointF local;
  QPointF global;
};

// The start or an update of a one- or many-pointer drag.
struct ScaleEvent {
  QPointF localFocal;
  QPointF globalFocal;
  QPointF focalDelta;  // since the previous update
  double scale = 1;    // cumulative, since the start
  int pointers = 1;
  GestureModifiers modifiers;
};

struct ScaleEnd {
  std::optional<QPointF> velocity;  // pixels per second, for a touch release
};

struct LongPressEvent {
  QPointF local;
  QPointF global;
};

struct TapEvent {
  QPointF local;
  GestureModifiers modifiers;
};

// A wheel or trackpad scroll in pixels: positive y scrolls down, positive x to the right.
struct WheelEvent {
  QPointF local;
  QPointF delta;
  bool zoom = false;  // Ctrl or Cmd held
};

}  // namespace nolvex
