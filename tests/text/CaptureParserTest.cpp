#include <gtest/gtest.h>

#include "support/ScopedTimeZone.h"
#include "utils/dates/CaptureParser.h"

namespace nolvex {
namespace {

using testing::ScopedTimeZone;

QDateTime captureAt(int y, int mo, int d, int h, int mi) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// Tuesday 2025-06-10 10:15 local.
QDateTime tuesdayMorning() {
  return captureAt(2025, 6, 10, 10, 15);
}

struct Case {
  const char* text;
  const char* title;
  QDateTime start;
  int minutes;
  bool hasDate;
  bool hasTime;
  bool hasDuration;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class CaptureCases : public ::testing::TestWithParam<Case> {
 protected:
  ScopedTimeZone zone_{"UTC"};
};

TEST_P(CaptureCases, ReadsTitleStartAndDuration) {
  const Case& c = GetParam();
  const ParsedCapture parsed = parseCapture(QString::fromUtf8(c.text), tuesdayMorning());
  EXPECT_EQ(parsed.title, QString::fromUtf8(c.title));
  EXPECT_EQ(parsed.start, c.start) << parsed.start.toString(Qt::ISODate).toStdString();
  EXPECT_EQ(parsed.duration.count(), c.minutes);
  EXPECT_EQ(parsed.hasDate, c.hasDate);
  EXPECT_EQ(parsed.hasTime, c.hasTime);
  EXPECT_EQ(parsed.hasDuration, c.hasDuration);
  EXPECT_EQ(parsed.end(), parsed.start.addSecs(c.minutes * 60));
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, CaptureCases,
    ::testing::Values(
        Case{"review notes tomorrow 2pm for 90m", "review notes", captureAt(2025, 6, 11, 14, 0), 90,
             true, true, true},
        Case{"", "", captureAt(2025, 6, 10, 10, 30), 60, false, false, false},
        Case{"Lunch at 1pm", "Lunch", captureAt(2025, 6, 10, 13, 0), 60, false, true, false},
        Case{"Call mom on friday", "Call mom", captureAt(2025, 6, 13, 9, 0), 60, true, false,
             false},
        Case{"on friday call mom", "on call mom", captureAt(2025, 6, 13, 9, 0), 60, true, false,
             false},
        Case{"Meet at 10:30", "Meet", captureAt(2025, 6, 10, 10, 30), 60, false, true, false},
        Case{"for 1h 30m", "", captureAt(2025, 6, 10, 10, 30), 90, false, false, true},
        Case{"for 1 hour 30", "", captureAt(2025, 6, 10, 10, 30), 90, false, false, true},
        Case{"for 1.5 h", "", captureAt(2025, 6, 10, 10, 30), 90, false, false, true},
        Case{"for 90 min", "", captureAt(2025, 6, 10, 10, 30), 90, false, false, true},
        Case{"for 2h", "", captureAt(2025, 6, 10, 10, 30), 120, false, false, true},
        Case{"for 0.1h", "", captureAt(2025, 6, 10, 10, 30), 6, false, false, true},
        Case{"for 0 min", "", captureAt(2025, 6, 10, 10, 30), 0, false, false, true},
        Case{"for 1h 2 pm", "pm", captureAt(2025, 6, 10, 10, 30), 62, false, false, true},
        Case{"in 30m", "", captureAt(2025, 6, 10, 10, 45), 60, true, false, false},
        Case{"in 2h", "", captureAt(2025, 6, 10, 12, 15), 60, true, false, false},
        // The clock time lands on the relative day.
        Case{"in 2 days at 5pm", "", captureAt(2025, 6, 12, 17, 0), 60, true, true, false},
        Case{"tonight", "", captureAt(2025, 6, 10, 20, 0), 60, true, false, false},
        // "tonight" with an hour below noon and no am/pm means the evening.
        Case{"tonight at 9", "", captureAt(2025, 6, 10, 21, 0), 60, true, true, false},
        Case{"tonight at 9:30", "", captureAt(2025, 6, 10, 21, 30), 60, true, true, false},
        Case{"tonight at 9am", "", captureAt(2025, 6, 10, 9, 0), 60, true, true, false},
        Case{"tonight at 12", "", captureAt(2025, 6, 10, 12, 0), 60, true, true, false},
        Case{"at 9", "", captureAt(2025, 6, 11, 9, 0), 60, false, true, false},
        Case{"at 25", "", captureAt(2025, 6, 10, 10, 30), 60, false, false, false},
        Case{"7:75", "", captureAt(2025, 6, 10, 10, 30), 60, false, false, false},
        Case{"12am", "", captureAt(2025, 6, 11, 0, 0), 60, false, true, false},
        Case{"12pm", "", captureAt(2025, 6, 10, 12, 0), 60, false, true, false},
        Case{"0pm", "", captureAt(2025, 6, 10, 12, 0), 60, false, true, false},
        Case{"13pm", "", captureAt(2025, 6, 10, 13, 0), 60, false, true, false},
        Case{"25am", "", captureAt(2025, 6, 11, 1, 0), 60, false, true, false},
        Case{"tomorrow friday", "friday", captureAt(2025, 6, 11, 9, 0), 60, true, false, false},
        Case{"next week monday", "monday", captureAt(2025, 6, 17, 9, 0), 60, true, false, false},
        Case{"yesterday", "", captureAt(2025, 6, 9, 9, 0), 60, true, false, false},
        Case{"this tuesday", "", captureAt(2025, 6, 17, 9, 0), 60, true, false, false},
        Case{"sept 12", "", captureAt(2025, 9, 12, 9, 0), 60, true, false, false},
        Case{"Sept. 12", "", captureAt(2025, 9, 12, 9, 0), 60, true, false, false},
        Case{"12 september", "", captureAt(2025, 9, 12, 9, 0), 60, true, false, false},
        Case{"12 Sep", "", captureAt(2025, 9, 12, 9, 0), 60, true, false, false},
        Case{"feb 30", "", captureAt(2026, 3, 2, 9, 0), 60, true, false, false},
        Case{"june 0", "", captureAt(2026, 5, 31, 9, 0), 60, true, false, false},
        Case{"Buy Milk Tomorrow", "Buy Milk", captureAt(2025, 6, 11, 9, 0), 60, true, false, false},
        Case{"FRIDAY 2PM", "", captureAt(2025, 6, 13, 14, 0), 60, true, true, false},
        Case{"Call  mom on", "Call  mom on", captureAt(2025, 6, 10, 10, 30), 60, false, false,
             false},
        // Numbers beyond 64 bits, or beyond any representable date, are no phrase at all.
        Case{"in 99999999999999999999 days", "in 99999999999999999999 days",
             captureAt(2025, 6, 10, 10, 30), 60, false, false, false},
        Case{"in 9999999999 days", "in 9999999999 days", captureAt(2025, 6, 10, 10, 30), 60, false,
             false, false},
        Case{"for 99999999999999999999 min", "for 99999999999999999999 min",
             captureAt(2025, 6, 10, 10, 30), 60, false, false, false}));

TEST(CaptureParser, DayPhrasesResolveAgainstTheirOwnToday) {
  ScopedTimeZone zone("UTC");
  EXPECT_EQ(parseCapture("dec 5", captureAt(2025, 12, 6, 8, 0)).start,
            captureAt(2026, 12, 5, 9, 0));
  EXPECT_EQ(parseCapture("dec 5", captureAt(2025, 12, 5, 18, 0)).start,
            captureAt(2025, 12, 5, 9, 0));
  EXPECT_EQ(parseCapture("at 9", captureAt(2025, 6, 10, 8, 0)).start, captureAt(2025, 6, 10, 9, 0));
  EXPECT_EQ(parseCapture("feb 30", captureAt(2027, 6, 1, 8, 0)).start, captureAt(2028, 3, 1, 9, 0));
  // Today never counts as the named weekday, with or without "this" or "next".
  for (const char* text : {"monday", "this monday", "next monday"}) {
    EXPECT_EQ(parseCapture(text, captureAt(2025, 6, 9, 8, 0)).start, captureAt(2025, 6, 16, 9, 0))
        << text;
  }
}

TEST(CaptureParser, RelativeOffsetsAreExact) {
  ScopedTimeZone zone("UTC");
  const QDateTime now = tuesdayMorning().addMSecs(123);
  EXPECT_EQ(parseCapture("in 30m", now).start, now.addSecs(30 * 60));
}

TEST(CaptureParser, NextHalfHourFollowsTheMinute) {
  ScopedTimeZone zone("UTC");
  const struct {
    QTime now;
    QTime start;
  } cases[] = {{QTime(10, 0), QTime(10, 30)},
               {QTime(10, 29, 59), QTime(10, 30)},
               {QTime(10, 30), QTime(11, 0)},
               {QTime(10, 59), QTime(11, 0)},
               {QTime(23, 45), QTime(0, 0)}};
  for (const auto& c : cases) {
    const ParsedCapture parsed = parseCapture("", QDateTime(QDate(2025, 6, 10), c.now));
    EXPECT_EQ(parsed.start.time(), c.start) << c.now.toString().toStdString();
  }
}

TEST(CaptureParser, CalendarDaysSurviveDaylightSavingChanges) {
  ScopedTimeZone zone("Europe/Berlin");
  // Clocks go forward at 02:00 on 2025-03-30.
  const QDateTime eveningBefore = captureAt(2025, 3, 29, 23, 30);
  EXPECT_EQ(parseCapture("tomorrow", eveningBefore).start, captureAt(2025, 3, 30, 9, 0));
  EXPECT_EQ(parseCapture("next week", eveningBefore).start, captureAt(2025, 4, 5, 9, 0));
  EXPECT_EQ(parseCapture("tomorrow 8am", eveningBefore).start, captureAt(2025, 3, 30, 8, 0));
  // The relative offset in days is the one absolute step: one day is 24 hours.
  EXPECT_EQ(parseCapture("in 1 day", captureAt(2025, 3, 29, 10, 0)).start,
            captureAt(2025, 3, 30, 11, 0));
  EXPECT_EQ(parseCapture("in 1 day at 5pm", captureAt(2025, 3, 29, 10, 0)).start,
            captureAt(2025, 3, 30, 17, 0));
}

}  // namespace
}  // namespace nolvex
