/*
 * Checks which alerts one sweep yields for given tasks, markers and due occasions. The current
 * moment is passed in as an argument, so window edges are tested to the second without waiting.
 * Expected keys join the kind, the id and a time, which ties an alert to one occurrence rather
 * than to the moment of the sweep. Two tests touch process-wide state, the clock preference and
 * the time zone, and have to set it back for the tests after them.
 */
#include <gtest/gtest.h>

#include "state/notifications/AlertCandidates.h"
#include "utils/format/ClockPreference.h"

namespace nolvex {
namespace {

// Local time in March 2025, so day 5 appears in keys as 2025-03-05.
QDateTime at(int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute, second));
}

// Builds a task that is free to alert: created a day before its start, so the rule about freshly
// created tasks does not silence it.
TaskBlock task(const QString& id, const QString& title, QDateTime start, QDateTime end,
               const QString& state = QStringLiteral("upcoming")) {
  TaskBlock block;
  block.id = id;
  block.title = title;
  block.start = start;
  block.end = end;
  block.state = state;
  block.colorValue = 0xFF3366CC;
  block.createdAt = start.addDays(-1);
  return block;
}

Marker marker(const QString& id, const QString& label, QDateTime time, bool notify = true) {
  Marker row;
  row.id = id;
  row.label = label;
  row.time = time;
  row.notify = notify;
  return row;
}

// Keeps the order of the candidates, so comparing the result with a list checks order as well as
// content.
QStringList keys(const QList<AlertCandidate>& candidates) {
  QStringList out;
  for (const auto& candidate : candidates) out << candidate.key;
  return out;
}

TEST(AlertCandidates, StartAlertCarriesTheTasksTimesColourAndKey) {
  const auto block = task("b1", "  Write report ", at(5, 9, 0), at(5, 22, 30));
  // The sweep runs 40 seconds late, yet the key and body below hold the task's own start. A key
  // built from the sweep's time would differ from one sweep to the next.
  const auto candidates = alertCandidates({block}, {}, at(5, 9, 0, 40), {});
  ASSERT_EQ(candidates.size(), 1);
  EXPECT_EQ(candidates[0].key, "block:b1:2025-03-05T09:00:00.000");
  EXPECT_EQ(candidates[0].kind, AlertKind::start);
  EXPECT_EQ(candidates[0].title, "Starting now — Write report");
  EXPECT_EQ(candidates[0].body, "09:00 to 22:30");
  EXPECT_EQ(candidates[0].color, 0xFF3366CCu);
  EXPECT_EQ(candidates[0].blockId, "b1");
}

TEST(AlertCandidates, BodyFollowsTheClockPreference) {
  const auto block = task("b1", "Name", at(5, 9, 5), at(5, 22, 30));
  setUse12HourClock(true);
  const auto twelve = alertCandidates({block}, {}, at(5, 9, 5), {});
  // Also puts the shared preference back: other tests expect 24-hour texts such as "Marker at
  // 10:00".
  setUse12HourClock(false);
  const auto twentyFour = alertCandidates({block}, {}, at(5, 9, 5), {});
  // The 12-hour form drops the leading zero and adds no am or pm, so 22:30 reads 10:30.
  EXPECT_EQ(twelve[0].body, "9:05 to 10:30");
  EXPECT_EQ(twentyFour[0].body, "09:05 to 22:30");
}

TEST(AlertCandidates, FiveMinuteWarningWindowAndLength) {
  struct Case {
    int minutes;        // length of the task
    int secondsBefore;  // how long before its start the sweep runs
    bool warned;
  };
  // The warning is due from 300 down to 180 seconds before the start, both ends included, and only
  // for tasks of at least 15 minutes. So 181 and 180 warn while 179 and 301 do not, and a
  // 14-minute task gets none even at 300.
  const Case cases[] = {
      {15, 300, true},  {15, 181, true},  {15, 180, true}, {15, 179, false},
      {15, 301, false}, {14, 300, false}, {60, 240, true},
  };
  for (const Case& c : cases) {
    const auto block = task("b", "Name", at(5, 10, 0), at(5, 10, 0).addSecs(c.minutes * 60));
    const auto candidates =
        alertCandidates({block}, {}, at(5, 10, 0).addSecs(-c.secondsBefore), {});
    const bool warned = !candidates.isEmpty() && candidates[0].kind == AlertKind::soon;
    EXPECT_EQ(warned, c.warned) << c.minutes << " min, " << c.secondsBefore << " s before";
    if (warned) {
      // The title says five minutes throughout the window, even when only three remain.
      EXPECT_EQ(candidates[0].title, "In 5 minutes — Name");
      EXPECT_EQ(candidates[0].key, "soon:b:2025-03-05T10:00:00.000");
    }
  }
}

TEST(AlertCandidates, OnlyUpcomingAndActiveTasksRaiseAndActiveOnlyItsStart) {
  const QDateTime start = at(5, 10, 0);
  for (const char* state : {"completed", "missed", "partial", "cancelled"}) {
    EXPECT_TRUE(alertCandidates({task("b", "x", start, start.addSecs(3600), state)}, {}, start, {})
                    .isEmpty())
        << state;
  }
  // An active task at the warning moment gets no warning; at its start it gets the start alert.
  const auto active = task("b", "x", start, start.addSecs(3600), "active");
  // At 300 seconds before its start, an hour-long upcoming task would be warned about; being
  // active is what prevents it here.
  EXPECT_TRUE(alertCandidates({active}, {}, start.addSecs(-300), {}).isEmpty());
  EXPECT_EQ(keys(alertCandidates({active}, {}, start, {})),
            QStringList{"block:b:2025-03-05T10:00:00.000"});
  // An unknown state reads as upcoming.
  EXPECT_EQ(
      alertCandidates({task("b", "x", start, start.addSecs(3600), "odd")}, {}, start, {}).size(),
      1);
}

TEST(AlertCandidates, StartWindowIsTwoMinutesAfterTheStart) {
  // Ten minutes is too short for a warning, so only the start alert can turn up. It is still
  // raised exactly 120 seconds after the start, at 10:02:00, and gone one second later.
  const auto block = task("b", "x", at(5, 10, 0), at(5, 10, 10));
  EXPECT_TRUE(alertCandidates({block}, {}, at(5, 9, 59, 59), {}).isEmpty());
  EXPECT_EQ(alertCandidates({block}, {}, at(5, 10, 2, 0), {}).size(), 1);
  EXPECT_TRUE(alertCandidates({block}, {}, at(5, 10, 2, 1), {}).isEmpty());
}

TEST(AlertCandidates, TaskCreatedAtItsStartIsNotAlerted) {
  auto block = task("b", "x", at(5, 10, 1), at(5, 11, 0));
  // Created one minute before the start still counts as created at it: with a 10:01 start, 10:00
  // raises nothing and 9:59 raises the alert.
  block.createdAt = at(5, 10, 0);
  EXPECT_TRUE(alertCandidates({block}, {}, at(5, 10, 1), {}).isEmpty());
  block.createdAt = at(5, 9, 59);
  EXPECT_EQ(alertCandidates({block}, {}, at(5, 10, 1), {}).size(), 1);
}

TEST(AlertCandidates, BlankAndSealedTitles) {
  auto blank = task("b1", "   ", at(5, 10, 0), at(5, 10, 10));
  auto sealed = task("b2", "Secret plan", at(5, 10, 0), at(5, 10, 10));
  // The hash alone marks the task as sealed. Its real title must then stay out of the alert, which
  // shows a fixed text instead.
  sealed.sealCodeHash = QStringLiteral("1x2y");
  const auto candidates = alertCandidates({blank, sealed}, {}, at(5, 10, 0), {});
  ASSERT_EQ(candidates.size(), 2);
  EXPECT_EQ(candidates[0].title, "Starting now — Untitled task");
  EXPECT_EQ(candidates[1].title, "Starting now — Sealed task");
}

TEST(AlertCandidates, MarkersAtTheirTimeUnlessMuted) {
  // At 10:00:30 only m1 and m2 are due. m3 is muted, m4 is still 30 seconds ahead, and m5 is three
  // and a half minutes past.
  const auto candidates =
      alertCandidates({},
                      {marker("m1", " Standup ", at(5, 10, 0)), marker("m2", "", at(5, 10, 0)),
                       marker("m3", "Muted", at(5, 10, 0), false),
                       marker("m4", "Later", at(5, 10, 1)), marker("m5", "Long ago", at(5, 9, 57))},
                      at(5, 10, 0, 30), {});
  ASSERT_EQ(candidates.size(), 2);
  EXPECT_EQ(candidates[0].key, "marker:m1:2025-03-05T10:00:00.000");
  EXPECT_EQ(candidates[0].kind, AlertKind::marker);
  EXPECT_EQ(candidates[0].title, "Standup");
  EXPECT_EQ(candidates[0].body, "Marker at 10:00");
  // A marker brings neither a colour nor a task id; a card shown without them uses the theme's
  // accent and has no "Open" chip.
  EXPECT_FALSE(candidates[0].color);
  EXPECT_FALSE(candidates[0].blockId);
  EXPECT_EQ(candidates[1].title, "Marker");
}

TEST(AlertCandidates, OccasionsTodayAndAhead) {
  const QDateTime now = at(5, 8, 0);
  // The flag tells a notice given ahead from one on the day itself. It picks the wording and also
  // ends the key, so both notices for one occasion keep separate keys.
  const QList<DueOccasion> occasions{
      {at(5, 9, 30), false, marker("o1", "Birthday", at(5, 9, 30))},
      {at(6, 9, 30), true, marker("o2", " ", at(6, 9, 30))},
      {at(8, 0, 0), true, marker("o3", "Anniversary", at(8, 0, 0))},
      {at(6, 9, 30), true, marker("o4", "Muted", at(6, 9, 30), false)},
  };
  const auto candidates = alertCandidates({}, {}, now, occasions);
  ASSERT_EQ(candidates.size(), 3);
  // The key holds midnight of the day, not the 09:30 at which the occasion is due.
  EXPECT_EQ(candidates[0].key, "occasion:o1:2025-03-05T00:00:00.000:false");
  EXPECT_EQ(candidates[0].title, "Birthday");
  EXPECT_EQ(candidates[0].body, "Today");
  EXPECT_EQ(candidates[1].key, "occasion:o2:2025-03-06T00:00:00.000:true");
  EXPECT_EQ(candidates[1].title, "Occasion tomorrow");
  EXPECT_EQ(candidates[1].body, "On Mar 6");
  // Days are counted by date: from 08:00 on the 5th to midnight on the 8th is under 72 hours, but
  // still three days.
  EXPECT_EQ(candidates[2].title, "Anniversary in 3 days");
  EXPECT_EQ(candidates[2].body, "On Mar 8");
}

TEST(AlertCandidates, TomorrowStaysTomorrowAcrossADaylightSavingChange) {
  const QByteArray old = qgetenv("TZ");
  // The zone has to be in force before the date-times below are built, since they are in local
  // time.
  qputenv("TZ", "Europe/Berlin");
  tzset();
  // Clocks go forward on 30 March 2025: that day has 23 hours.
  const QDateTime now(QDate(2025, 3, 29), QTime(23, 30));
  // Only half an hour after now, but on the next date, which is what makes it tomorrow.
  const QDateTime due(QDate(2025, 3, 30), QTime(0, 0));
  const auto candidates = alertCandidates({}, {}, now, {{due, true, marker("o", "Party", due)}});
  // Comes before the ASSERT, which leaves the test on failure and would let the Berlin zone carry
  // over into later tests.
  qputenv("TZ", old);
  tzset();
  ASSERT_EQ(candidates.size(), 1);
  EXPECT_EQ(candidates[0].title, "Party tomorrow");
}

TEST(AlertCandidates, OrderIsTasksWarningFirstThenMarkersThenOccasions) {
  const auto early = task("a", "A", at(5, 10, 0), at(5, 11, 0));
  // Starts exactly 300 seconds after now and lasts 55 minutes, so it gets the warning in the same
  // sweep that raises A's start alert.
  const auto later = task("b", "B", at(5, 10, 5), at(5, 11, 0));
  const QDateTime now = at(5, 10, 0);
  const auto candidates = alertCandidates({early, later}, {marker("m", "M", now)}, now,
                                          {{now, false, marker("o", "O", now)}});
  EXPECT_EQ(keys(candidates),
            (QStringList{"block:a:2025-03-05T10:00:00.000", "soon:b:2025-03-05T10:05:00.000",
                         "marker:m:2025-03-05T10:00:00.000",
                         "occasion:o:2025-03-05T00:00:00.000:false"}));
}

}  // namespace
}  // namespace nolvex
