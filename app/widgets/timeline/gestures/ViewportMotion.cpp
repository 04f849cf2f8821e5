/*
 * Pans and zooms the timeline from wheel, middle-button and fling input. Horizontal movement goes
 * to the viewport notifier, vertical movement to the lane scroll in the shared gesture state. A
 * fling keeps one glide for each axis, and frame ticks advance both until neither has anything
 * left to run.
 */
#include "widgets/timeline/gestures/ViewportMotion.h"

#include <algorithm>
#include <cmath>

#include "core/motion/MotionCells.h"
#include "state/timeline/TimelineViewportNotifier.h"

namespace nolvex {
namespace {

// Steps this small are the fling's rounding, not a blocked edge.
constexpr double kStuckStep = 0.5;

}  // namespace

ViewportMotion::ViewportMotion(Container& container, GestureState& state,
                               std::function<void()> lanesScrolled)
    : container_(container),
      state_(state),
      lanesScrolled_(std::move(lanesScrolled)),
      ticker_(container.read(frameTickerProvider)),
      fling_(ticker_->subscribe([this](const FrameTick& tick) {
        // Uses the scene saved by startFling, since a tick carries just the elapsed time.
        flingTick(flingScene_, std::chrono::duration<double>(tick.elapsed).count());
      })) {}

void ViewportMotion::pointerDown(const PressEvent& press) {
  stopFling();
  if (press.middleOnly) middlePanLast_ = press.global;
}

void ViewportMotion::pointerMove(const GestureScene& scene, const MoveEvent& move) {
  if (!middlePanLast_) return;
  const QPointF d = move.global - *middlePanLast_;
  middlePanLast_ = move.global;
  container_.read(timelineViewportProvider).panByPixels(d.x());
  if (scene.layout) scrollLanes(d.y());
}

void ViewportMotion::scrollLanes(double dy) {
  const double before = state_.laneScroll;
  state_.scrollLanesBy(dy);
  // Compares the offset after scrolling, so a drag against the lanes' limit does not run the
  // callback.
  if (state_.laneScroll != before && lanesScrolled_) lanesScrolled_();
}

void ViewportMotion::wheel(const WheelEvent& wheel) {
  TimelineViewportNotifier& viewport = container_.read(timelineViewportProvider);
  if (wheel.zoom) {
    // The exponential makes equal scrolls multiply: a delta of 100 gives a factor of about 0.84,
    // and -100 gives its inverse, about 1.2.
    viewport.zoomAtPixel(wheel.local.x(), std::exp(-wheel.delta.y() * kWheelZoomRate));
    return;
  }
  const double dx = wheel.delta.x();
  const double dy = wheel.delta.y();
  // The larger axis wins, so a plain vertical wheel also pans time; a tie takes dy.
  viewport.panByPixels(-(std::abs(dx) > std::abs(dy) ? dx : dy));
}

void ViewportMotion::zoomSignal(double x, double factor) {
  container_.read(timelineViewportProvider).zoomAtPixel(x, factor);
}

void ViewportMotion::startFling(const GestureScene& scene, QPointF velocity) {
  stopFling();
  if (!TimelineFling::shouldFling(velocity)) return;
  // The speed test above uses both axes together, so 40 by 40 px/s (about 57) passes it, yet
  // neither axis reaches 50 alone and no fling starts.
  flingX_ = TimelineFling::glide(velocity.x());
  flingY_ = TimelineFling::glide(velocity.y());
  if (!flingX_ && !flingY_) return;
  flingLastX_ = flingLastY_ = 0;
  flingScene_ = scene;
  fling_.start();
}

void ViewportMotion::flingTick(const GestureScene& scene, double t) {
  bool horizontalRunning = false;
  if (flingX_) {
    TimelineViewportNotifier& viewport = container_.read(timelineViewportProvider);
    const double x = flingX_->offsetAt(t);
    // The glide gives a total offset, while panning takes the distance since the last frame.
    const double step = x - flingLastX_;
    flingLastX_ = x;
    const Instant before = viewport.state().viewStart;
    viewport.panByPixels(step);
    if (std::abs(step) > kStuckStep && viewport.state().viewStart == before) {
      flingX_.reset();
    } else {
      horizontalRunning = !flingX_->finishedAt(t);
    }
  }
  if (flingY_) {
    if (!scene.layout) {
      flingY_.reset();
    } else {
      const double y = flingY_->offsetAt(t);
      const double step = y - flingLastY_;
      flingLastY_ = y;
      const double before = state_.laneScroll;
      scrollLanes(step);
      if (std::abs(step) > kStuckStep && state_.laneScroll == before) {
        flingY_.reset();
      } else if (!flingY_->finishedAt(t)) {
        // The lanes are still gliding, so the ticker must go on even if the horizontal glide has
        // ended.
        return;
      }
    }
  }
  if (!horizontalRunning) stopFling();
}

void ViewportMotion::stopFling() {
  fling_.stop();
  flingX_.reset();
  flingY_.reset();
}

}  // namespace nolvex
