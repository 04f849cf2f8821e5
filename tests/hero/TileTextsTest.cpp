/*
 * Pins down the short texts of the dashboard tiles with pairs of input and expected wording:
 * durations, ages, clock offsets and a running clock. The last test follows the second clock's
 * offset from tap to tap, feeding each result back in as the next input.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "widgets/hero/TileTexts.h"

namespace nolvex {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(TileTextsTest, HoursPickMinutesOneDecimalOrWholeHours) {
  struct Case {
    std::optional<microseconds> duration;
    const char* text;
  };
  // No duration and exactly zero read "0h", while 30 seconds already falls under minutes and reads
  // "0m". The decimal depends on the unrounded value: 9:59 is below ten hours, so 9.98 becomes
  // "10.0h", while 10:31 is above and rounds to "11h".
  const Case cases[] = {
      {std::nullopt, "0h"},
      {microseconds(0), "0h"},
      {seconds(30), "0m"},
      {minutes(45), "45m"},
      {minutes(59), "59m"},
      {minutes(60), "1.0h"},
      {minutes(90), "1.5h"},
      {hours(9) + minutes(59), "10.0h"},
      {hours(10), "10h"},
      {hours(10) + minutes(31), "11h"},
      {hours(12), "12h"},
  };
  for (const Case& c : cases) {
    // The failure message prints -1 for a missing duration.
    EXPECT_EQ(_hours(c.duration), QString::fromUtf8(c.text))
        << (c.duration ? c.duration->count() : -1);
  }
}

TEST(TileTextsTest, AgoLabelCountsYearsOnTheSameDayElseWeeks) {
  const QDateTime now(QDate(2026, 3, 5), QTime(14, 0));
  struct Case {
    QDateTime moment;
    const char* text;
  };
  // Ten days are 1.4 weeks and give one; three days still give one, the least shown. Years need
  // the same day and month but ignore the hour: 20:00 a year earlier is not quite a full year
  // before 14:00, yet reads "a year ago".
  const Case cases[] = {
      {now.addDays(-14), "2 weeks ago"},
      {now.addDays(-10), "a week ago"},
      {now.addDays(-3), "a week ago"},
      {now.addDays(-21), "3 weeks ago"},
      {QDateTime(QDate(2023, 3, 5), QTime(8, 0)), "3 years ago"},
      {QDateTime(QDate(2025, 3, 5), QTime(20, 0)), "a year ago"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(_agoLabel(c.moment, now), QString::fromUtf8(c.text)) << c.moment.toString().toStdString();
  }
}

TEST(TileTextsTest, OffsetLabelShowsSignHoursAndMinutes) {
  // 330 minutes are 5 hours and 30 minutes; a zero minute part is left out, as in "-5h".
  EXPECT_EQ(_offsetLabel(330), "+5:30 from here");
  EXPECT_EQ(_offsetLabel(-300), "-5h from here");
  EXPECT_EQ(_offsetLabel(-60), "-1h from here");
  EXPECT_EQ(_offsetLabel(-480), "-8h from here");
  EXPECT_EQ(_offsetLabel(0), "+0h from here");
  // The sign covers the whole offset: 90 minutes split into 1:30, with one minus in front.
  EXPECT_EQ(_offsetLabel(-90), "-1:30 from here");
}

TEST(TileTextsTest, PillClockUsesHoursOnlyFromOneHourOn) {
  using std::chrono::milliseconds;
  EXPECT_EQ(pillClockText(milliseconds(0)), "00:00");
  EXPECT_EQ(pillClockText(seconds(249)), "04:09");
  EXPECT_EQ(pillClockText(seconds(425)), "07:05");
  EXPECT_EQ(pillClockText(minutes(65) + seconds(3)), "1:05:03");
  // Time below zero is held at zero.
  EXPECT_EQ(pillClockText(milliseconds(-5000)), "00:00");
}

TEST(TileTextsTest, SecondClockTapsCycleThroughTheOffsets) {
  std::optional<int> offset;
  QList<int> stored;
  for (int tap = 0; tap < 8; ++tap) {
    // The first tap starts from no offset at all and gives -480; the eighth arrives at 0.
    offset = nextSecondClockOffset(offset);
    stored.append(*offset);
  }
  EXPECT_EQ(stored, (QList<int>{-480, -300, -60, 60, 330, 480, 540, 0}));
  // An offset that isn't one of the steps goes to 0.
  EXPECT_EQ(nextSecondClockOffset(100), 0);
}

}  // namespace
}  // namespace nolvex
