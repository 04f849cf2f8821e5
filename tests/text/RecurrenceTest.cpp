/*
 * Checks the rules that decide when something comes round again. WeekdaySetRule holds a set of
 * weekdays and RelativeRule a place in the month such as the last Friday; both have a label for
 * reading and an encoded form for storage. The occurrence functions turn a rule and a start into
 * later dates at the same clock time. The last tests cover review intervals, where a grade yields
 * the next interval and ease. Tests that compute occurrences fix the time zone first, since the
 * dates are in local time.
 */
#include <gtest/gtest.h>

#include "support/ScopedTimeZone.h"
#include "models/schedule/RecurrenceDates.h"
#include "models/schedule/RelativeRule.h"
#include "models/schedule/WeekdaySetRule.h"
#include "utils/dates/AdaptiveReview.h"

namespace nolvex {
namespace {

using testing::ScopedTimeZone;

// Seconds are zero, so comparing with this also proves that the seconds of a start are dropped.
QDateTime recurrenceAt(int y, int mo, int d, int h, int mi) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

TEST(WeekdaySetRule, LabelsAndStoredForms) {
  // Days run from 1 for Monday to 7 for Sunday. The set sorts them, so {5, 3, 1} gives the same
  // text as {1, 3, 5}.
  const struct {
    std::set<int> days;
    const char* label;
    const char* encoded;
  } cases[] = {
      {{1, 3, 5}, "Mon, Wed, Fri", "weekdays:mon,wed,fri"},
      {{5, 3, 1}, "Mon, Wed, Fri", "weekdays:mon,wed,fri"},
      {{1, 2, 3, 4, 5}, "Every weekday", "weekdays:mon,tue,wed,thu,fri"},
      {{6, 7}, "Weekends", "weekdays:sat,sun"},
      {{1, 2, 3, 4, 5, 6, 7}, "Every day", "weekdays:mon,tue,wed,thu,fri,sat,sun"},
      {{1, 2, 3, 4, 5, 6}, "Mon, Tue, Wed, Thu, Fri, Sat", "weekdays:mon,tue,wed,thu,fri,sat"},
      {{}, "", "weekdays:"},
  };
  for (const auto& c : cases) {
    const WeekdaySetRule rule{c.days};
    EXPECT_EQ(rule.label(), QString::fromUtf8(c.label));
    EXPECT_EQ(rule.encode(), QString::fromUtf8(c.encoded));
  }
}

TEST(WeekdaySetRule, ParsesOnlyWellFormedStoredForms) {
  // Case and spaces around the day names are forgiven, and a repeated day counts once, but a space
  // before the keyword makes the whole text invalid.
  EXPECT_EQ(WeekdaySetRule::parse("WEEKDAYS: Mon , wed"), (WeekdaySetRule{{1, 3}}));
  EXPECT_EQ(WeekdaySetRule::parse("weekdays:fri,fri,mon"), (WeekdaySetRule{{1, 5}}));
  for (const char* text : {"weekdays:mon,,wed", "weekdays:", "weekdays:monday", " weekdays:mon",
                           "weekday:mon", "weekdays:mon:wed", ""}) {
    EXPECT_EQ(WeekdaySetRule::parse(QString::fromUtf8(text)), std::nullopt) << text;
  }
  EXPECT_EQ(WeekdaySetRule::parse(QString()), std::nullopt);
}

TEST(WeekdaySetRule, EveryNonEmptySetSurvivesItsStoredForm) {
  // Bit day - 1 stands for a day, so mask 5 selects Monday and Wednesday. Counting starts at 1
  // because the empty set encodes to "weekdays:", which parse refuses.
  for (int mask = 1; mask < 128; ++mask) {
    WeekdaySetRule rule;
    for (int day = 1; day <= 7; ++day) {
      if (mask & (1 << (day - 1))) rule.selected.insert(day);
    }
    EXPECT_EQ(WeekdaySetRule::parse(rule.encode()), rule) << rule.encode().toStdString();
  }
}

TEST(WeekdayOccurrences, SkipTheStartDayAndKeepTheClockTime) {
  ScopedTimeZone zone("UTC");
  // The start is itself a Monday, so the first result is a week later, and its 45 seconds must not
  // appear in any result.
  const QDateTime monday = QDateTime(QDate(2025, 6, 9), QTime(9, 30, 45));
  EXPECT_EQ(nextWeekdayOccurrences(WeekdaySetRule{{1}}, monday, 3),
            (QList<QDateTime>{recurrenceAt(2025, 6, 16, 9, 30), recurrenceAt(2025, 6, 23, 9, 30),
                              recurrenceAt(2025, 6, 30, 9, 30)}));
  EXPECT_EQ(nextWeekdayOccurrences(WeekdaySetRule{{2, 4}}, monday, 3),
            (QList<QDateTime>{recurrenceAt(2025, 6, 10, 9, 30), recurrenceAt(2025, 6, 12, 9, 30),
                              recurrenceAt(2025, 6, 17, 9, 30)}));
  // An empty set can never match a day, so the search has to end with no dates instead of running
  // on.
  EXPECT_TRUE(nextWeekdayOccurrences(WeekdaySetRule{}, monday, 3).isEmpty());
  EXPECT_TRUE(nextWeekdayOccurrences(WeekdaySetRule{{1}}, monday, 0).isEmpty());
}

TEST(WeekdayOccurrences, StayOnTheirDayAcrossDaylightSaving) {
  // Adding seven times 24 hours to 23:30 would land at 00:30 on Sunday 6 April, as the night of
  // the change is an hour short. The expected dates need steps in calendar days.
  ScopedTimeZone zone("Europe/Berlin");
  // Clocks go forward in the night after Saturday 2025-03-29.
  EXPECT_EQ(nextWeekdayOccurrences(WeekdaySetRule{{6}}, recurrenceAt(2025, 3, 29, 23, 30), 3),
            (QList<QDateTime>{recurrenceAt(2025, 4, 5, 23, 30), recurrenceAt(2025, 4, 12, 23, 30),
                              recurrenceAt(2025, 4, 19, 23, 30)}));
}

TEST(RelativeRule, LabelsAndStoredForms) {
  const struct {
    RelativeRule rule;
    const char* label;
    const char* encoded;
  } cases[] = {
      {{1, 1}, "1st Monday", "monthly:1:monday"},
      {{2, 2}, "2nd Tuesday", "monthly:2:tuesday"},
      {{3, 3}, "3rd Wednesday", "monthly:3:wednesday"},
      {{4, 7}, "4th Sunday", "monthly:4:sunday"},
      {{std::nullopt, 5}, "Last Friday", "monthly:last:friday"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rule.label(), QString::fromUtf8(c.label));
    EXPECT_EQ(c.rule.encode(), QString::fromUtf8(c.encoded));
  }
}

TEST(RelativeRule, ResolvesTheDayInAnyMonth) {
  // Only the year and month of the given date matter: 31 July still finds 7 July. With 1 July a
  // Tuesday, the fourth one is 1 + 21 = 22; with 30 June a Monday, the last Friday is three days
  // back, the 27th.
  const struct {
    RelativeRule rule;
    QDate month;
    QDate expected;
  } cases[] = {
      {{4, 2}, QDate(2025, 7, 15), QDate(2025, 7, 22)},  // 1 July is a Tuesday
      {{4, 1}, QDate(2025, 7, 1), QDate(2025, 7, 28)},   // first Monday on the 7th
      {{1, 1}, QDate(2025, 7, 31), QDate(2025, 7, 7)},
      {{std::nullopt, 5}, QDate(2025, 6, 1), QDate(2025, 6, 27)},  // 30 June is a Monday
      {{std::nullopt, 4}, QDate(2025, 7, 1), QDate(2025, 7, 31)},  // the last day itself
      {{std::nullopt, 6}, QDate(2024, 2, 10), QDate(2024, 2, 24)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveInMonth(c.rule, c.month), c.expected) << c.rule.encode().toStdString();
  }
}

TEST(RelativeRule, NextOccurrencesComeStrictlyAfterTheStart) {
  ScopedTimeZone zone("UTC");
  const RelativeRule secondTuesday{2, 2};
  // 2025-06-10 is the second Tuesday of June: its own day, even with seconds, is skipped.
  const QList<QDateTime> fromOwnDay =
      nextOccurrences(secondTuesday, QDateTime(QDate(2025, 6, 10), QTime(10, 15, 30)));
  // Twelve dates come back when no count is passed. The check must stop the test on failure, since
  // front and back are undefined on an empty list.
  ASSERT_EQ(fromOwnDay.size(), 12);
  EXPECT_EQ(fromOwnDay.front(), recurrenceAt(2025, 7, 8, 10, 15));
  EXPECT_EQ(fromOwnDay.back(), recurrenceAt(2026, 6, 9, 10, 15));
  // A start before the rule's day still gets that day in the same month.
  EXPECT_EQ(nextOccurrences(secondTuesday, recurrenceAt(2025, 6, 3, 8, 0)).front(),
            recurrenceAt(2025, 6, 10, 8, 0));
}

TEST(AdaptiveReview, GradesMoveIntervalAndEase) {
  // Grading "again" returns the interval to 1 day, and no interval falls below 1, even from 0.
  // Lowering the ease stops at 1.3, so 1.4 - 0.2 gives 1.3, but "good" leaves an ease of 1.2 as it
  // was and "easy" raises it to 1.35.
  const struct {
    AdaptiveGrade grade;
    int interval;
    double ease;
    int nextInterval;
    double nextEase;
  } cases[] = {
      {AdaptiveGrade::again, 1, 2.5, 1, 2.3},   {AdaptiveGrade::hard, 1, 2.5, 1, 2.35},
      {AdaptiveGrade::good, 1, 2.5, 3, 2.5},    {AdaptiveGrade::easy, 1, 2.5, 3, 2.65},
      {AdaptiveGrade::again, 10, 1.4, 1, 1.3},  {AdaptiveGrade::hard, 10, 1.4, 12, 1.3},
      {AdaptiveGrade::good, 0, 2.5, 1, 2.5},    {AdaptiveGrade::good, 10, 1.2, 12, 1.2},
      {AdaptiveGrade::easy, 10, 1.2, 16, 1.35},
  };
  for (const auto& c : cases) {
    const AdaptiveReview next = nextAdaptiveReview(c.grade, c.interval, c.ease);
    EXPECT_EQ(next.intervalDays, c.nextInterval) << static_cast<int>(c.grade) << " " << c.interval;
    EXPECT_DOUBLE_EQ(next.ease, c.nextEase) << static_cast<int>(c.grade) << " " << c.interval;
  }
  EXPECT_EQ(initialAdaptiveReview, (AdaptiveReview{1, 2.5}));
}

TEST(AdaptiveReview, HugeIntervalsStayInRange) {
  // Two billion times 2.5 is beyond the int maximum of 2147483647, so the result must stop there;
  // converting such a value directly would be undefined.
  const AdaptiveReview next = nextAdaptiveReview(AdaptiveGrade::easy, 2'000'000'000, 2.5);
  EXPECT_EQ(next.intervalDays, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace nolvex
