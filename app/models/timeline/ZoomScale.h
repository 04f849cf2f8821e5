#pragma once
// Zoom bounds, the seven zoom presets and the stateless time-scale functions of the timeline.

#include <array>

#include "models/timeline/Instant.h"

namespace nolvex {

// 180 px per 365-day year.
inline constexpr double kMinZoom = 1.0 / 175200;
inline constexpr double kMaxZoom = 80;
// The touch size preset never zooms closer than this.
inline constexpr double kMaxZoomTouch = 0.25;

struct ZoomPreset {
  const char* label;
  double pixelsPerSecond;
};

// Finest first: "Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Years".
extern const std::array<ZoomPreset, 7> kZoomPresets;

// Zooms outside the bounds are clamped, never rejected; a zoom that is not a number becomes the
// minimum.
double clampZoom(double z);
double clampZoomTouch(double z);
double clampZoomTo(double z, double maxZoom);
double maxZoomFor(bool touch);

// The preset nearest in px/s (a linear distance); ties go to the finer preset; NaN gives 0.
int nearestZoomPresetIndex(double z);

// The unit of the ruler's step at that zoom: 1 s, 60 s, 3600 s, one day, 7 days, 30 days or
// 365 days.
Micros snapUnitForZoom(double z);

// t rounded to the nearest multiple of unit counted from local midnight of its day; units of a
// whole number of days count calendar days, so the result stays on local midnight across a
// daylight-saving change. Units under one second leave t unchanged.
Instant snapDateTime(Instant t, Micros unit);

// Position of a zoom on the logarithmic zoom slider, 0..1, and back.
double zoomSliderValue(double z, double maxZoom);
double zoomFromSlider(double v, double maxZoom);

// current scaled by `scale` in log space, with growing resistance near both ends of the range.
double weightedZoomPps(double current, double scale, double maxZoom);

}  // namespace nolvex
