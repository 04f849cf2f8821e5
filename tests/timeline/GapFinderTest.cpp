/*
 * Checks the search for free slots between busy spans. snapUp15 rounds a time up to a quarter of
 * an hour, and findGaps offers quarter-hour starts where the wanted length fits. The fixture sets
 * the Berlin zone before a test body runs, which at() needs because it reads wall times in the
 * current zone.
 */
#include <gtest/gtest.h>

#include "TimelineTestSupport.h"
#include "models/timeline/GapFinder.h"

namespace nolvex {
namespace {

using std::chrono::minutes;
using testing::localAt;
using testing::ScopedTimeZone;

Instant at(int hour, int minute, int second = 0) {
  return localAt(2025, 6, 10, hour, minute, second);
}

class GapFinderTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone{"Europe/Berlin"};
};

TEST_F(GapFinderTest, SnapsUpToTheNextQuarterHour) {
  EXPECT_EQ(snapUp15(at(10, 0, 30)), at(10, 15));
  EXPECT_EQ(snapUp15(at(10, 7)), at(10, 15));
  EXPECT_EQ(snapUp15(at(10, 15)), at(10, 15));
  EXPECT_EQ(snapUp15(at(10, 15) + Micros(1)), at(10, 30));
  EXPECT_EQ(snapUp15(at(23, 50)), localAt(2025, 6, 11));
}

TEST_F(GapFinderTest, OffersTheFirstFittingQuarterOfEachFreeStretch) {
  // The stretch from 8:10 to 9:00 is first tried at 8:15; the stretch after 10:00 already begins
  // on a quarter.
  const auto gaps = findGaps(minutes(30), at(8, 10), at(12, 0), {{at(9, 0), at(10, 0)}});
  EXPECT_EQ(gaps, (std::vector<GapCandidate>{{at(8, 15), at(8, 45)}, {at(10, 0), at(10, 30)}}));
}

TEST_F(GapFinderTest, StepsByWholeHoursIntoTheOfferedHours) {
  // 5:20 snaps to 5:30, which is too early, and whole-hour steps lead through 6:30 to 7:30,
  // keeping the minutes.
  EXPECT_EQ(findGaps(minutes(45), at(5, 20), at(9, 0), {}),
            (std::vector<GapCandidate>{{at(7, 30), at(8, 15)}}));
  // Only the start must lie in the offered hours: 22:45 is accepted although the slot ends at
  // 23:15.
  EXPECT_EQ(findGaps(minutes(30), at(22, 40), at(23, 59), {}),
            (std::vector<GapCandidate>{{at(22, 45), at(23, 15)}}));
  EXPECT_TRUE(findGaps(minutes(30), at(23, 5), at(23, 59), {}).empty());
}

TEST_F(GapFinderTest, MergesTouchingBusySpansAndClipsThemToTheWindow) {
  // The spans come unsorted. Once merged and clipped they leave 9:00 to 10:00 and 12:00 to 12:30,
  // and the latter fits 30 minutes exactly.
  const auto gaps = findGaps(minutes(30), at(8, 0), at(13, 0),
                             {{at(10, 0), at(11, 0)},
                              {at(7, 0), at(9, 0)},
                              {at(11, 0), at(12, 0)},
                              {at(12, 30), at(14, 0)}});
  EXPECT_EQ(gaps, (std::vector<GapCandidate>{{at(9, 0), at(9, 30)}, {at(12, 0), at(12, 30)}}));
}

TEST_F(GapFinderTest, StopsAtSixCandidates) {
  std::vector<TimeSpan> busy;
  for (int hour = 8; hour < 21; hour += 2) busy.push_back({at(hour, 0), at(hour + 1, 0)});
  const auto gaps = findGaps(minutes(30), at(7, 0), at(23, 0), busy);  // eight free stretches
  ASSERT_EQ(gaps.size(), 6u);
  EXPECT_EQ(gaps.front().start, at(7, 0));
  EXPECT_EQ(gaps.back().start, at(17, 0));
}

TEST_F(GapFinderTest, RefusesEmptyLengthsAndWindows) {
  EXPECT_TRUE(findGaps(minutes(0), at(8, 0), at(12, 0), {}).empty());
  EXPECT_TRUE(findGaps(minutes(-30), at(8, 0), at(12, 0), {}).empty());
  EXPECT_TRUE(findGaps(minutes(30), at(12, 0), at(12, 0), {}).empty());
}

}  // namespace
}  // namespace nolvex
