#pragma once
// Turns presses, moves and releases over the moodboard canvas into taps and drags: a press that
// moves beyond the drag distance is a drag, a press released in place is a tap, and a press held
// still for the press delay reports its tap-down before any drag. Times come from the caller.

#include <QPointF>
#include <functional>

namespace nolvex {

struct BoardGestureSink {
  std::function<void(QPointF)> tapDown;
  std::function<void(QPointF)> tapUp;
  std::function<void(QPointF)> dragStart;
  // The movement since the last update, and the pointer's position, in view pixels.
  std::function<void(QPointF, QPointF)> dragUpdate;
  std::function<void()> dragEnd;
};

class BoardGestureRecogniser {
 public:
  static constexpr qint64 kPressDelayMs = 100;

  BoardGestureRecogniser(BoardGestureSink sink, double dragDistance)
      : sink_(std::move(sink)), dragDistance_(dragDistance) {}

  void press(QPointF at, qint64 ms);
  // The press delay may have passed: reports the tap-down of a press held still.
  void held(qint64 ms);
  void move(QPointF at, qint64 ms);
  void release(QPointF at, qint64 ms);
  // The pointer was taken away: a drag ends, a tap is forgotten.
  void cancel();
  bool pressed() const { return pressed_; }

 private:
  BoardGestureSink sink_;
  double dragDistance_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool tapDownSent_ = false;
  QPointF pressAt_;
  QPointF last_;
  qint64 pressMs_ = 0;
};

}  // namespace nolvex
