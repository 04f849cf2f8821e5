/*
 * Checks the text rules behind the time log without any widget: the summary, the listed rows, the
 * button's tooltip and the range warning. Two small helpers build spans in March 2025 from a start
 * and a length in minutes.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "models/inspector/TimeLog.h"

namespace nolvex {
namespace {

QDateTime timeLogAt(int day, int hour, int minute) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}

CompletedSegment timeLogSpan(int day, int hour, int minute, int minutes) {
  const QDateTime start = timeLogAt(day, hour, minute);
  return {start, start.addSecs(minutes * 60)};
}

TEST(TimeLogTest, TheSummaryAddsEverySpanAndCountsThem) {
  EXPECT_EQ(timeLogSummary({}), "");
  // 60, 20 and 10 minutes make 90.
  EXPECT_EQ(timeLogSummary(
                {timeLogSpan(4, 9, 0, 60), timeLogSpan(4, 11, 0, 20), timeLogSpan(5, 8, 0, 10)}),
            "1h 30m logged · 3 segments");
  EXPECT_EQ(timeLogSummary({timeLogSpan(4, 9, 0, 45)}), "45m logged · 1 segment");
}

TEST(TimeLogTest, EightSpansCountInTheTotalButOnlyTheSixNewestAreListed) {
  QList<CompletedSegment> spans;
  for (int day = 1; day <= 8; ++day) spans.append(timeLogSpan(day, 9, 0, 15));
  // Swapping days 1 and 6 unsorts the input, so taking the list's tail would fail.
  std::swap(spans[0], spans[5]);
  // Eight times 15 minutes is exactly 2h, and the zero minutes are left out.
  EXPECT_EQ(timeLogSummary(spans), "2h logged · 8 segments");
  const QList<CompletedSegment> listed = timeLogListed(spans);
  ASSERT_EQ(listed.size(), 6);
  for (int row = 0; row < listed.size(); ++row) {
    // Rows run from day 8 down to day 3, and days 1 and 2 drop out.
    EXPECT_EQ(listed[row].start.date().day(), 8 - row);
  }
}

TEST(TimeLogTest, ARowShowsTheStartDayBothClocksAndTheLength) {
  const TimeLogRowText row = timeLogRowText(timeLogSpan(4, 9, 0, 90));
  EXPECT_EQ(row.times, "Mar 4, 09:00 → 10:30");
  EXPECT_EQ(row.length, "1h 30m");
  // Across midnight the end still shows no date.
  EXPECT_EQ(timeLogRowText(timeLogSpan(4, 23, 30, 45)).times, "Mar 4, 23:30 → 00:15");
}

TEST(TimeLogTest, TheHeaderTooltipAndTheDialogsRule) {
  EXPECT_EQ(timeLogButtonTooltip({}), "Log time worked");
  EXPECT_EQ(timeLogButtonTooltip({timeLogSpan(4, 9, 0, 60), timeLogSpan(4, 11, 0, 30)}),
            "1h 30m logged · add another span");
  const QDateTime start = timeLogAt(4, 9, 0);
  EXPECT_EQ(timeLogRangeWarning(start, start), "End has to be after start");
  EXPECT_EQ(timeLogRangeWarning(start, start.addSecs(-60)), "End has to be after start");
  EXPECT_EQ(timeLogRangeWarning(start, start.addSecs(60)), "");
}

}  // namespace
}  // namespace nolvex
