#pragma once
// Moving the time axis and the lanes without touching any task: the wheel, trackpad zoom,
// dragging with the middle button and the fling after a touch pan.

#include <QPointF>
#include <functional>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "core/motion/FrameTicker.h"
#include "widgets/timeline/gestures/GestureEvents.h"
#include "widgets/timeline/gestures/GestureScene.h"
#include "widgets/timeline/gestures/GestureState.h"
#include "widgets/timeline/gestures/TimelineFling.h"

namespace nolvex {

class ViewportMotion {
 public:
  // Each pixel of Ctrl-scroll down zooms out by this much, in log space.
  static constexpr double kWheelZoomRate = 0.0018;

  // lanesScrolled runs after a fling or a middle-button drag moved the lanes vertically.
  ViewportMotion(Container& container, GestureState& state, std::function<void()> lanesScrolled);

  // Every press on the canvas stops a fling; the middle button alone starts dragging the view.
  void pointerDown(const PressEvent& press);
  void pointerMove(const GestureScene& scene, const MoveEvent& move);
  void pointerUp() { middlePanLast_.reset(); }
  bool middlePanning() const { return middlePanLast_.has_value(); }

  // Moves the lanes with a finger or pointer that moved dy, within their extent.
  void scrollLanes(double dy);

  void wheel(const WheelEvent& wheel);
  // A trackpad's zoom by that factor around a lane-area x.
  void zoomSignal(double x, double factor);

  void startFling(const GestureScene& scene, QPointF velocity);
  // One frame of the fling, t seconds after it began; the frame ticker calls it.
  void flingTick(const GestureScene& scene, double t);
  void stopFling();
  bool flinging() const { return fling_.isRunning(); }

 private:
  Container& container_;
  GestureState& state_;
  std::function<void()> lanesScrolled_;
  std::optional<QPointF> middlePanLast_;
  std::optional<FrictionGlide> flingX_;
  std::optional<FrictionGlide> flingY_;
  double flingLastX_ = 0;
  double flingLastY_ = 0;
  std::shared_ptr<FrameTicker> ticker_;
  FrameSubscription fling_;
  GestureScene flingScene_;
};

}  // namespace nolvex
