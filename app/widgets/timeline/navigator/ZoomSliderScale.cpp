/*
 * Converts between zoom, slider position and x, so that marks, thumb and pointer can share one
 * scale; sliderXFor and sliderPositionAt undo each other inside the track.
 */
#include "widgets/timeline/navigator/ZoomSliderScale.h"

#include <algorithm>

#include "models/timeline/ZoomScale.h"

namespace nolvex {
namespace {

constexpr double kDefaultMarkWidth = 1000;

}  // namespace

const std::array<ZoomMark, 3> kZoomMarks = {{
    {"Month", 30 * 86400.0},
    {"Week", 7 * 86400.0},
    {"Day", 86400.0},
}};

double sliderTopZoom(bool touch) {
  return std::min(maxZoomFor(touch), kSliderZoomCap);
}

double zoomMarkPosition(double spanSeconds, double viewportWidth, double topZoom) {
  const double width = viewportWidth > 0 ? viewportWidth : kDefaultMarkWidth;
  const double zoom = std::clamp(width / spanSeconds, kMinZoom, topZoom);
  return zoomSliderValue(zoom, topZoom);
}

double sliderXFor(double position, double areaWidth) {
  // An area 224 wide leaves a track of 200, so position 0.5 lands at x = 112.
  return position * std::max(areaWidth - 2 * kSliderTrackInset, 0.0) + kSliderTrackInset;
}

double sliderPositionAt(double x, double areaWidth) {
  const double track = areaWidth - 2 * kSliderTrackInset;
  // The negated test also sends a NaN width to 0.
  if (!(track > 0)) return 0;
  return std::clamp((x - kSliderTrackInset) / track, 0.0, 1.0);
}

}  // namespace nolvex
