// The navigator's range, its window on the bar, range-bar drags and the zoom slider's scale.

#include <gtest/gtest.h>

#include "models/timeline/ZoomScale.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/AppFixture.h"
#include "widgets/timeline/navigator/NavigatorRange.h"
#include "widgets/timeline/navigator/RangeBarDrag.h"
#include "widgets/timeline/navigator/ZoomSliderScale.h"

namespace nolvex {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

const Instant kNow = instantFrom(QDateTime(QDate(2025, 6, 10), QTime(10, 15)));

// One hour visible on 1000 px, its centre `offset` visible widths from now.
TimelineViewport viewAround(double offset) {
  // 3600 s on 1000 px is 1000 / 3600 px per second. An offset of 10 puts the centre ten hours
  // after now and the view's start at 9.5 hours.
  const double visible = 3600;
  const Instant centre = kNow + roundedSeconds(offset * visible);
  return {centre - seconds(1800), 1000 / visible, 1000, false};
}

TEST(NavigatorRangeTest, CentredOnNowShowsSixWidthsWithTheWindowInTheMiddle) {
  const TimelineViewport viewport = viewAround(0);
  const NavigatorRange range = navigatorRange(viewport, kNow);
  // The range reaches three visible widths to each side of now. The view begins 2.5 hours into
  // those six, at 2.5 / 6 = 5 / 12 of the bar, and ends at 3.5 / 6 = 7 / 12.
  EXPECT_DOUBLE_EQ(range.span, 6 * 3600);
  EXPECT_EQ(range.start, kNow - hours(3));
  const RangeWindow box = rangeWindow(range, viewport, 1200, 22);
  EXPECT_DOUBLE_EQ(box.left, 1200 * 5.0 / 12);
  EXPECT_DOUBLE_EQ(box.right, 1200 * 7.0 / 12);
  EXPECT_DOUBLE_EQ(rangeXFor(range, kNow, 1200), 600);
}

TEST(NavigatorRangeTest, FarViewKeepsOneWidthToSpare) {
  const TimelineViewport viewport = viewAround(10);
  const NavigatorRange range = navigatorRange(viewport, kNow);
  // The view ends 10.5 hours after now; one spare hour makes 11.5, and the same reach before now
  // gives 23, which keeps now in the middle of the bar.
  EXPECT_DOUBLE_EQ(range.span, 23 * 3600);
  EXPECT_EQ(range.start, kNow - roundedSeconds(11.5 * 3600));
  const RangeWindow box = rangeWindow(range, viewport, 2300, 22);
  // Each visible width is 100 px of this bar; now is at 1150.
  EXPECT_DOUBLE_EQ(box.left, 1150 + 950);
  EXPECT_DOUBLE_EQ(box.right, 1150 + 1050);
}

TEST(NavigatorRangeTest, NarrowWindowWidenedAroundItsMiddleAndKeptInside) {
  const TimelineViewport viewport = viewAround(0);
  const NavigatorRange range = navigatorRange(viewport, kNow);
  // Six hours on 60 px put the window at 25 to 35; widened to 22 px about its middle at 30 it
  // covers 19 to 41.
  const RangeWindow narrow = rangeWindow(range, viewport, 60, 22);  // 10 px wide before
  EXPECT_DOUBLE_EQ(narrow.left, 19);
  EXPECT_DOUBLE_EQ(narrow.right, 41);

  // This range starts a minute after the view, so widening about the middle would begin near -6.2
  // px. The window is pushed right to 0 and keeps its full 22 px.
  const NavigatorRange before{6 * 3600.0, viewport.viewStart + seconds(60)};
  const RangeWindow atEdge = rangeWindow(before, viewport, 60, 22);
  EXPECT_DOUBLE_EQ(atEdge.left, 0);
  EXPECT_DOUBLE_EQ(atEdge.right, 22);

  // A bar shorter than the minimum width caps the window, which then fills all 15 px.
  const RangeWindow tiny = rangeWindow(range, viewport, 15, 22);
  EXPECT_DOUBLE_EQ(tiny.left, 0);
  EXPECT_DOUBLE_EQ(tiny.right, 15);
}

TEST(NavigatorRangeTest, TapTimeIsTheMomentUnderThePointer) {
  const NavigatorRange range{6 * 3600.0, kNow - hours(3)};
  EXPECT_EQ(rangeTimeAt(range, 600, 1200), kNow);
  EXPECT_EQ(rangeTimeAt(range, 0, 1200), kNow - hours(3));
  EXPECT_EQ(rangeTimeAt(range, 100, 1200), kNow - roundedSeconds(2.5 * 3600));
}

class RangeBarDragTest : public testing::AppFixture {
 protected:
  // Same start and zoom as viewAround(0), but held by a notifier for the drag to write to. Since
  // view() returns a copy, one taken before a drag keeps the old values.
  RangeBarDragTest() {
    notifier.setViewportWidth(1000);
    notifier.setVisibleRange(kNow - seconds(1800), kNow + seconds(1800));
  }
  TimelineViewport view() const { return notifier.state(); }

  TimelineViewportNotifier notifier{std::make_shared<FixedClock>(testing::defaultTestNow())};
  RangeBarDrag drag;
};

TEST_F(RangeBarDragTest, BodyPansKeepingTheZoom) {
  const NavigatorRange range = navigatorRange(view(), kNow);
  const double zoom = view().pixelsPerSecond;
  drag.begin(RangeGrip::body, range, view());
  drag.update(100, 1200, notifier);  // 100 / 1200 of six hours = 30 minutes
  EXPECT_EQ(view().viewStart, kNow + seconds(0));
  EXPECT_DOUBLE_EQ(view().pixelsPerSecond, zoom);
  EXPECT_FALSE(view().autoFollow);
  // The range given to begin() stays as it was although the view has moved, so pixels keep their
  // meaning in time until end() clears it.
  EXPECT_EQ(*drag.frozenRange(), range);
  drag.end();
  EXPECT_FALSE(drag.active());
  EXPECT_FALSE(drag.frozenRange());
}

TEST_F(RangeBarDragTest, StartGripPastTheEndWaitsUntilTheOrderReturns) {
  drag.begin(RangeGrip::start, navigatorRange(view(), kNow), view());
  const TimelineViewport before = view();
  drag.update(300, 1200, notifier);  // start moves 90 minutes later, past the end
  EXPECT_EQ(view().viewStart, before.viewStart);
  EXPECT_DOUBLE_EQ(view().pixelsPerSecond, before.pixelsPerSecond);
  // Steps add up even while the view ignores them: 300 - 200 = 100 px, or 30 minutes. Had the
  // first 300 px been lost, the start would land 90 minutes before now.
  drag.update(-200, 1200, notifier);  // back 60 minutes: start now 30 minutes after the old one
  EXPECT_EQ(view().viewStart, kNow);
  EXPECT_DOUBLE_EQ(view().pixelsPerSecond, 1000.0 / 1800);
}

TEST_F(RangeBarDragTest, EndGripShowsMoreTime) {
  drag.begin(RangeGrip::end, navigatorRange(view(), kNow), view());
  // The start stays put while the end goes from 30 to 90 minutes after now, which halves the zoom.
  drag.update(200, 1200, notifier);  // end one hour later: two hours on 1000 px
  EXPECT_EQ(view().viewStart, kNow - seconds(1800));
  EXPECT_DOUBLE_EQ(view().pixelsPerSecond, 1000.0 / 7200);
}

TEST(ZoomSliderScaleTest, TopZoomAndMarks) {
  EXPECT_DOUBLE_EQ(sliderTopZoom(false), 10.0 / 9);
  EXPECT_DOUBLE_EQ(sliderTopZoom(true), 0.25);
  const double top = sliderTopZoom(false);
  EXPECT_NEAR(zoomMarkPosition(30 * 86400.0, 1000, top), 0.346, 0.0005);
  EXPECT_NEAR(zoomMarkPosition(7 * 86400.0, 1000, top), 0.4655, 0.0005);
  EXPECT_NEAR(zoomMarkPosition(86400.0, 1000, top), 0.625, 0.0005);
  // A width of 0 gives the same mark as 1000 px rather than an undefined position.
  EXPECT_DOUBLE_EQ(zoomMarkPosition(86400.0, 0, top), zoomMarkPosition(86400.0, 1000, top));
  // Finer than the top zoom the thumb rests at the right end.
  EXPECT_DOUBLE_EQ(zoomSliderValue(40, top), 1);
  // One pixel short of the right end is x = 187, position 175 / 176; turning it back into a zoom
  // must not overshoot the top.
  EXPECT_LE(zoomFromSlider(sliderPositionAt(sliderXFor(1, 200) - 1, 200), top), top);
}

TEST(ZoomSliderScaleTest, TrackPositionsLeaveTwelvePixelsAtEachEnd) {
  EXPECT_DOUBLE_EQ(sliderXFor(0, 200), 12);
  EXPECT_DOUBLE_EQ(sliderXFor(1, 200), 188);
  // The margins leave 200 - 24 = 176 px of travel, so x = 100 is 88 / 176. Points beyond the track
  // clamp to 0 or 1.
  EXPECT_DOUBLE_EQ(sliderPositionAt(100, 200), 0.5);
  EXPECT_DOUBLE_EQ(sliderPositionAt(-5, 200), 0);
  EXPECT_DOUBLE_EQ(sliderPositionAt(500, 200), 1);
  // Two margins of 12 px do not fit into 20 px; with no travel left the position is 0.
  EXPECT_DOUBLE_EQ(sliderPositionAt(10, 20), 0);
}

}  // namespace
}  // namespace nolvex
