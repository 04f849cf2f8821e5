/*
 * Checks the pure functions behind the timeline's zoom: bounds, presets, snapping, the slider and
 * the resistance of a pinch. Scales are in pixels per second, so a larger number means a closer
 * view. Snapping takes its unit from the scale and works on local time, which is why those tests
 * set a time zone first. Out-of-range and NaN inputs must still give a defined result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TimelineTestSupport.h"
#include "models/timeline/ZoomScale.h"

namespace nolvex {
namespace {

using testing::localAt;
using testing::ScopedTimeZone;
using testing::wallTime;

TEST(ZoomScaleTest, ClampsToTheDesktopAndTouchBounds) {
  EXPECT_DOUBLE_EQ(clampZoom(500), 80);
  EXPECT_DOUBLE_EQ(clampZoom(0), 1.0 / 175200);
  EXPECT_DOUBLE_EQ(clampZoomTouch(40), 0.25);
  EXPECT_DOUBLE_EQ(clampZoomTouch(1e-9), 1.0 / 175200);
  EXPECT_DOUBLE_EQ(clampZoom(0.01), 0.01);
  // NaN must not pass through, since a plain comparison against the bounds would let it; it
  // becomes the coarsest zoom.
  EXPECT_DOUBLE_EQ(clampZoom(NAN), kMinZoom);
  EXPECT_DOUBLE_EQ(kZoomPresets[6].pixelsPerSecond, kMinZoom);
}

TEST(ZoomScaleTest, NearestPresetUsesALinearDistance) {
  // The switch lies halfway between two presets: (40 + 0.667) / 2 is about 20.3, so 21 still
  // belongs to the first and 19 to the second.
  EXPECT_EQ(nearestZoomPresetIndex(80), 0);
  EXPECT_EQ(nearestZoomPresetIndex(21), 0);
  EXPECT_EQ(nearestZoomPresetIndex(19), 1);
  // Linear distance: 0.33 px/s is nearer "Hours" (0.0194) than "Minutes" (0.667).
  EXPECT_EQ(nearestZoomPresetIndex(0.33), 2);
  EXPECT_EQ(nearestZoomPresetIndex(0.35), 1);
  EXPECT_EQ(nearestZoomPresetIndex(kMinZoom), 6);
  EXPECT_EQ(nearestZoomPresetIndex(NAN), 0);
}

TEST(ZoomScaleTest, SnapUnitFollowsTheRulerStepUnit) {
  struct Case {
    double zoom;
    qint64 seconds;
  };
  // One case for each ruler unit, from seconds to years. Months and years count as fixed lengths
  // here, 30 days (2592000 s) and 365 days (31536000 s).
  for (const Case c :
       {Case{80, 1}, Case{2.0 / 3, 60}, Case{70.0 / 3600, 3600}, Case{90.0 / 86400, 86400},
        Case{130.0 / 604800, 604800}, Case{96.0 / 2629746, 2592000}, Case{kMinZoom, 31536000}}) {
    EXPECT_EQ(snapUnitForZoom(c.zoom), std::chrono::seconds(c.seconds)) << c.zoom;
  }
}

TEST(ZoomScaleTest, SnapDateTimeRoundsFromLocalMidnight) {
  ScopedTimeZone zone("Europe/Berlin");
  const auto quarter = std::chrono::minutes(15);
  // Half a quarter of an hour is 7:30, so 10:07:29 goes back and 10:08 goes on.
  EXPECT_EQ(snapDateTime(localAt(2025, 6, 10, 10, 7, 29), quarter), localAt(2025, 6, 10, 10, 0));
  EXPECT_EQ(snapDateTime(localAt(2025, 6, 10, 10, 8), quarter), localAt(2025, 6, 10, 10, 15));
  const auto day = std::chrono::hours(24);
  EXPECT_EQ(snapDateTime(localAt(2025, 6, 10, 11, 59), day), localAt(2025, 6, 10));
  // Exactly half a unit rounds up.
  EXPECT_EQ(snapDateTime(localAt(2025, 6, 10, 12, 0), day), localAt(2025, 6, 11));
  // Units are counted from midnight of the same day, not from the start of a week: 20 hours are
  // less than half of 7 days, so the result is that day's own midnight.
  EXPECT_EQ(snapDateTime(localAt(2025, 6, 13, 20, 0), std::chrono::hours(24 * 7)),
            localAt(2025, 6, 13));
  // A unit below one second leaves the time untouched, milliseconds included.
  const Instant t = localAt(2025, 6, 10, 10, 7, 29, 500);
  EXPECT_EQ(snapDateTime(t, std::chrono::milliseconds(999)), t);
}

TEST(ZoomScaleTest, SnapDateTimeByDaysStaysOnMidnightAcrossDaylightSaving) {
  ScopedTimeZone zone("Europe/Berlin");
  const auto day = std::chrono::hours(24);
  // 30 March 2025 has 23 hours, 26 October 25.
  EXPECT_EQ(wallTime(snapDateTime(localAt(2025, 3, 30, 20, 0), day)), "2025-03-31 00:00:00.000");
  // Day steps must follow the calendar. Adding 24 elapsed hours to midnight would give 23:00 on
  // the same date here, and 01:00 on 31 March in the case above.
  EXPECT_EQ(wallTime(snapDateTime(localAt(2025, 10, 26, 23, 30), day)), "2025-10-27 00:00:00.000");
  // Hours after a change still land on whole local hours.
  EXPECT_EQ(wallTime(snapDateTime(localAt(2025, 3, 30, 5, 20), std::chrono::hours(1))),
            "2025-03-30 05:00:00.000");
}

// Equal slider distances are equal zoom factors, so the middle of the slider is the geometric mean
// of the two bounds. Values outside the range are clamped in both directions: 1000 px/s reads as
// 1, and position 2 gives the maximum.
TEST(ZoomScaleTest, SliderIsLogarithmicAndRoundTrips) {
  EXPECT_DOUBLE_EQ(zoomSliderValue(kMinZoom, kMaxZoom), 0);
  EXPECT_DOUBLE_EQ(zoomSliderValue(kMaxZoom, kMaxZoom), 1);
  EXPECT_DOUBLE_EQ(zoomSliderValue(1000, kMaxZoom), 1);
  EXPECT_NEAR(zoomFromSlider(zoomSliderValue(0.01, kMaxZoom), kMaxZoom), 0.01, 1e-12);
  EXPECT_NEAR(zoomFromSlider(0.5, kMaxZoom), std::sqrt(kMinZoom * kMaxZoom), 1e-12);
  EXPECT_NEAR(zoomFromSlider(2, kMaxZoomTouch), kMaxZoomTouch, 1e-12);
}

TEST(ZoomScaleTest, WeightedZoomScalesFreelyInTheMiddleAndResistsNearTheEnds) {
  // A scale of 1 changes nothing; zero, negative and NaN scales carry no usable factor and are
  // treated the same way.
  for (double scale : {1.0, 0.0, -2.0, double(NAN)}) {
    EXPECT_DOUBLE_EQ(weightedZoomPps(0.001, scale, kMaxZoom), 0.001) << scale;
  }
  EXPECT_DOUBLE_EQ(weightedZoomPps(500, 1, kMaxZoom), kMaxZoom);
  EXPECT_NEAR(weightedZoomPps(0.001, 2, kMaxZoom), 0.002, 1e-15);
  EXPECT_NEAR(weightedZoomPps(0.002, 0.5, kMaxZoom), 0.001, 1e-15);
  EXPECT_GT(weightedZoomPps(1e-5, 0.5, kMaxZoom), 0.5e-5);
  // Close to the upper bound a doubling gives less than double, although 2 px/s would still be
  // allowed.
  EXPECT_LT(weightedZoomPps(1, 2, kMaxZoom), 2);
  EXPECT_DOUBLE_EQ(weightedZoomPps(kMaxZoom, 3, kMaxZoom), kMaxZoom);
  EXPECT_DOUBLE_EQ(weightedZoomPps(kMinZoom, 0.2, kMaxZoom), kMinZoom);
  EXPECT_DOUBLE_EQ(weightedZoomPps(1e-5, 1e-6, kMaxZoom), kMinZoom);
  // Under the touch bound the zoom-in resistance never applies.
  EXPECT_NEAR(weightedZoomPps(0.1, 2, kMaxZoomTouch), 0.2, 1e-14);
  // 0.2 * 2 would be 0.4, so the touch bound cuts it.
  EXPECT_DOUBLE_EQ(weightedZoomPps(0.2, 2, kMaxZoomTouch), kMaxZoomTouch);
}

}  // namespace
}  // namespace nolvex
