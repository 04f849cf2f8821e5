/*
 * Holds the visible stretch of time and its zoom, and turns zooming, panning and jumping into new
 * viewports. While autoFollow is on, the framing is computed afresh from now, the width, touch and
 * whether there are tasks. Moves that go through publish turn autoFollow off and keep their start
 * at or after the history floor. jumpToToday returns to the computed framing.
 */
#include "state/timeline/TimelineViewportNotifier.h"

#include <algorithm>
#include <cmath>

#include "models/timeline/ViewportFraming.h"
#include "models/timeline/ZoomScale.h"

namespace nolvex {
namespace {

// Frames the first viewport until setViewportWidth brings the real width.
constexpr double kInitialWidth = 1200;

}  // namespace

// The base is initialised before clock_, so the clock can still be read here before it is moved.
TimelineViewportNotifier::TimelineViewportNotifier(std::shared_ptr<const Clock> clock)
    : StateNotifier<TimelineViewport>(
          framingOfNow(true, kInitialWidth, false, instantFrom(clock->now()))),
      clock_(std::move(clock)) {}

Instant TimelineViewportNotifier::now() const {
  return instantFrom(clock_->now());
}

double TimelineViewportNotifier::clampPps(double zoom) const {
  return clampZoomTo(zoom, maxZoomFor(touch_));
}

Instant TimelineViewportNotifier::clampStart(Instant t) const {
  if (historyFloor_ && t < *historyFloor_) return *historyFloor_;
  return t;
}

TimelineViewport TimelineViewportNotifier::framing(double width) const {
  return framingOfNow(hasBlocks_, width, touch_, now());
}

// Starts from a copy of the state so that the viewport width is carried over; callers clamp start
// and zoom beforehand.
void TimelineViewportNotifier::publish(Instant start, double zoom, bool autoFollow) {
  TimelineViewport next = state();
  next.viewStart = start;
  next.pixelsPerSecond = zoom;
  next.autoFollow = autoFollow;
  setState(next);
}

// Keeps one time at its pixel: now if it is on screen, else the centre. With now at x = 300 and a
// new zoom of 2 pixels per second, the start becomes now minus 150 s, so now stays at 300 unless
// the history floor moves the start.
void TimelineViewportNotifier::zoomAnchored(double zoom, bool toTheMicrosecond) {
  const TimelineViewport& v = state();
  const Instant current = now();
  const double nowX = v.xFor(current);
  const bool nowOnScreen = nowX >= 0 && nowX <= v.viewportWidth;
  const double anchorX = nowOnScreen ? nowX : v.viewportWidth / 2;
  const Instant anchorTime = nowOnScreen ? current : v.centerTime();
  const double seconds = anchorX / zoom;
  const Micros back =
      toTheMicrosecond ? roundedMicros(seconds * 1e6) : roundedMillis(seconds * 1e3);
  publish(clampStart(anchorTime - back), zoom, false);
}

void TimelineViewportNotifier::zoomInStep() {
  // A lower preset index means closer in; at index 0 the step stays on that preset.
  const int index = std::max(nearestZoomPresetIndex(state().pixelsPerSecond) - 1, 0);
  zoomAnchored(clampPps(kZoomPresets[index].pixelsPerSecond), false);
}

void TimelineViewportNotifier::zoomOutStep() {
  const int last = static_cast<int>(kZoomPresets.size()) - 1;
  const int index = std::min(nearestZoomPresetIndex(state().pixelsPerSecond) + 1, last);
  zoomAnchored(clampPps(kZoomPresets[index].pixelsPerSecond), false);
}

void TimelineViewportNotifier::zoomToPps(double zoom) {
  zoomAnchored(clampPps(zoom), true);
}

void TimelineViewportNotifier::pinchStep(double anchorX, double focalX, double scale) {
  // The time under anchorX is read at the old zoom and then placed under focalX at the new one. At
  // 2 pixels per second x = 100 is 50 s after the start; at zoom 4 with focalX 120 the new start
  // lies 30 s before that time, 20 s later than the old start.
  const Instant anchorTime = state().timeForX(anchorX);
  const double zoom = weightedZoomPps(state().pixelsPerSecond, scale, maxZoomFor(touch_));
  publish(clampStart(anchorTime - roundedMicros(focalX / zoom * 1e6)), zoom, false);
}

void TimelineViewportNotifier::zoomAtPixel(double x, double factor) {
  pinchStep(x, x, factor);
}

void TimelineViewportNotifier::panByPixels(double dx) {
  const TimelineViewport& v = state();
  // Dragging right shows earlier time: 100 pixels at 2 pixels per second move the start back 50 s.
  publish(clampStart(v.viewStart + roundedMillis(-dx / v.pixelsPerSecond * 1000)),
          v.pixelsPerSecond, false);
}

void TimelineViewportNotifier::panByDuration(Micros d) {
  publish(clampStart(state().viewStart + d), state().pixelsPerSecond, false);
}

void TimelineViewportNotifier::centerOn(Instant t) {
  const TimelineViewport& v = state();
  // Goes back half the visible span: 1200 pixels at 2 pixels per second show 600 s, so the view
  // starts 300 s before t.
  publish(clampStart(t - roundedMillis(v.viewportWidth / v.pixelsPerSecond / 2 * 1000)),
          v.pixelsPerSecond, false);
}

void TimelineViewportNotifier::setVisibleRange(Instant start, Instant end) {
  const double seconds = secondsOf(end - start);
  const double width = state().viewportWidth;
  // Written as negations so that NaN is turned away along with zero and negative values.
  if (!(seconds > 0) || !(width > 0)) return;
  // 1200 pixels over 600 s give a zoom of 2. If the zoom limit changes the result, the start is
  // kept and the end no longer meets the right edge.
  publish(clampStart(start), clampPps(width / seconds), false);
}

void TimelineViewportNotifier::jumpToToday() {
  setState(framing(state().viewportWidth));
}

void TimelineViewportNotifier::recheckAutoFollow() {
  if (!state().autoFollow) return;
  const TimelineViewport next = framing(state().viewportWidth);
  // Publishes only a real change, so repeated calls do not notify listeners for nothing.
  if (next.viewStart != state().viewStart || next.pixelsPerSecond != state().pixelsPerSecond) {
    setState(next);
  }
}

void TimelineViewportNotifier::setViewportWidth(double width) {
  // A width that is not a finite positive number would poison every later mapping.
  if (!std::isfinite(width) || width <= 0 || width == state().viewportWidth) return;
  if (state().autoFollow) {
    setState(framing(width));
    return;
  }
  // Outside autoFollow the start and zoom stay, so a wider view shows more time at its right end.
  TimelineViewport next = state();
  next.viewportWidth = width;
  setState(next);
}

void TimelineViewportNotifier::setHasBlocks(bool value) {
  if (value == hasBlocks_) return;
  hasBlocks_ = value;
  if (state().autoFollow) setState(framing(state().viewportWidth));
}

void TimelineViewportNotifier::setTouch(bool value) {
  if (value == touch_) return;
  touch_ = value;
  // Outside autoFollow the current zoom is left alone, and the new limit applies from the next
  // zoom on.
  if (state().autoFollow) setState(framing(state().viewportWidth));
}

void TimelineViewportNotifier::setHistoryFloor(std::optional<Instant> floor) {
  if (floor == historyFloor_) return;
  historyFloor_ = floor;
  // Only a view that starts before the new floor is moved; its zoom and autoFollow stay as they
  // were.
  const Instant clamped = clampStart(state().viewStart);
  if (clamped == state().viewStart) return;
  TimelineViewport next = state();
  next.viewStart = clamped;
  setState(next);
}

const NotifierCell<TimelineViewportNotifier> timelineViewportProvider{
    "timelineViewportProvider",
    [](Ref& ref) { return std::make_unique<TimelineViewportNotifier>(ref.read(clockProvider)); }};

}  // namespace nolvex
