/*
 * Checks how tasks become rectangles on the timeline: which are skipped, which lane band they fall
 * in, how they are stacked, and how a drag or an overrun changes them. The fixture holds the
 * inputs as plain members; a test changes some and calls place(), which computes everything anew.
 * At one pixel per second, a time n seconds after the start of the view lies at x = n. Lanes are
 * 58 pixels high with a 3 pixel inset, so blocks are 52 high with tops at 3, 61 and 119. The last
 * two suites check the overrun rules without placing blocks.
 */
#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "models/timeline/BlockPlacement.h"
#include "models/timeline/ZoomScale.h"

namespace nolvex {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using testing::lanes;
using testing::taskAt;

const Instant kPlacementStart = instantFromSeconds(1741168800);  // 2025-03-05 10:00 UTC

class BlockPlacementTest : public ::testing::Test {
 protected:
  // Hands over pointers to the task list and the bands, so each call sees their current contents.
  BlockPlacement place() {
    return placeBlocks({&tasks, &bands, viewport, 58, selected, now, drag, grace});
  }
  // The id must have been placed, since the lookup result is dereferenced unchecked; use
  // contains() for skipped tasks. The reference points into p, so with a temporary place() result
  // its value has to be read within the same expression.
  const QRectF& rectOf(const BlockPlacement& p, const char* id) {
    return *p.rects.find(QString::fromLatin1(id));
  }

  // 1 px per second over 1000 px.
  TimelineViewport viewport{kPlacementStart, 1, 1000, false};
  TrackBands bands = TrackBands::compute(lanes(3), 58);
  std::vector<TaskBlock> tasks;
  QSet<QString> selected;
  Instant now = kPlacementStart + seconds(500);
  std::optional<BlockDragPreview> drag;
  // Left empty except in the tests about running tasks.
  ActiveGraceDeadline grace;
};

TEST_F(BlockPlacementTest, SkipsBlocksMoreThan200PixelsOutsideTheView) {
  // Tested one pixel either side of each limit: an end at -201 is skipped and one at -199 kept, a
  // start at 1199 is kept and one at 1201 skipped.
  tasks = {taskAt("gone", kPlacementStart - seconds(400), kPlacementStart - seconds(201)),
           taskAt("kept", kPlacementStart - seconds(400), kPlacementStart - seconds(199)),
           taskAt("right", kPlacementStart + seconds(1199), kPlacementStart + seconds(1300)),
           taskAt("far", kPlacementStart + seconds(1201), kPlacementStart + seconds(1300))};
  const BlockPlacement p = place();
  ASSERT_EQ(p.blocks.size(), 2u);
  // taskIndex is the position in the task list, which differs from the position among the placed
  // blocks once something is skipped.
  EXPECT_EQ(p.blocks[0].taskIndex, 1);
  EXPECT_EQ(p.blocks[1].taskIndex, 2);
  EXPECT_FALSE(p.rects.contains("gone"));
  // A block that reaches outside the view keeps its full rectangle instead of being cut at the
  // edge.
  EXPECT_EQ(rectOf(p, "kept"), QRectF(-400, 3, 201, 52));
}

// Tasks days away from the view are passed over before their times are converted, except what
// is still drawn on the canvas: a running task drawn on to the present and what a drag carries.
TEST_F(BlockPlacementTest, TasksDaysAwayAreLeftOutUnlessRunningOrCarried) {
  using std::chrono::hours;
  const Instant before = kPlacementStart - hours(120);
  const Instant after = kPlacementStart + hours(120);
  tasks = {taskAt("past", before, before + minutes(30)),
           taskAt("future", after, after + minutes(30)),
           taskAt("running", before, before + minutes(30), "lane-0", "active"),
           taskAt("carried", after + seconds(200), after + minutes(30), "lane-1"),
           taskAt("dragged", after, after + minutes(30), "lane-2")};
  // The deadline falls about 80 hours after the view starts, well beyond now, so the running task
  // is drawn right up to now at x = 500.
  grace = [](const TaskBlock& t) -> std::optional<Instant> {
    if (t.state != "active") return std::nullopt;
    return instantFrom(t.end) + hours(200);
  };
  EXPECT_EQ(place().blocks.size(), 1u);
  EXPECT_EQ(rectOf(place(), "running").right(), 500);

  // The drag moves "dragged" from five days ahead to x = 100. "carried" starts 200 seconds after
  // it and shifts by the same amount, so it lands at x = 300.
  drag = BlockDragPreview{"dragged",
                          BlockDragMode::move,
                          after,
                          kPlacementStart + seconds(100),
                          kPlacementStart + seconds(100) + minutes(30),
                          QSet<QString>{"carried"},
                          std::nullopt,
                          std::nullopt};
  const BlockPlacement p = place();
  EXPECT_FALSE(p.rects.contains("past") || p.rects.contains("future"));
  EXPECT_EQ(rectOf(p, "dragged").left(), 100);
  EXPECT_EQ(rectOf(p, "carried").left(), 300);
}

TEST_F(BlockPlacementTest, PlacesInTheLaneBandOrTheFirstForUnknownLanes) {
  tasks = {taskAt("second", kPlacementStart, kPlacementStart + seconds(60), "lane-1"),
           taskAt("orphan", kPlacementStart, kPlacementStart + seconds(60), "deleted-lane")};
  const BlockPlacement p = place();
  EXPECT_EQ(rectOf(p, "second").top(), 61);
  EXPECT_EQ(rectOf(p, "orphan").top(), 3);
  // Without any band there is no first lane to fall back on, so nothing is placed.
  bands = TrackBands{};
  EXPECT_TRUE(place().blocks.empty());
}

TEST_F(BlockPlacementTest, ShortBlocksAreAtLeastTwoPixelsWide) {
  // At this scale a minute is no wider than the minimum, so the lower limit decides the width.
  viewport.pixelsPerSecond = kZoomPresets[3].pixelsPerSecond;
  tasks = {taskAt("minute", kPlacementStart, kPlacementStart + minutes(1))};
  EXPECT_DOUBLE_EQ(rectOf(place(), "minute").width(), 2);
}

TEST_F(BlockPlacementTest, DimsEverythingButTheSelection) {
  tasks = {taskAt("a", kPlacementStart, kPlacementStart + seconds(60)),
           taskAt("b", kPlacementStart, kPlacementStart + seconds(60))};
  BlockPlacement p = place();
  // With nothing selected no block is dimmed; dimming starts only once a selection exists.
  EXPECT_FALSE(p.blocks[0].dimmed || p.blocks[1].dimmed || p.blocks[0].selected);
  selected = {"a"};
  p = place();
  EXPECT_TRUE(p.blocks[0].selected);
  EXPECT_FALSE(p.blocks[0].dimmed);
  EXPECT_TRUE(p.blocks[1].dimmed);
}

TEST_F(BlockPlacementTest, ActiveOverrunGrowsWithNowUntilTheGraceDeadline) {
  const Instant end = kPlacementStart + seconds(100);
  tasks = {taskAt("late", kPlacementStart, end, "lane-0", "active")};
  // Gives a deadline to active tasks only, so changing the state further down is enough to stop
  // the overrun.
  grace = [](const TaskBlock& t) -> std::optional<Instant> {
    if (t.state != "active") return std::nullopt;
    return instantFrom(t.end) + minutes(30);
  };
  // Now is at 100 + 600 = 700, before the deadline at 100 + 1800 = 1900, so the block reaches 700.
  // realEndWidth keeps the planned 100.
  now = end + minutes(10);
  BlockPlacement p = place();
  EXPECT_DOUBLE_EQ(p.blocks[0].rect.width(), 700);
  EXPECT_EQ(p.blocks[0].realEndWidth, 100);
  // Now is at 2500, past the deadline, so the width stops at 1900.
  now = end + minutes(40);
  EXPECT_DOUBLE_EQ(place().blocks[0].rect.width(), 1900);
  tasks[0].state = "upcoming";
  p = place();
  EXPECT_DOUBLE_EQ(p.blocks[0].rect.width(), 100);
  EXPECT_FALSE(p.blocks[0].realEndWidth);
}

TEST_F(BlockPlacementTest, AGroupDragMovesTogetherInItsLanesAndALoneDragFollowsThePointer) {
  tasks = {
      taskAt("dragged", kPlacementStart, kPlacementStart + seconds(60), "lane-0"),
      taskAt("along", kPlacementStart + seconds(100), kPlacementStart + seconds(160), "lane-2"),
      taskAt("still", kPlacementStart + seconds(200), kPlacementStart + seconds(260), "lane-1")};
  // The shift is 50 seconds, taken from the original start and the proposed start. While a group
  // is carried, the target lane "lane-1" is ignored: "along" moves from 100 to 150 and stays in
  // its own lane.
  drag = BlockDragPreview{"dragged",
                          BlockDragMode::move,
                          kPlacementStart,
                          kPlacementStart + seconds(50),
                          kPlacementStart + seconds(110),
                          QSet<QString>{"along"},
                          std::nullopt,
                          QString("lane-1")};
  BlockPlacement p = place();
  EXPECT_EQ(rectOf(p, "dragged"), QRectF(50, 3, 60, 52));
  EXPECT_EQ(rectOf(p, "along"), QRectF(150, 119, 60, 52));
  EXPECT_EQ(rectOf(p, "still"), QRectF(200, 61, 60, 52));
  // Without a group, the dragged task takes the target lane, so its top becomes 61, and "along"
  // returns to its own time.
  drag->groupIds.reset();
  p = place();
  EXPECT_EQ(rectOf(p, "dragged").top(), 61);
  EXPECT_EQ(rectOf(p, "along").left(), 100);
}

TEST_F(BlockPlacementTest, WhatADragCarriesLiesOnTopAndShowsItsPreviewTimes) {
  tasks = {taskAt("dragged", kPlacementStart, kPlacementStart + seconds(60), "lane-0"),
           taskAt("along", kPlacementStart + seconds(30), kPlacementStart + seconds(90), "lane-0"),
           taskAt("later", kPlacementStart + seconds(40), kPlacementStart + seconds(100), "lane-0"),
           taskAt("last", kPlacementStart + seconds(50), kPlacementStart + seconds(120), "lane-0")};
  // Lists the task indexes in placement order; blocks later in the list lie on top.
  const auto order = [](const BlockPlacement& p) {
    std::vector<int> indexes;
    for (const PlacedBlock& block : p.blocks) indexes.push_back(block.taskIndex);
    return indexes;
  };
  EXPECT_EQ(order(place()), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(place().blocks[0].preview);

  // A move: the dragged task above all, the selection it carries above the tasks left in place.
  drag = BlockDragPreview{"dragged",
                          BlockDragMode::move,
                          kPlacementStart,
                          kPlacementStart + seconds(20),
                          kPlacementStart + seconds(80),
                          QSet<QString>{"along"},
                          std::nullopt,
                          std::nullopt};
  BlockPlacement p = place();
  // Tasks left in place keep their list order at the bottom, then comes the carried task 1, then
  // the dragged task 0.
  EXPECT_EQ(order(p), (std::vector<int>{2, 3, 1, 0}));
  EXPECT_EQ(p.blocks[3].preview, (PreviewRange{kPlacementStart + seconds(20), kPlacementStart + seconds(80)}));
  // The carried task shifts by the same 20 seconds: 30 to 90 becomes 50 to 110.
  EXPECT_EQ(p.blocks[2].preview, (PreviewRange{kPlacementStart + seconds(50), kPlacementStart + seconds(110)}));
  EXPECT_FALSE(p.blocks[0].preview || p.blocks[1].preview);

  // A resize: the proposed end reaches the face while the edge moves.
  drag = BlockDragPreview{"later",
                          BlockDragMode::resizeRight,
                          kPlacementStart + seconds(40),
                          std::nullopt,
                          kPlacementStart + seconds(300),
                          std::nullopt,
                          std::nullopt,
                          std::nullopt};
  p = place();
  EXPECT_EQ(order(p), (std::vector<int>{0, 1, 3, 2}));
  // The drag proposes no start, so the task's own start at 40 completes the range, and the width
  // is 300 - 40 = 260.
  EXPECT_EQ(p.blocks[3].preview, (PreviewRange{kPlacementStart + seconds(40), kPlacementStart + seconds(300)}));
  EXPECT_EQ(p.blocks[3].rect, QRectF(40, 3, 260, 52));
}

TEST_F(BlockPlacementTest, AnOverrunIsNoPreview) {
  const Instant end = kPlacementStart + seconds(100);
  tasks = {taskAt("late", kPlacementStart, end, "lane-0", "active")};
  grace = [](const TaskBlock& t) -> std::optional<Instant> {
    return instantFrom(t.end) + minutes(30);
  };
  now = end + minutes(10);
  // The block is longer than planned here, but preview times come only from a drag.
  EXPECT_FALSE(place().blocks[0].preview);
}

// The arguments are the planned end, the grace deadline and now. The result is now, held between
// the planned end and the deadline; without a deadline it is the planned end.
TEST(DrawnEndTest, OnlyActiveTasksPastTheirEndGrow) {
  const Instant end = kPlacementStart;
  EXPECT_EQ(drawnEnd(end, std::nullopt, end + minutes(5)), end);
  EXPECT_EQ(drawnEnd(end, end + minutes(30), end - minutes(5)), end);
  EXPECT_EQ(drawnEnd(end, end + minutes(30), end + minutes(5)), end + minutes(5));
  EXPECT_EQ(drawnEnd(end, end, end + minutes(5)), end);
}

TEST(ActiveGraceDeadlineTest, ActiveTasksByPriorityOthersNone) {
  const Instant end = kPlacementStart + std::chrono::hours(1);
  struct Case {
    const char* state;
    const char* priority;
    std::optional<Instant> deadline;
  };
  // All cases use a planned length of one hour. A deadline equal to the end means an active task
  // with no grace, while an empty one means the state has no deadline at all; drawnEnd gives the
  // planned end for both.
  const Case cases[] = {
      {"active", "high", end + minutes(30)},  // half the planned length
      {"active", "medium", end + minutes(12)},
      {"active", "none", end},  // no grace: drawn to its end
      {"upcoming", "high", std::nullopt},
      {"partial", "anyhow", std::nullopt},
  };
  for (const Case& c : cases) {
    TaskBlock task = taskAt("t", kPlacementStart, end, "lane-0", c.state);
    task.priority = QString::fromLatin1(c.priority);
    EXPECT_EQ(activeGraceDeadlineOf(task), c.deadline) << c.state << " " << c.priority;
  }
}

}  // namespace
}  // namespace nolvex
