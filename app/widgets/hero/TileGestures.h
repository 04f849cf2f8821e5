#pragma once
// The gestures on a dashboard tile as plain rules over small pointer events: tap, double tap and
// the long press that carries the tile. The widget feeds them pointer events and tells them
// when a wait has ended; it arms the waits they ask for.

#include <QPointF>
#include <optional>

namespace nolvex {

struct TilePointer {
  enum class Phase { down, move, up, cancel };
  Phase phase = Phase::down;
  QPointF position;  // in any fixed frame: only differences count
};

struct TileGesture {
  enum class Kind { tap, doubleTap, moveStart, moveUpdate, moveEnd };
  Kind kind = Kind::tap;
  // For a move update: the pointer's travel since the press began.
  QPointF offset;

  bool operator==(const TileGesture&) const = default;
};

class TileGestureRules {
 public:
  // What the rules wait for; the widget arms a timer of that length and calls back.
  enum class Wait { none, longPress, doubleTapWindow };

  // slop: the travel within which a press stays a tap or a long press (the platform's drag
  // distance). With no double tap, a tap is reported at once instead of after the window.
  TileGestureRules(double slop, bool hasDoubleTap) : slop_(slop), hasDoubleTap_(hasDoubleTap) {}

  void setHasDoubleTap(bool hasDoubleTap) { hasDoubleTap_ = hasDoubleTap; }
  std::optional<TileGesture> feed(const TilePointer& pointer);
  // The long press time passed (500 ms after the press).
  std::optional<TileGesture> longPressElapsed();
  // The double-click interval passed after a tap without a second press.
  std::optional<TileGesture> doubleTapWindowEnded();
  // The wait to arm after the last event; none leaves no timer running.
  Wait wait() const { return wait_; }
  bool carrying() const { return carrying_; }

 private:
  double slop_;
  bool hasDoubleTap_;
  bool pressed_ = false;
  bool travelled_ = false;
  bool carrying_ = false;
  bool secondPress_ = false;
  bool tapPending_ = false;
  QPointF downAt_;
  Wait wait_ = Wait::none;
};

}  // namespace nolvex
