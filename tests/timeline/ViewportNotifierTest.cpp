/*
 * Checks how the timeline's visible window is chosen and how each user action changes it. The
 * notifier holds one viewport state (start, scale in pixels per second, width, following flag) and
 * emits a signal when it publishes a new one. While it follows, changes of width, flags or date
 * frame the current time again; zooming, pinching and panning end that until a jump to today. The
 * framing function is also tested by itself, with a fixed instant passed in. Expected values are
 * worked out for local time in Berlin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TimelineTestSupport.h"
#include "models/timeline/ViewportFraming.h"
#include "models/timeline/ZoomScale.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using testing::localAt;
using testing::ScopedTimeZone;
using testing::wallTime;

// A notifier on a clock that stands still at 10:15:30.250 on 10 June 2025, with a count of
// published states. Member order matters: the zone is set before the clock is built from a local
// time, and the clock exists before the notifier reads it.
class ViewportNotifierTest : public ::testing::Test {
 protected:
  ViewportNotifierTest()
      : clock(std::make_shared<FixedClock>(
            QDateTime(QDate(2025, 6, 10), QTime(10, 15, 30, 250), Qt::LocalTime))),
        notifier(clock) {
    // Connected after the notifier is built, so its first framing is not counted and a test that
    // changes nothing still sees 0.
    QObject::connect(&notifier, &Notifier::changed, [this] { ++published; });
  }

  const TimelineViewport& viewport() const { return notifier.state(); }
  Instant now() const { return instantFrom(clock->now()); }

  ScopedTimeZone zone{"Europe/Berlin"};
  std::shared_ptr<FixedClock> clock;
  TimelineViewportNotifier notifier;
  int published = 0;
};

// Two days are 172800 s, so 1200 px give 1200 / 172800 = 0.00694 px/s. The start lies a tenth of
// that span, 288 minutes, before today's midnight: 19:12 on the day before.
TEST_F(ViewportNotifierTest, StartsWithTheTwoDayFramingOf1200Pixels) {
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 0.006944444444444444);
  EXPECT_EQ(wallTime(viewport().viewStart), "2025-06-09 19:12:00.000");
  EXPECT_EQ(viewport().viewportWidth, 1200);
  EXPECT_TRUE(viewport().autoFollow);
}

TEST_F(ViewportNotifierTest, CellBuildsTheNotifierOnTheContainersClock) {
  Container container;
  // The override has to be in place before the first read, which builds the notifier from the
  // clock it finds.
  container.overrideWith(clockProvider, std::shared_ptr<const Clock>(clock));
  const TimelineViewport& first = container.read(timelineViewportProvider).state();
  EXPECT_EQ(first.viewStart, localAt(2025, 6, 10) - minutes(288));
}

// Without tasks the window hangs on the current time itself and not on midnight: 17280 s is a
// tenth of two days, and at 1200 px that is 120 px.
TEST(ViewportFramingTest, WideFramingWithoutTasksPutsNowATenthIn) {
  const Instant now = instantFromSeconds(1741168800);
  const TimelineViewport v = framingOfNow(false, 1200, false, now);
  EXPECT_EQ(v.viewStart, now - seconds(17280));
  EXPECT_NEAR(v.xFor(now), 120, 1e-9);
  // A width that is not a number still has to give a usable state that follows the time.
  EXPECT_EQ(framingOfNow(false, NAN, false, now).autoFollow, true);
}

TEST(ViewportFramingTest, NarrowFramingSpansOneHourPer56PixelsBetween4And12Hours) {
  ScopedTimeZone zone("Europe/Berlin");
  const Instant now = localAt(2025, 6, 10, 10, 15, 30);
  const TimelineViewport narrow = framingOfNow(true, 599, false, now);
  // 599 / 56 is about 10.7 hours, inside the limits, so the scale comes down to 56 px per hour.
  // The start lies a quarter of that span before now.
  EXPECT_NEAR(narrow.pixelsPerSecond, 599 / (599.0 / 56 * 3600), 1e-15);
  // now − 9627 s = 07:35:03, cut to the minute.
  EXPECT_EQ(wallTime(framingOfNow(true, 599, false, now).viewStart), "2025-06-10 07:35:00.000");
  // The flag is false here, yet the start is the same: a width this small selects the narrow
  // framing by itself.
  EXPECT_EQ(wallTime(framingOfNow(false, 599, false, now).viewStart), "2025-06-10 07:35:00.000");
  // 100 px would span 1.8 hours and is raised to 4 (14400 s); 1000 px would span 17.9 hours and is
  // cut to 12 (43200 s).
  EXPECT_DOUBLE_EQ(framingOfNow(true, 100, false, now).pixelsPerSecond, 100.0 / 14400);
  EXPECT_DOUBLE_EQ(framingOfNow(true, 1000, true, now).pixelsPerSecond, 1000.0 / 43200);
}

TEST_F(ViewportNotifierTest, ZoomStepsStopAtTheOuterPresetsAndEndFollowing) {
  notifier.zoomToPps(500);
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 80);
  // The free zoom can go beyond the finest preset, 40 px/s. A step in from 80 therefore lands on
  // 40, and the next one has nowhere to go.
  notifier.zoomInStep();
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 40);
  notifier.zoomInStep();
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 40);
  EXPECT_FALSE(viewport().autoFollow);
  // Six steps lead from the first of the seven presets to the last; the other two check that the
  // zoom stays there.
  for (int i = 0; i < 8; ++i) notifier.zoomOutStep();
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, kMinZoom);
}

TEST_F(ViewportNotifierTest, TouchCapsTheFinestPresets) {
  notifier.setTouch(true);
  notifier.zoomToPps(80);
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 0.25);
  notifier.zoomInStep();
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 0.25);  // "Minutes" (0.67) is capped as well
  notifier.zoomOutStep();  // 0.25 is nearest "Hours", so one step out is "Days"
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 90.0 / 86400);
}

// The starting scale, 0.00694, is nearest to the "Days" preset (0.00104), so one step in is
// "Hours" at 70 px per hour. The current time must not move on screen, apart from rounding.
TEST_F(ViewportNotifierTest, ZoomStepKeepsNowInPlaceWhenOnScreen) {
  const double before = viewport().xFor(now());
  notifier.zoomInStep();
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 70.0 / 3600);
  EXPECT_NEAR(viewport().xFor(now()), before, 0.001);
}

TEST_F(ViewportNotifierTest, ZoomStepKeepsTheCentreWhenNowIsOffScreen) {
  // January is far from the clock's June date, so the current time cannot serve as the fixed point
  // and the middle of the window takes over.
  notifier.centerOn(localAt(2025, 1, 1, 12));
  const Instant centre = viewport().centerTime();
  notifier.zoomOutStep();
  EXPECT_EQ(viewport().timeForX(viewport().viewportWidth / 2), centre);
}

// The anchor and the focal point differ, so this step scales and pans at once: the time that was
// at x = 300 must end at x = 420 under the new scale.
TEST_F(ViewportNotifierTest, PinchMovesTheTimeUnderTheAnchorToTheFocalPoint) {
  const Instant under = viewport().timeForX(300);
  notifier.pinchStep(300, 420, 1.5);
  EXPECT_NEAR(viewport().pixelsPerSecond, 0.006944444444444444 * 1.5, 1e-12);
  EXPECT_NEAR(viewport().xFor(under), 420, 0.001);
  EXPECT_FALSE(viewport().autoFollow);
}

TEST_F(ViewportNotifierTest, PanAndCentreStopAtTheHistoryFloor) {
  const Instant floor = localAt(2025, 6, 1);
  notifier.setHistoryFloor(floor);
  // The window already starts after this floor, so setting it changes nothing and publishes
  // nothing.
  EXPECT_EQ(published, 0);
  // Positive pixels move the window towards the past. This distance is over 1600 days, far beyond
  // the floor.
  notifier.panByPixels(1e6);
  EXPECT_EQ(viewport().viewStart, floor);
  notifier.centerOn(localAt(2025, 5, 1));
  EXPECT_EQ(viewport().viewStart, floor);
  notifier.panByDuration(-std::chrono::hours(24 * 30));
  EXPECT_EQ(viewport().viewStart, floor);
  // At 0.00694 px/s, 100 px are 14400 s. Moving away from the floor is free.
  notifier.panByPixels(-100);
  EXPECT_EQ(viewport().viewStart, floor + seconds(14400));
  // The framing of now is not held back by the floor.
  notifier.setHistoryFloor(localAt(2025, 6, 10));
  // Raising the floor past the current start pulls the window along at once.
  EXPECT_EQ(viewport().viewStart, localAt(2025, 6, 10));
  notifier.jumpToToday();
  EXPECT_EQ(viewport().viewStart, localAt(2025, 6, 10) - minutes(288));
  EXPECT_TRUE(viewport().autoFollow);
}

// A range sets start and scale together: four hours over 1200 px give 1200 / 14400 px/s. Empty and
// reversed ranges are dropped before anything is published.
TEST_F(ViewportNotifierTest, VisibleRangeFillsTheWidthAndIgnoresEmptyRanges) {
  notifier.setVisibleRange(localAt(2025, 6, 10, 8), localAt(2025, 6, 10, 8));
  notifier.setVisibleRange(localAt(2025, 6, 10, 9), localAt(2025, 6, 10, 8));
  EXPECT_EQ(published, 0);
  notifier.setVisibleRange(localAt(2025, 6, 10, 8), localAt(2025, 6, 10, 12));
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 1200.0 / 14400);
  EXPECT_EQ(viewport().viewEnd(), localAt(2025, 6, 10, 12));
  // One second over 1200 px would need 1200 px/s, so the scale stops at the upper bound, 80.
  notifier.setVisibleRange(localAt(2025, 6, 10, 8), localAt(2025, 6, 10, 8, 0, 1));
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 80);
}

TEST_F(ViewportNotifierTest, WidthChangesReframeOnlyWhileFollowing) {
  // Zero, negative and non-finite widths are ignored, and so is the width already set.
  for (double width : {0.0, -5.0, 1200.0, double(NAN), double(INFINITY)}) {
    notifier.setViewportWidth(width);
  }
  EXPECT_EQ(published, 0);
  notifier.setViewportWidth(1178);
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 0.5 * 1178 / 86400);
  // The zoom step ends following. From here a new width alters just the width and leaves start and
  // scale as the user put them.
  notifier.zoomInStep();
  const TimelineViewport zoomed = viewport();
  notifier.setViewportWidth(800);
  EXPECT_EQ(viewport().viewStart, zoomed.viewStart);
  EXPECT_EQ(viewport().pixelsPerSecond, zoomed.pixelsPerSecond);
  EXPECT_EQ(viewport().viewportWidth, 800);
}

TEST_F(ViewportNotifierTest, FlagsReframeWhileFollowing) {
  notifier.setHasBlocks(true);
  notifier.setTouch(false);
  EXPECT_EQ(published, 0);
  notifier.setHasBlocks(false);
  // Losing the tasks moves the anchor from midnight to the current time, which is then 17280 s
  // after the start.
  EXPECT_EQ(viewport().viewStart, now() - seconds(17280));
  notifier.setTouch(true);
  // Touch uses the narrow framing even at 1200 px: 21.4 hours, cut to 12.
  EXPECT_DOUBLE_EQ(viewport().pixelsPerSecond, 1200.0 / 43200);
  EXPECT_EQ(published, 2);
}

// The wide framing hangs on midnight, so any time of the same day gives the same window and a
// recheck publishes nothing. The first recheck after midnight moves it by a day.
TEST_F(ViewportNotifierTest, RecheckMovesTheWideFramingOnlyAfterMidnight) {
  notifier.recheckAutoFollow();
  clock->set(QDateTime(QDate(2025, 6, 10), QTime(23, 59, 59), Qt::LocalTime));
  notifier.recheckAutoFollow();
  EXPECT_EQ(published, 0);
  clock->set(QDateTime(QDate(2025, 6, 11), QTime(0, 0, 20), Qt::LocalTime));
  notifier.recheckAutoFollow();
  EXPECT_EQ(published, 1);
  EXPECT_EQ(viewport().viewStart, localAt(2025, 6, 11) - minutes(288));
  // The pan publishes the second state and ends following, so the recheck two days later must
  // leave the count at 2.
  notifier.panByPixels(10);
  clock->set(QDateTime(QDate(2025, 6, 12), QTime(9, 0), Qt::LocalTime));
  notifier.recheckAutoFollow();
  EXPECT_EQ(published, 2);
}

}  // namespace
}  // namespace nolvex
