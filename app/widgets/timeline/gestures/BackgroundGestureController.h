#pragma once
// Drags, long presses and taps on the empty timeline: a touch pan, a pinch, drawing a new task to
// the right, a selection marquee to the left (or with Shift), and taps that clear or ping.

#include <QPointF>
#include <optional>

#include "core/cells/Cells.h"
#include "widgets/timeline/gestures/GestureScene.h"
#include "widgets/timeline/gestures/GestureState.h"
#include "widgets/timeline/gestures/ViewportMotion.h"

namespace nolvex {

class BackgroundGestureController {
 public:
  // A mouse drag decides between drawing and a marquee once it is this far sideways.
  static constexpr double kDecideDistance = 6;
  // Touch pinches are damped, their tiny steps dropped and the rest smoothed.
  static constexpr double kTouchPinchDamping = 0.6;
  static constexpr double kTouchPinchDeadStep = 0.0015;
  static constexpr double kPinchSmoothing = 0.35;

  BackgroundGestureController(Container& container, GestureState& state, ViewportMotion& motion)
      : container_(container), state_(state), motion_(motion) {}

  void scaleStart(const GestureScene& scene, const ScaleEvent& event);
  void scaleUpdate(const GestureScene& scene, const ScaleEvent& event);
  void scaleEnd(const GestureScene& scene, const ScaleEnd& end);
  void startPinch();

  void longPressStart(const GestureScene& scene, const LongPressEvent& press,
                      GestureModifiers modifiers);
  void longPressMove(const GestureScene& scene, const LongPressEvent& move,
                     GestureModifiers modifiers);

  void tap(const TapEvent& tap);

  bool panning() const { return panning_; }
  bool pinching() const { return pinching_; }

 private:
  void startCreation(const GestureScene& scene, QPointF point, bool magnetsOff);
  // The moving end of the task being drawn follows x.
  void followCreation(const GestureScene& scene, double x, bool magnetsOff);
  void pinchStep(double focalX, double scale);
  void commitCreation(const GestureScene& scene, const CreationBox& box);
  void commitMarquee(const GestureScene& scene, const Marquee& marquee);

  Container& container_;
  GestureState& state_;
  ViewportMotion& motion_;
  bool panning_ = false;
  bool pinching_ = false;
  double pinchLastScale_ = 1;
  std::optional<double> pinchLastFocalX_;
  double pinchSmoothedStep_ = 0;
  std::optional<double> pinchSmoothedFocalX_;
  std::optional<QPointF> gestureAnchor_;
};

}  // namespace nolvex
