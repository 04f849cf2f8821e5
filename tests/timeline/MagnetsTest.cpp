/*
 * Checks how dragged times are pulled to nearby candidate times. nearestMagnet measures distance
 * in pixels through the viewport and picks one candidate within reach. snapDraggedEdge and
 * snapMovedStart return the caught time with a guide to show, or a time on the unit's grid without
 * a guide.
 */
#include <gtest/gtest.h>

#include "models/timeline/Magnets.h"

namespace nolvex {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

const Instant kMagnetStart = instantFromSeconds(1741168800);  // 2025-03-05 10:00 UTC
// 1 px per second: a pixel distance is a number of seconds.
const TimelineViewport kViewport{kMagnetStart, 1, 1200, false};

TEST(MagnetsTest, CatchesAt8PixelsButNotBeyond) {
  const Instant t = kMagnetStart + seconds(100);
  const auto hit = nearestMagnet({t + seconds(8)}, t, kViewport);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->time, t + seconds(8));
  EXPECT_DOUBLE_EQ(hit->distance, 8.0);
  // 8010 ms is 8.01 px, just past the inclusive limit of 8.
  EXPECT_FALSE(nearestMagnet({t + milliseconds(8010)}, t, kViewport));
  EXPECT_FALSE(nearestMagnet({}, t, kViewport));
}

TEST(MagnetsTest, NearestWinsAndTheEarlierCandidateBreaksTies) {
  const Instant t = kMagnetStart + seconds(100);
  const Instant taskEdge = t - seconds(5);
  const Instant now = t + seconds(5);
  EXPECT_EQ(nearestMagnet({taskEdge, now}, t, kViewport)->time, taskEdge);
  // Both candidates are 5 px away; "earlier" means earlier in the list, not in time, so swapping
  // them changes the winner.
  EXPECT_EQ(nearestMagnet({now, taskEdge}, t, kViewport)->time, now);
  EXPECT_EQ(nearestMagnet({t + seconds(7), t - seconds(2)}, t, kViewport)->time, t - seconds(2));
}

TEST(MagnetsTest, DraggedEdgeFallsBackToTheSnapUnit) {
  const Instant t = kMagnetStart + seconds(100);
  const SnappedTime caught = snapDraggedEdge({t + seconds(3)}, t, minutes(1), kViewport);
  EXPECT_EQ(caught.time, t + seconds(3));
  EXPECT_EQ(caught.guide, t + seconds(3));
  // Magnets off (no candidates): only the grid of the unit applies.
  const SnappedTime gridded = snapDraggedEdge({}, t, minutes(1), kViewport);
  // 100 s lies between the grid lines at 60 s and 120 s and goes to the nearer one.
  EXPECT_EQ(gridded.time, kMagnetStart + minutes(2));
  EXPECT_FALSE(gridded.guide);
}

TEST(MagnetsTest, MovedTaskKeepsItsLengthAndPrefersTheStartMagnetOnATie) {
  const Micros length = seconds(300);
  const Instant start = kMagnetStart + seconds(100);
  const Instant nearStart = start + seconds(3);
  const Instant nearEnd = start + length - seconds(3);
  // Start and end are each 3 px from a magnet. The start wins even though the end's magnet is
  // listed first.
  SnappedTime moved = snapMovedStart({nearEnd, nearStart}, start, length, minutes(1), kViewport);
  EXPECT_EQ(moved.time, nearStart);
  EXPECT_EQ(moved.guide, nearStart);

  const Instant closerToEnd = start + length + seconds(1);
  moved = snapMovedStart({nearStart, closerToEnd}, start, length, minutes(1), kViewport);
  // The end is 1 px from its magnet and the start 3 px from its own, so the end decides. The
  // returned time is still a start, 401 - 300 = 101 s, while the guide marks the end.
  EXPECT_EQ(moved.time, closerToEnd - length);
  EXPECT_EQ(moved.guide, closerToEnd);

  moved = snapMovedStart({}, start, length, minutes(1), kViewport);
  EXPECT_EQ(moved.time, kMagnetStart + minutes(2));
  EXPECT_FALSE(moved.guide);
}

}  // namespace
}  // namespace nolvex
