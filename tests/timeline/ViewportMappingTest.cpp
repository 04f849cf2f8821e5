/*
 * Checks the mapping between pixels and times and the key of the block range to load for a view.
 * The viewport tests pin down rounding, which differs between xFor, timeForX and the view's end
 * and centre. The key tests check that the range stays the same while the view start moves within
 * one chunk.
 */
#include <gtest/gtest.h>

#include "TimelineTestSupport.h"
#include "models/timeline/BlockRangeKey.h"
#include "models/timeline/TimelineViewport.h"
#include "models/timeline/ZoomScale.h"

namespace nolvex {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

const Instant kViewportStart = instantFromSeconds(1741168800);  // 2025-03-05 10:00 UTC

TEST(TimelineViewportTest, XForCountsWholeMillisecondsTruncatedTowardZero) {
  const TimelineViewport v{kViewportStart, 10, 1200, false};
  EXPECT_DOUBLE_EQ(v.xFor(kViewportStart + microseconds(1900)), 0.01);
  // 1.9 ms before the start counts as -1 ms; rounding down would give -2 ms and -0.02 px.
  EXPECT_DOUBLE_EQ(v.xFor(kViewportStart - microseconds(1900)), -0.01);
  EXPECT_DOUBLE_EQ(v.xFor(kViewportStart + seconds(60)), 600);
  EXPECT_DOUBLE_EQ(v.xFor(kViewportStart - seconds(3)), -30);
}

TEST(TimelineViewportTest, TimeForXRoundsHalfAwayFromZeroToTheMillisecond) {
  const TimelineViewport v{kViewportStart, 1, 1200, false};
  EXPECT_EQ(v.timeForX(0.0025), kViewportStart + milliseconds(3));
  EXPECT_EQ(v.timeForX(-0.0025), kViewportStart - milliseconds(3));
  EXPECT_EQ(v.timeForX(0.0024), kViewportStart + milliseconds(2));
  EXPECT_EQ(v.timeForX(120), kViewportStart + seconds(120));
}

TEST(TimelineViewportTest, EndAndCentreAreWholeSecondsAfterTheStart) {
  const TimelineViewport v{kViewportStart, 0.3, 1000, false};  // 3333.33 s wide
  EXPECT_EQ(v.viewEnd(), kViewportStart + seconds(3333));
  // Half the width is 1666.67 s, so the centre is rounded to the nearest second, not cut off.
  EXPECT_EQ(v.centerTime(), kViewportStart + seconds(1667));
}

TEST(BlockRangeKeyTest, ChunkDoublesWithTheVisibleSpan) {
  struct Case {
    double zoom;
    int power;
  };
  // The chunk is one minute doubled until it covers the visible span. 1200 px at 0.00694 px per
  // second are 172800 s or 2880 minutes; 2^11 = 2048 is too small and 2^12 = 4096 is enough.
  for (const Case c : {Case{80, 0}, Case{1200.0 / 60, 0}, Case{0.006944444444444444, 12},
                       Case{kZoomPresets[3].pixelsPerSecond, 15}, Case{kMinZoom, 22}}) {
    const TimelineViewport v{kViewportStart, c.zoom, 1200, false};
    EXPECT_EQ(blockRangeChunkPower(v), c.power) << c.zoom;
    const qint64 chunk = qint64{60000} << c.power;
    const BlockRangeKey key = blockRangeKeyFor(v);
    // Three chunks with the view's start in the middle one: as the span is at most one chunk, the
    // view's end cannot pass the third.
    EXPECT_EQ(key.bucketEndMs - key.bucketStartMs, 3 * chunk);
    EXPECT_EQ(key.bucketStartMs % chunk, 0);
    EXPECT_LT(key.bucketStartMs, floorMillisOf(kViewportStart) - chunk + 1);
    EXPECT_GE(key.bucketEndMs, floorMillisOf(v.viewEnd()));
  }
}

TEST(BlockRangeKeyTest, StartOnABoundaryBelongsToTheChunkBeginningThere) {
  const TimelineViewport onBoundary{instantFromMillis(600000), 80, 1200, false};
  EXPECT_EQ(blockRangeKeyFor(onBoundary), (BlockRangeKey{540000, 720000}));
  TimelineViewport inside = onBoundary;
  inside.viewStart += milliseconds(59999);
  EXPECT_EQ(blockRangeKeyFor(inside), blockRangeKeyFor(onBoundary));
  inside.viewStart += milliseconds(1);
  // One more millisecond reaches 660000, the next boundary, and the whole range moves on by one
  // chunk.
  EXPECT_EQ(blockRangeKeyFor(inside), (BlockRangeKey{600000, 780000}));
}

TEST(BlockRangeKeyTest, StartBefore1970RoundsDownBeforeDividing) {
  const TimelineViewport v{instantFromMicros(-1), 80, 1200, false};
  // One microsecond before 1970 belongs to the chunk from -60000 to 0; dividing toward zero would
  // put it in the chunk after.
  EXPECT_EQ(blockRangeKeyFor(v), (BlockRangeKey{-120000, 60000}));
}

}  // namespace
}  // namespace nolvex
