/*
 * Checks the ruler from the choice of step to the text under a tick. pickTickStep chooses a step
 * from kTickSteps by zoom, generateTicks starts at floorToStep and goes on as nextTick does, and
 * formatTickLabel writes the label. Calendar steps depend on the local zone, so the tests that use
 * them set one first.
 */
#include <gtest/gtest.h>

#include "TimelineTestSupport.h"
#include "models/timeline/RulerTicks.h"
#include "utils/format/ClockPreference.h"

namespace nolvex {
namespace {

using testing::localAt;
using testing::ScopedTimeZone;
using testing::wallTime;

// Looks the step up in the real table, so a test cannot use a step the ruler lacks. ADD_FAILURE
// does not stop the test, and the first step is returned just to let it run on.
TickStep stepOf(TickUnit unit, int count) {
  for (const TickStep& step : kTickSteps) {
    if (step.unit == unit && step.count == count) return step;
  }
  ADD_FAILURE() << "no such step";
  return kTickSteps.front();
}

TEST(RulerTicksTest, PicksTheFirstStepAtLeast96PixelsApart) {
  struct Case {
    double zoom;
    TickUnit unit;
    int count;
  };
  // Zoom is in pixels per second. At 80 a one-second step is too narrow and 5 s gives 400 px,
  // while at 96 one second fits exactly. 70 px an hour leads to 3 hours, or 210 px. At 1e-12 even
  // a century is far below a pixel, and the 100-year step is used all the same.
  for (const Case c :
       {Case{80, TickUnit::second, 5}, Case{96, TickUnit::second, 1}, Case{40, TickUnit::second, 5},
        Case{2.0 / 3, TickUnit::minute, 5}, Case{70.0 / 3600, TickUnit::hour, 3},
        Case{90.0 / 86400, TickUnit::day, 2}, Case{130.0 / 604800, TickUnit::week, 1},
        Case{1.0 / 175200, TickUnit::year, 1}, Case{1e-12, TickUnit::year, 100}}) {
    const TickStep& step = pickTickStep(c.zoom);
    EXPECT_EQ(step.unit, c.unit) << c.zoom;
    EXPECT_EQ(step.count, c.count) << c.zoom;
  }
}

TEST(RulerTicksTest, FloorsOnTheLocalCalendar) {
  ScopedTimeZone zone("Europe/Berlin");
  const Instant t = localAt(2026, 5, 13, 14, 47, 52, 300);  // a Wednesday
  EXPECT_EQ(wallTime(floorToStep(t, stepOf(TickUnit::second, 15))), "2026-05-13 14:47:45.000");
  EXPECT_EQ(wallTime(floorToStep(t, stepOf(TickUnit::minute, 5))), "2026-05-13 14:45:00.000");
  EXPECT_EQ(wallTime(floorToStep(t, stepOf(TickUnit::hour, 6))), "2026-05-13 12:00:00.000");
  EXPECT_EQ(wallTime(floorToStep(t, stepOf(TickUnit::day, 2))), "2026-05-13 00:00:00.000");
  // Weeks begin on Monday, so this Wednesday goes back to the 11th. Month steps count from
  // January, which puts May in the quarter from April, and year steps fall on multiples of the
  // count, here 2025.
  EXPECT_EQ(wallTime(floorToStep(t, stepOf(TickUnit::week, 1))), "2026-05-11 00:00:00.000");
  EXPECT_EQ(wallTime(floorToStep(t, stepOf(TickUnit::month, 3))), "2026-04-01 00:00:00.000");
  EXPECT_EQ(wallTime(floorToStep(t, stepOf(TickUnit::month, 6))), "2026-01-01 00:00:00.000");
  EXPECT_EQ(wallTime(floorToStep(t, stepOf(TickUnit::year, 25))), "2025-01-01 00:00:00.000");
}

TEST(RulerTicksTest, AdvancesMonthsAndYearsOnTheCalendar) {
  ScopedTimeZone zone("Europe/Berlin");
  EXPECT_EQ(wallTime(nextTick(localAt(2025, 11, 1), stepOf(TickUnit::month, 3))),
            "2026-02-01 00:00:00.000");
  EXPECT_EQ(wallTime(nextTick(localAt(2025, 1, 1), stepOf(TickUnit::year, 5))),
            "2030-01-01 00:00:00.000");
  // Second steps simply add up: 23:59:45 plus 30 s is 00:00:15, without moving to a multiple of
  // 30.
  EXPECT_EQ(wallTime(nextTick(localAt(2025, 1, 1, 23, 59, 45), stepOf(TickUnit::second, 30))),
            "2025-01-02 00:00:15.000");
}

TEST(RulerTicksTest, DayAndWeekTicksStayOnMidnightAcrossDaylightSaving) {
  ScopedTimeZone zone("Europe/Berlin");
  // March 30 has just 23 hours in Berlin, so adding 24 hours to its midnight would put the next
  // tick at 01:00 on the 31st.
  const auto days =
      generateTicks(localAt(2025, 3, 29, 10), localAt(2025, 4, 1, 10), stepOf(TickUnit::day, 1));
  ASSERT_EQ(days.size(), 4u);
  EXPECT_EQ(wallTime(days[2]), "2025-03-31 00:00:00.000");
  EXPECT_EQ(wallTime(days[3]), "2025-04-01 00:00:00.000");
  // The week from October 20 contains a 25-hour day; adding 7 * 24 hours would end at 23:00 on the
  // 26th.
  const auto weeks =
      generateTicks(localAt(2025, 10, 20, 10), localAt(2025, 11, 4), stepOf(TickUnit::week, 1));
  ASSERT_EQ(weeks.size(), 3u);
  EXPECT_EQ(wallTime(weeks[1]), "2025-10-27 00:00:00.000");
  // The week floor of a Sunday after the spring change is the Monday before, at midnight.
  EXPECT_EQ(wallTime(floorToStep(localAt(2025, 3, 30, 12), stepOf(TickUnit::week, 1))),
            "2025-03-24 00:00:00.000");
}

TEST(RulerTicksTest, GeneratesFromTheFloorAndKeepsATickExactlyAtTheEnd) {
  ScopedTimeZone zone("UTC");
  const TickStep hours3 = stepOf(TickUnit::hour, 3);
  // The first tick is 3:00, before the range begins, so the ruler is covered from its left edge;
  // 6:00, 9:00 and 12:00 follow.
  const auto ticks = generateTicks(localAt(2025, 3, 5, 4), localAt(2025, 3, 5, 12), hours3);
  ASSERT_EQ(ticks.size(), 4u);
  EXPECT_EQ(ticks.front(), localAt(2025, 3, 5, 3));
  EXPECT_EQ(ticks.back(), localAt(2025, 3, 5, 12));
  EXPECT_EQ(generateTicks(localAt(2025, 3, 5, 4), localAt(2025, 3, 5, 11), hours3).size(), 3u);
}

TEST(RulerTicksTest, StopsAfter4001Ticks) {
  const Instant start = instantFromSeconds(0);
  // Even one-second ticks would number 36001 over ten hours, so the limit ends the list, not the
  // range.
  const auto ticks = generateTicks(start, start + std::chrono::hours(10), kTickSteps.front());
  EXPECT_EQ(ticks.size(), 4001u);
}

TEST(RulerTicksTest, LabelsByUnitAndClock) {
  ScopedTimeZone zone("Europe/Berlin");
  const TickStep hours1 = stepOf(TickUnit::hour, 1);
  const TickStep seconds5 = stepOf(TickUnit::second, 5);
  const TickStep day = stepOf(TickUnit::day, 1);
  const TickStep month = stepOf(TickUnit::month, 1);
  struct Case {
    Instant tick;
    TickStep step;
    bool clock12;
    const char* label;
  };
  // An hour tick at midnight shows the date, but a one-minute tick there still shows the time.
  // Seconds appear only when they are not zero. Day, week and month labels add the year at January
  // 1: "Jan 2027", but plain "Oct".
  const Case cases[] = {
      {localAt(2025, 3, 5, 9), hours1, false, "09:00"},
      {localAt(2025, 3, 5, 9), hours1, true, "9:00"},
      {localAt(2025, 3, 5, 21, 30), stepOf(TickUnit::minute, 30), true, "9:30"},
      {localAt(2025, 3, 5, 12), hours1, true, "12:00"},
      {localAt(2025, 3, 5, 0, 0), stepOf(TickUnit::minute, 1), true, "12:00"},
      {localAt(2025, 3, 5, 9, 15), seconds5, false, "09:15"},
      {localAt(2025, 3, 5, 9, 15, 30), seconds5, false, "09:15:30"},
      {localAt(2025, 3, 5), hours1, false, "Mar 5"},
      {localAt(2025, 3, 5), day, false, "Mar 5"},
      {localAt(2027, 1, 1), stepOf(TickUnit::week, 2), false, "Jan 1, 2027"},
      {localAt(2027, 1, 1), month, false, "Jan 2027"},
      {localAt(2027, 10, 1), month, false, "Oct"},
      {localAt(2027, 1, 1), stepOf(TickUnit::year, 10), false, "2027"},
  };
  for (const Case& c : cases) {
    setUse12HourClock(c.clock12);
    EXPECT_EQ(formatTickLabel(c.tick, c.step), QString::fromUtf8(c.label)) << c.label;
  }
  // The clock setting outlives the test, so it goes back to 24 hours for the tests that follow.
  setUse12HourClock(false);
}

}  // namespace
}  // namespace nolvex
