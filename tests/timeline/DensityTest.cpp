/*
 * Checks how tasks become per-day counts and how day counts become marks on the density strip; the
 * layout test feeds in hand-written days, so it does not depend on the counting.
 */
#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "TimelineTestSupport.h"
#include "models/timeline/DensityStrip.h"

namespace nolvex {
namespace {

using std::chrono::hours;
using testing::localAt;
using testing::ScopedTimeZone;
using testing::taskAt;

TEST(DensityTest, CountsTasksByTheLocalDayOfTheirStart) {
  ScopedTimeZone zone("Europe/Berlin");
  std::vector<TaskBlock> tasks = {
      taskAt("late", localAt(2025, 6, 11, 23), localAt(2025, 6, 12, 1)),
      taskAt("done", localAt(2025, 6, 11, 9), localAt(2025, 6, 11, 10), "lane-0", "completed"),
      taskAt("missed", localAt(2025, 6, 11, 11), localAt(2025, 6, 11, 12), "lane-0", "missed"),
      taskAt("earlier", localAt(2025, 6, 10, 9), localAt(2025, 6, 10, 10)),
      taskAt("deleted", localAt(2025, 6, 9, 9), localAt(2025, 6, 9, 10)),
      taskAt("tray", localAt(2025, 6, 9, 11), localAt(2025, 6, 9, 12)),
  };
  // Both changed tasks start on June 9, and neither may count, so that day is missing from the
  // result instead of appearing with a zero.
  tasks[4].deleted = true;
  tasks[5].unscheduled = true;
  const auto days = buildDayDensities(tasks);
  // The late task ends on the 12th but counts on the 11th; the missed one adds to the total of 3,
  // not to the completed 1.
  EXPECT_EQ(days,
            (std::vector<DayDensity>{{localAt(2025, 6, 10), 1, 0}, {localAt(2025, 6, 11), 3, 1}}));
  EXPECT_DOUBLE_EQ(days[1].intensity(), 0.5);
  EXPECT_DOUBLE_EQ((DayDensity{localAt(2025, 6, 11), 9, 0}.intensity()), 1);
}

TEST(DensityTest, MarksScaleWithTheDayAndItsCompletedShare) {
  const Instant day = instantFromSeconds(1741132800);  // a midnight in UTC
  const TimelineViewport v{day - hours(24), 0.5 / 86400, 800, false};
  // A day is only 0.5 px wide at this zoom, so its mark is widened to 1 px.
  auto marks = layoutDensityStrip(v, {{day, 3, 1}}, 800, 300);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_DOUBLE_EQ(marks[0].width, 1);
  EXPECT_DOUBLE_EQ(marks[0].x, 0.5);
  EXPECT_DOUBLE_EQ(marks[0].glowTop, 280);
  EXPECT_DOUBLE_EQ(marks[0].glowAlpha, 0.16);
  EXPECT_DOUBLE_EQ(marks[0].barAlpha, 0.505);
  EXPECT_DOUBLE_EQ(marks[0].successShare, 1.0 / 3);

  const TimelineViewport wide{day, 60.0 / 86400, 800, false};
  // The second day starts at 30 * 60 = 1800 px, outside the 800 px view, and gets no mark. At
  // height 12 the glow starts at 0, not at 12 - 20 = -8.
  marks = layoutDensityStrip(wide, {{day, 1, 0}, {day + hours(24 * 30), 1, 0}}, 800, 12);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_DOUBLE_EQ(marks[0].width, 40);
  EXPECT_DOUBLE_EQ(marks[0].glowTop, 0);
  EXPECT_DOUBLE_EQ(marks[0].successShare, 0);
}

}  // namespace
}  // namespace nolvex
