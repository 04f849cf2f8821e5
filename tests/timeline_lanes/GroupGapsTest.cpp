// Gaps between tasks of one group, their seams, and the gap finder's chips.

#include <gtest/gtest.h>

#include "models/timeline/GroupGaps.h"
#include "widgets/timeline/gaps/GapChipLayout.h"

namespace nolvex {
namespace {

QDateTime at(int hour, int minute = 0) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute));
}

Instant instantAt(int hour, int minute = 0) {
  return instantFrom(at(hour, minute));
}

// Whole hours on the fixed test day, in group "g" unless told otherwise. The colour is the one the
// seam test expects to find again.
TaskBlock task(const QString& id, const QString& lane, int fromHour, int toHour,
               std::optional<QString> group = QStringLiteral("g")) {
  TaskBlock t;
  t.id = id;
  t.trackId = lane;
  t.start = at(fromHour);
  t.end = at(toHour);
  t.groupId = group;
  t.colorValue = 0xFF2DD4C7;
  return t;
}

TEST(GroupGapsTest, OneGapBetweenNeighboursOnALane) {
  const std::vector<TaskBlock> tasks = {task("a", "l1", 9, 10), task("b", "l1", 11, 12),
                                        task("c", "l1", 12, 13)};
  const std::vector<GroupGap> gaps = findGroupGaps(tasks);
  ASSERT_EQ(gaps.size(), 1u);
  // Only 10:00 to 11:00 is a gap; b and c touch at 12:00, and a break of zero length is not
  // reported.
  EXPECT_EQ(gaps[0], (GroupGap{instantAt(10), instantAt(11), "g", "l1"}));
}

TEST(GroupGapsTest, EachLaneOnItsOwnAndTasksWithoutGroupIgnored) {
  // The later task comes first on purpose: the function has to order the tasks itself.
  const std::vector<TaskBlock> tasks = {task("c", "l1", 12, 13), task("a", "l1", 9, 10),
                                        task("b", "l2", 11, 12),
                                        task("x", "l1", 10, 11, std::nullopt)};
  const std::vector<GroupGap> gaps = findGroupGaps(tasks);
  ASSERT_EQ(gaps.size(), 1u);
  // The gap stays whole from 10:00 to 12:00. Task b lies on another lane, and x sits in the middle
  // of the gap on the same lane but has no group.
  EXPECT_EQ(gaps[0], (GroupGap{instantAt(10), instantAt(12), "g", "l1"}));
}

TEST(GroupGapsTest, OnlyConsecutivePairsCount) {
  // The long first task covers the gap between the two later ones; it is reported anyway.
  const std::vector<TaskBlock> tasks = {task("long", "l1", 8, 14), task("b", "l1", 9, 10),
                                        task("c", "l1", 11, 12)};
  // Taken by start time, long and b overlap and leave no gap, while b ends at 10:00 and c starts
  // at 11:00. Only neighbours in that order are compared, so the end of long at 14:00 plays no
  // part in the second pair.
  const std::vector<GroupGap> gaps = findGroupGaps(tasks);
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_EQ(gaps[0].from, instantAt(10));
  EXPECT_EQ(gaps[0].to, instantAt(11));
}

TEST(GroupGapsTest, ContainingGapNeedsTheLaneAndTheWholeRange) {
  const std::vector<GroupGap> gaps = {{instantAt(10), instantAt(12), "g", "l1"}};
  // Both ends belong to the gap, so a range equal to it is contained. A start half an hour early
  // or an end one minute late is enough to fall outside.
  EXPECT_TRUE(groupGapContaining(gaps, instantAt(10), instantAt(12), "l1"));
  EXPECT_TRUE(groupGapContaining(gaps, instantAt(10, 30), instantAt(11), "l1"));
  EXPECT_FALSE(groupGapContaining(gaps, instantAt(10, 30), instantAt(11), "l2"));
  EXPECT_FALSE(groupGapContaining(gaps, instantAt(9, 30), instantAt(11), "l1"));
  EXPECT_FALSE(groupGapContaining(gaps, instantAt(11), instantAt(12, 1), "l1"));
}

TEST(GroupGapsTest, SeamFollowsThePlacedTaskBeforeTheGap) {
  // 100 px per hour from 08:00, so 10:00 lies at x = 200 and 11:00 at 300.
  const TimelineViewport viewport{instantAt(8), 100.0 / 3600, 1000, false};
  const std::vector<TaskBlock> window = {task("a", "l1", 9, 10), task("b", "l1", 11, 12)};
  const std::vector<GroupGap> gaps = {{instantAt(10), instantAt(11), "g", "l1"},
                                      {instantAt(12), instantAt(13), "g", "l2"}};
  QHash<QString, QRectF> rects;
  // Only a has a rectangle. The l2 gap starts at 12:00, when b ends, but b is on l1 and unplaced,
  // so that gap gets no seam.
  rects.insert("a", QRectF(100, 61, 100, 52));
  const std::vector<GroupGapSeam> seams = layoutGroupGapSeams(gaps, window, rects, viewport);
  ASSERT_EQ(seams.size(), 1u);
  // The horizontal extent comes from the gap's times; top, height and colour come from task a.
  EXPECT_EQ(seams[0].rect, QRectF(200, 61, 100, 52));
  EXPECT_EQ(seams[0].color, 0xFF2DD4C7u);

  // Not placed in the last frame: no seam; under a pixel wide: no seam.
  EXPECT_TRUE(layoutGroupGapSeams(gaps, window, {}, viewport).empty());
  // One pixel is two hours here, so the one-hour gap is half a pixel wide.
  const TimelineViewport far{instantAt(8), 1.0 / 7200, 1000, false};
  EXPECT_TRUE(layoutGroupGapSeams(gaps, window, rects, far).empty());
}

TEST(GapChipLayoutTest, ChipsAreAtLeast92WideAnd32HighWithTheirTime) {
  const TimelineViewport viewport{instantAt(8), 100.0 / 3600, 1000, false};
  const std::vector<GapCandidate> candidates = {{instantAt(10), instantAt(10, 30)},
                                                {instantAt(13), instantAt(16)}};
  const std::vector<GapChipPlace> chips = layoutGapChips(candidates, viewport);
  ASSERT_EQ(chips.size(), 2u);
  // Half an hour is 50 px at this zoom and is widened to 92, with the left edge still at the start
  // time. The three-hour gap below keeps its true 300 px.
  EXPECT_EQ(chips[0].rect, QRectF(200, 6, 92, 32));
  EXPECT_EQ(chips[0].label, QString("10:00"));
  EXPECT_EQ(chips[0].toolTip, QString("Schedule here — 10:00"));
  EXPECT_EQ(chips[1].rect, QRectF(500, 6, 300, 32));
}

}  // namespace
}  // namespace nolvex
