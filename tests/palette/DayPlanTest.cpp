/*
 * Builds small sets of tasks by hand, hands them to buildDayPlan together with a chosen "now", and
 * checks which of the leftovers, today and tray lists each task lands in and in what order. The
 * figures and the headline are then read from plans built the same way. A task's id doubles as its
 * title, so the expected lists read as plain words. Dates are local times, so the time zone in
 * force while a test runs is part of its input.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <chrono>

#include "models/palette/DayPlan.h"
#include "support/AppFixture.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

using testing::ScopedTimeZone;

// No zone is given, so the result is local time and stands for a different instant once
// ScopedTimeZone has changed the zone.
QDateTime dayPlanAt(int year, int month, int day, int hour, int minute) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The end is derived from the start in elapsed seconds: 45 minutes becomes start plus 2700
// seconds. The creation time equals the start unless a test changes it.
TaskBlock dayPlanTask(const QString& id, const QDateTime& start, const QString& state = "upcoming",
                      int minutes = 60) {
  TaskBlock task;
  task.id = id;
  task.title = id;
  task.start = start;
  task.end = start.addSecs(minutes * 60);
  task.state = state;
  task.priority = QStringLiteral("none");
  task.createdAt = start;
  return task;
}

// The unscheduled flag is what makes this a tray task. It still gets a start, equal to its
// creation time, so a tray task from yesterday also shows that its date does not pull it into
// leftovers.
TaskBlock trayTask(const QString& id, const QString& priority, const QDateTime& createdAt,
                   const QString& state = "upcoming") {
  TaskBlock task = dayPlanTask(id, createdAt, state);
  task.unscheduled = true;
  task.priority = priority;
  return task;
}

QStringList idsOf(const std::vector<TaskBlock>& tasks) {
  QStringList ids;
  for (const TaskBlock& task : tasks) ids.append(task.id);
  return ids;
}

enum class PlanList { none, leftovers, today, tray };

// The lists are searched in a fixed order and the first match is returned, so ids have to be
// unique within a plan for the answer to mean one task.
PlanList listHolding(const DayPlan& plan, const QString& id) {
  if (idsOf(plan.leftovers).contains(id)) return PlanList::leftovers;
  if (idsOf(plan.today).contains(id)) return PlanList::today;
  if (idsOf(plan.tray).contains(id)) return PlanList::tray;
  return PlanList::none;
}

// Which list each kind of task lands in, around the fixed test morning (2025-06-10 10:15).
TEST(DayPlanBuild, SortsEachTaskIntoItsList) {
  const QDateTime now = testing::defaultTestNow();
  const QDateTime startOfToday = dayPlanAt(2025, 6, 10, 0, 0);
  const QDateTime startOfTomorrow = dayPlanAt(2025, 6, 11, 0, 0);
  const QDateTime startOfYesterday = dayPlanAt(2025, 6, 9, 0, 0);
  // At 01:00 today this would belong to today; the deleted flag alone keeps it out.
  auto deleted = dayPlanTask("deleted", startOfToday.addSecs(3600));
  deleted.deleted = true;
  // A task that never expires is left out of today although it starts at 02:00, while the same
  // flag on a tray task, next, changes nothing.
  auto keptForever = dayPlanTask("kept forever", startOfToday.addSecs(7200));
  keptForever.neverExpires = true;
  auto keptTray = trayTask("kept in tray", "none", startOfYesterday);
  keptTray.neverExpires = true;
  // The day borders are half open: 00:00 today and 23:59:59 today are in, 00:00 tomorrow is out,
  // and one second before yesterday began is out. State does not matter for today, where missed
  // and completed tasks both stay, but leftovers drop what was completed or cancelled.
  const struct {
    TaskBlock task;
    PlanList expected;
  } cases[] = {
      {dayPlanTask("at start of today", startOfToday, "missed"), PlanList::today},
      {dayPlanTask("late today", startOfTomorrow.addSecs(-1), "completed"), PlanList::today},
      {dayPlanTask("at start of tomorrow", startOfTomorrow), PlanList::none},
      {dayPlanTask("missed yesterday", startOfYesterday, "missed"), PlanList::leftovers},
      {dayPlanTask("upcoming yesterday", startOfYesterday, "upcoming"), PlanList::leftovers},
      {dayPlanTask("active yesterday", startOfYesterday, "active"), PlanList::leftovers},
      {dayPlanTask("partial yesterday", startOfYesterday, "partial"), PlanList::leftovers},
      {dayPlanTask("completed yesterday", startOfYesterday, "completed"), PlanList::none},
      {dayPlanTask("cancelled yesterday", startOfYesterday, "cancelled"), PlanList::none},
      {dayPlanTask("before yesterday", startOfYesterday.addSecs(-1), "missed"), PlanList::none},
      {deleted, PlanList::none},
      {trayTask("completed in tray", "none", startOfYesterday, "completed"), PlanList::tray},
      {keptTray, PlanList::tray},
      {keptForever, PlanList::none},
  };
  // All cases go into a single plan, so each task is sorted in the presence of the others.
  std::vector<TaskBlock> tasks;
  for (const auto& c : cases) tasks.push_back(c.task);
  const DayPlan plan = buildDayPlan(tasks, now);
  for (const auto& c : cases) {
    EXPECT_EQ(listHolding(plan, c.task.id), c.expected) << c.task.id.toStdString();
  }
}

TEST(DayPlanBuild, TodayIsTheCalendarDayAcrossDaylightSaving) {
  // The zone has to be set before the first dayPlanAt call, since the dates below are read in it.
  ScopedTimeZone zone("Europe/Berlin");
  // 2025-10-26 has 25 hours: its last hour is still today.
  EXPECT_EQ(idsOf(buildDayPlan({dayPlanTask("late", dayPlanAt(2025, 10, 26, 23, 30))},
                               dayPlanAt(2025, 10, 26, 9, 0))
                      .today),
            QStringList{"late"});
  // 2025-03-30 has 23 hours: the first hour after its midnight is tomorrow.
  const DayPlan shortDay = buildDayPlan({dayPlanTask("next", dayPlanAt(2025, 3, 31, 0, 30))},
                                        dayPlanAt(2025, 3, 30, 9, 0));
  // Counting 24 hours from midnight on 30 March would reach 01:00 on the 31st and wrongly take in
  // the task at 00:30.
  EXPECT_TRUE(shortDay.isEmpty());
  // Yesterday stays the 24 hours before today: after the long day its first hour is outside.
  const DayPlan afterLongDay =
      buildDayPlan({dayPlanTask("early", dayPlanAt(2025, 10, 26, 0, 30), "missed"),
                    dayPlanTask("later", dayPlanAt(2025, 10, 26, 1, 30), "missed")},
                   dayPlanAt(2025, 10, 27, 9, 0));
  // Midnight on 27 October minus 24 elapsed hours is 01:00 summer time on the 26th, so 00:30 falls
  // before the border and 01:30 after it.
  EXPECT_EQ(idsOf(afterLongDay.leftovers), QStringList{"later"});
}

TEST(DayPlanBuild, OrdersEachList) {
  const QDateTime now = testing::defaultTestNow();
  const QDateTime created = dayPlanAt(2025, 6, 1, 8, 0);
  const DayPlan plan = buildDayPlan(
      {dayPlanTask("today late", dayPlanAt(2025, 6, 10, 16, 0)),
       dayPlanTask("today early", dayPlanAt(2025, 6, 10, 8, 0)),
       dayPlanTask("yesterday early", dayPlanAt(2025, 6, 9, 8, 0), "missed"),
       dayPlanTask("yesterday late", dayPlanAt(2025, 6, 9, 18, 0), "missed"),
       trayTask("high", "high", created), trayTask("anyhow", "anyhow", created.addDays(2)),
       trayTask("newer none", "none", created.addDays(1)), trayTask("older none", "none", created),
       trayTask("low", "low", created)},
      now);
  // Today runs from the earliest start to the latest, leftovers the other way round. The input has
  // both in the opposite order, so neither result can come from insertion order.
  EXPECT_EQ(idsOf(plan.today), (QStringList{"today early", "today late"}));
  EXPECT_EQ(idsOf(plan.leftovers), (QStringList{"yesterday late", "yesterday early"}));
  // Priority decides first, which puts "anyhow" ahead although it was created two days after
  // "high". Within one priority the older task comes first.
  EXPECT_EQ(idsOf(plan.tray), (QStringList{"anyhow", "high", "low", "older none", "newer none"}));
}

TEST(DayPlanFigures, CommittedCountsEveryTaskOfTodayAndUnresolvedOnlyOpenOnes) {
  using namespace std::chrono_literals;
  const DayPlan plan =
      buildDayPlan({dayPlanTask("a", dayPlanAt(2025, 6, 10, 8, 0), "completed", 30),
                    dayPlanTask("b", dayPlanAt(2025, 6, 10, 9, 0), "active", 45),
                    dayPlanTask("c", dayPlanAt(2025, 6, 10, 11, 0), "upcoming", 60),
                    dayPlanTask("d", dayPlanAt(2025, 6, 10, 12, 0), "cancelled", 15)},
                   testing::defaultTestNow());
  // 30 + 45 + 60 + 15 minutes: completed and cancelled tasks count towards the committed time too.
  EXPECT_EQ(plan.committed(), std::chrono::microseconds(150min));
  // Only "b" (active) and "c" (upcoming) are still open.
  EXPECT_EQ(plan.unresolvedToday(), 2);
  EXPECT_EQ(DayPlan{}.committed(), std::chrono::microseconds(0));
}

TEST(DayPlanFigures, HeadlineTakesTheFirstRuleThatApplies) {
  const QDateTime now = testing::defaultTestNow();
  const QDateTime created = dayPlanAt(2025, 6, 1, 8, 0);
  auto leftover = [](const QString& id) {
    return dayPlanTask(id, dayPlanAt(2025, 6, 9, 15, 0), "missed");
  };
  auto onToday = [](const QString& id, const QString& state) {
    return dayPlanTask(id, dayPlanAt(2025, 6, 10, 15, 0), state);
  };
  // Each case adds what separates one rule from the next. A filled tray with nothing on today wins
  // over a leftover; leftovers win over open tasks of today; open tasks are counted without the
  // completed one. In the last case a missed task is not open, so the day reads as done.
  const struct {
    std::vector<TaskBlock> tasks;
    const char* headline;
  } cases[] = {
      {{}, "Nothing planned, nothing waiting. A blank day."},
      {{trayTask("t1", "none", created), trayTask("t2", "none", created),
        trayTask("t3", "none", created), leftover("l1")},
       "Nothing on today yet — 3 waiting in the tray."},
      {{leftover("l1")}, "1 thing didn't happen yesterday."},
      {{leftover("l1"), leftover("l2"), leftover("l3"), onToday("a", "upcoming")},
       "3 things didn't happen yesterday."},
      {{onToday("a", "upcoming"), onToday("b", "active"), onToday("c", "completed")},
       "2 still to do today."},
      {{onToday("a", "missed"), onToday("b", "completed")}, "Everything on today is done."},
  };
  // The texts are decoded as UTF-8 because one of them holds a long dash.
  for (const auto& c : cases) {
    EXPECT_EQ(buildDayPlan(c.tasks, now).headline(), QString::fromUtf8(c.headline));
  }
}

}  // namespace
}  // namespace nolvex
