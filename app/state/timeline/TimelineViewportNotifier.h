#pragma once
// The only writer of the timeline's viewport: zoom steps, pinches, pans, framing and history floor.

#include <memory>
#include <optional>

#include "core/Clock.h"
#include "core/cells/Cells.h"
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

class TimelineViewportNotifier : public StateNotifier<TimelineViewport> {
 public:
  // Starts with the framing of now for a 1200 px lane area with tasks.
  explicit TimelineViewportNotifier(std::shared_ptr<const Clock> clock);

  bool hasBlocks() const { return hasBlocks_; }
  bool touch() const { return touch_; }
  const std::optional<Instant>& historyFloor() const { return historyFloor_; }

  // Every move below ends auto-follow.
  void zoomInStep();
  void zoomOutStep();
  void zoomToPps(double zoom);
  // The time under anchorX ends up under focalX at the scaled zoom.
  void pinchStep(double anchorX, double focalX, double scale);
  void zoomAtPixel(double x, double factor);
  // A positive dx (pointer moved right) shows earlier times.
  void panByPixels(double dx);
  void panByDuration(Micros d);
  void centerOn(Instant t);
  void setVisibleRange(Instant start, Instant end);

  // The framing of now, following it from then on.
  void jumpToToday();
  // While following, moves the framing on when time has moved it.
  void recheckAutoFollow();

  // Reports from the canvas after each layout; each is void when its value is unchanged.
  void setViewportWidth(double width);
  void setHasBlocks(bool value);
  void setTouch(bool value);
  void setHistoryFloor(std::optional<Instant> floor);

 private:
  Instant now() const;
  double clampPps(double zoom) const;
  Instant clampStart(Instant t) const;
  TimelineViewport framing(double width) const;
  // Zooms keeping now in place when it is on screen, else the centre of the view; the new start
  // is rounded to the millisecond for preset steps and to the microsecond for free zooms.
  void zoomAnchored(double zoom, bool toTheMicrosecond);
  void publish(Instant start, double zoom, bool autoFollow);

  std::shared_ptr<const Clock> clock_;
  bool hasBlocks_ = true;
  std::optional<Instant> historyFloor_;
  bool touch_ = false;
};

extern const NotifierCell<TimelineViewportNotifier> timelineViewportProvider;

}  // namespace nolvex
