/*
 * Checks the show-up feature from stored days to the words on screen. Days are recorded and
 * decoded as a list of dates, computeShowUp turns that list and today's date into points, stars
 * and days this week, and ShowUpStars words the result as a caption and a tooltip.
 */
#include <gtest/gtest.h>

#include "models/schedule/ShowUpDays.h"
#include "models/schedule/ShowUpProgress.h"
#include "models/schedule/ShowUpStars.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

// Derives stars and the remainder from the points, so the three always agree: with 5 points per
// star, 7 points give 1 star and 2 toward the next.
ShowUpProgress progressOf(int points, int daysThisWeek, bool reachable = true) {
  ShowUpProgress progress;
  progress.points = points;
  progress.stars = points / ShowUpProgress::kPointsPerStar;
  progress.partial = points % ShowUpProgress::kPointsPerStar;
  progress.daysThisWeek = daysThisWeek;
  progress.reachable = reachable;
  return progress;
}

TEST(ShowUpStarsTexts, CaptionsTakeTheFirstRuleThatApplies) {
  EXPECT_EQ(ShowUpStars::captionFor(ShowUpProgress{}), "show up 5 days");
  // Five days reach the week's goal, even with no points yet.
  EXPECT_EQ(ShowUpStars::captionFor(progressOf(0, 5)), "this week is banked");
  // One day would otherwise ask for 4 more, but a week that can no longer be reached is worded
  // first.
  EXPECT_EQ(ShowUpStars::captionFor(progressOf(3, 1, false)), "this week is slipping");
  EXPECT_EQ(ShowUpStars::captionFor(progressOf(3, 4)), "1 more day this week");
  // Two days by a Tuesday.
  const ShowUpProgress tuesday =
      computeShowUp({QDate(2026, 3, 2), QDate(2026, 3, 3)}, QDate(2026, 3, 3));
  EXPECT_EQ(ShowUpStars::captionFor(tuesday), "3 more days this week");
}

TEST(ShowUpStarsTexts, TooltipHasThreeLines) {
  EXPECT_EQ(ShowUpStars::tooltipFor(progressOf(7, 3)),
            "1 star · 2/5 weeks toward the next\n"
            "3/5 days this week — two days off is fine.\n"
            "A week under 5 days gives a week back.");
  // Only a count of one takes the singular "star".
  EXPECT_TRUE(ShowUpStars::tooltipFor(ShowUpProgress{}).startsWith("0 stars · 0/5 weeks"));
  // Ten points are two whole stars, so the count toward the next starts again at 0.
  EXPECT_TRUE(ShowUpStars::tooltipFor(progressOf(10, 0)).startsWith("2 stars · 0/5"));
}

TEST(ShowUpDaysStored, RecordingKeepsTheNewestDaysAndSkipsOverflow) {
  EXPECT_EQ(ShowUpDays::decode(QStringLiteral(R"([5,"","tomorrow","2025-03-07"])")),
            QList<QDate>{QDate(2025, 3, 7)});
  EXPECT_EQ(ShowUpDays::decode(QStringLiteral(R"([1e400,"2025-03-07"])")),
            QList<QDate>{QDate(2025, 3, 7)});
  const QList<QDate> twice = {QDate(2025, 3, 6), QDate(2025, 3, 7)};
  // A day already in the list is not added twice.
  EXPECT_EQ(ShowUpDays::record(twice, QDate(2025, 3, 7)), twice);
  QList<QDate> full;
  for (int i = 0; i < ShowUpDays::kMaxDays; ++i) full.append(QDate(2024, 1, 1).addDays(i));
  // The list is full from 1 January 2024 on, so one more day pushes out the oldest.
  const QList<QDate> recorded = ShowUpDays::record(full, full.back().addDays(1));
  EXPECT_EQ(recorded.size(), ShowUpDays::kMaxDays);
  EXPECT_EQ(recorded.front(), QDate(2024, 1, 2));
}

// Weeks are calendar weeks: a daylight-saving change inside the run must not make any week
// count as missed.
TEST(ShowUpProgressDaylightSaving, EveryWeekAcrossAChangeStillCounts) {
  testing::ScopedTimeZone berlin("Europe/Berlin");
  struct Case {
    QDate first;
    QDate last;
    int points;
  };
  // Each run is six whole weeks, Monday to Sunday, with Berlin's clock change inside it. The five
  // finished weeks give the 5 points, and the sixth, still running, shows as 7 days this week.
  for (const Case& c : {Case{QDate(2026, 3, 2), QDate(2026, 4, 12), 5},
                        Case{QDate(2026, 10, 5), QDate(2026, 11, 15), 5}}) {
    QList<QDate> days;
    // Recorded as the repository does, from the local date of each opening.
    for (QDate day = c.first; day <= c.last; day = day.addDays(1)) {
      // Each day goes through the stored text, so a date shifted by encoding or decoding would
      // show up in the points.
      days = ShowUpDays::decode(
          ShowUpDays::encode(ShowUpDays::record(days, QDateTime(day, QTime(9, 0)).date())));
    }
    const QDateTime now(c.last, QTime(12, 0));
    const ShowUpProgress progress = computeShowUp(days, now.date());
    EXPECT_EQ(progress.points, c.points) << c.first.toString().toStdString();
    EXPECT_EQ(progress.stars, 1);
    EXPECT_EQ(progress.partial, 0);
    EXPECT_EQ(progress.daysThisWeek, 7);
  }
}

}  // namespace
}  // namespace nolvex
