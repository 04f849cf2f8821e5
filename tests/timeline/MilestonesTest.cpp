/*
 * Checks which messages a block of a given length gets and when. The candidates are the start, the
 * quarters and a mark 15 minutes before the end, thinned out where they lie too close together.
 * milestonesOf turns the result into offsets from a fixed start, so the expected lists need no
 * dates or time zone.
 */
#include <gtest/gtest.h>

#include "models/timeline/PlayheadMilestones.h"

namespace nolvex {
namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

const Instant kMilestoneStart = instantFromSeconds(1741168800);

// The milestones as (seconds after the start, text).
std::vector<std::pair<double, QString>> milestonesOf(Micros length) {
  std::vector<std::pair<double, QString>> out;
  for (const auto& m : milestonesFor(kMilestoneStart, kMilestoneStart + length)) {
    out.emplace_back(secondsOf(m.at - kMilestoneStart), m.text);
  }
  return out;
}

using Expected = std::vector<std::pair<double, QString>>;
const QString kStarted = QStringLiteral("Started");
const QString kHalfway = QStringLiteral("Halfway there");
const QString kFinal = QStringLiteral("15 minutes left — let's go");

TEST(MilestonesTest, ByPlannedLength) {
  EXPECT_EQ(
      milestonesOf(seconds(7200)),
      (Expected{
          {0, kStarted}, {1800, "30m in"}, {3600, kHalfway}, {5400, "30m left"}, {6300, kFinal}}));
  // The three-quarter point and the 15-minute mark both fall on 2700 s, and the 15-minute text
  // wins.
  EXPECT_EQ(milestonesOf(seconds(3600)),
            (Expected{{0, kStarted}, {900, "15m in"}, {1800, kHalfway}, {2700, kFinal}}));
  // A quarter is 7.5 minutes and shows as 7m. No message follows the 15-minute mark here: the
  // three-quarter point at 1350 s is left out.
  EXPECT_EQ(milestonesOf(seconds(1800)), (Expected{{0, kStarted}, {450, "7m in"}, {900, kFinal}}));
  // The 15-minute mark, at 1200 - 900 = 300 s, comes before the halfway point and takes the place
  // of the quarter.
  EXPECT_EQ(milestonesOf(seconds(1200)), (Expected{{0, kStarted}, {300, kFinal}, {600, kHalfway}}));
  EXPECT_EQ(milestonesOf(seconds(900)),
            (Expected{{0, kStarted}, {225, "3m in"}, {450, kHalfway}, {675, "3m left"}}));
  // Quarters are 150 s apart, so each replaces the one before and only the last stays.
  EXPECT_EQ(milestonesOf(seconds(600)), (Expected{{450, "2m left"}}));
  EXPECT_EQ(milestonesOf(seconds(5 * 3600)).at(1), (std::pair<double, QString>{4500, "1h 15m in"}));
}

TEST(MilestonesTest, TheFifteenMinuteMarkNeedsMoreThan900Seconds) {
  const auto justOver = milestonesOf(seconds(900) + microseconds(1));
  ASSERT_FALSE(justOver.empty());
  // The mark lies 1 microsecond after the start, so as the later of two close messages it replaces
  // "Started".
  EXPECT_EQ(justOver.front(), (std::pair<double, QString>{1e-6, kFinal}));
}

TEST(MilestonesTest, MilestonesUnder180SecondsApartKeepOnlyTheLater) {
  // 12 minutes: quarters of 180 s all stay; 11m 56s: each one replaces the one before.
  EXPECT_EQ(milestonesOf(seconds(720)),
            (Expected{{0, kStarted}, {180, "3m in"}, {360, kHalfway}, {540, "3m left"}}));
  // A quarter is 179 s, just under the limit; the 179 s left at the end show as 2m.
  EXPECT_EQ(milestonesOf(seconds(716)), (Expected{{537, "2m left"}}));
}

TEST(MilestonesTest, NoMilestonesWithoutAPositiveLength) {
  EXPECT_TRUE(milestonesFor(kMilestoneStart, kMilestoneStart).empty());
  EXPECT_TRUE(milestonesFor(kMilestoneStart, kMilestoneStart - seconds(60)).empty());
}

}  // namespace
}  // namespace nolvex
