#pragma once
// The navigator's logarithmic zoom slider: its top zoom, and where the Month, Week and Day marks
// stand on it.

#include <array>

namespace nolvex {

// The slider never zooms closer than this; finer zooms come from the zoom-in button.
inline constexpr double kSliderZoomCap = 10.0 / 9;
// Horizontal room at each end of the slider's track.
inline constexpr double kSliderTrackInset = 12;

struct ZoomMark {
  const char* label;
  double spanSeconds;
};

// "Month" (30 days), "Week" (7 days) and "Day".
extern const std::array<ZoomMark, 3> kZoomMarks;

double sliderTopZoom(bool touch);
// The slider position (0…1) of the zoom at which a width of viewportWidth (1000 when not
// positive) shows exactly spanSeconds.
double zoomMarkPosition(double spanSeconds, double viewportWidth, double topZoom);
// The x on the slider's track area of a position.
double sliderXFor(double position, double areaWidth);
// The position under x, clamped to 0…1.
double sliderPositionAt(double x, double areaWidth);

}  // namespace nolvex
