/*
 * Checks the cards that sum up a day, first as a pure function of a task list and a moment, then
 * through the cells that keep them current. cardsOf flattens the cards of one slot into strings,
 * so a single comparison covers heading, line, detail and order. The last test moves the clock and
 * fires the timer by hand, so nothing waits for real time.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "models/dashboard/DayBrief.h"
#include "shell/HeldTimers.h"
#include "state/dashboard/DayBriefCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

// 2025-06-10 at that time.
QDateTime at(int hour, int minute = 0) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute));
}

// The title doubles as the id, so titles within one list must differ. By default a task is
// upcoming with no priority.
TaskBlock task(const QString& title, const QDateTime& start, const QDateTime& end,
               const char* state = "upcoming", const char* priority = "none") {
  TaskBlock row;
  row.id = title;
  row.title = title;
  row.start = start;
  row.end = end;
  row.state = QString::fromLatin1(state);
  row.priority = QString::fromLatin1(priority);
  return row;
}

// "HEADING | line | detail" of each card of the slot, in order.
QStringList cardsOf(const std::vector<TaskBlock>& tasks, const QDateTime& now, BriefSlot slot) {
  QStringList out;
  for (const DayBrief& card : buildDayBriefs(tasks, now)) {
    if (card.slot != slot) continue;
    // A card without a detail shows "-", which keeps it apart from one whose detail is empty text.
    out << card.heading + " | " + card.line + " | " + card.detail.value_or(QStringLiteral("-"));
  }
  return out;
}

TEST(DayBriefs, AnEmptyDay) {
  EXPECT_EQ(cardsOf({}, at(10), BriefSlot::now),
            QStringList{"NOW | Nothing running | the day is yours"});
  EXPECT_EQ(cardsOf({}, at(10), BriefSlot::ahead),
            QStringList{"REST OF TODAY | Nothing scheduled | -"});
}

TEST(DayBriefs, RunningSlippedAndDoneTasks) {
  // At 10:00 Write and Call are running. Email ended at 9:50 and is still upcoming, so it is
  // overdue; together with the missed Standup it makes the 2 that slipped. Cancelled spans 10:00
  // but gets no card. Only Gym counts as done today, one task of 1h, since the other completed one
  // belongs to yesterday.
  const std::vector<TaskBlock> tasks{
      task("Write", at(9, 30), at(10, 25)),
      task("Call", at(9, 45), at(10, 40)),
      task("Standup", at(8), at(8, 30), "missed"),
      task("Email", at(9), at(9, 50)),
      task("Cancelled", at(9), at(11), "cancelled"),
      task("Yesterday", at(9).addDays(-1), at(10).addDays(-1), "completed"),
      task("Gym", at(7), at(8), "completed"),
  };
  EXPECT_EQ(cardsOf(tasks, at(10), BriefSlot::now),
            (QStringList{"NOW | Write | 25m left", "NOW | Call | 40m left",
                         "OVERDUE | Email | ended 10m ago",
                         "OVERDUE | 2 tasks slipped today | reopen or let them go",
                         "DONE TODAY | 1 finished | 1h of work"}));
}

TEST(DayBriefs, FreeTimeAndTheBigOne) {
  // The next task 45 s away leaves no free time; at exactly two minutes there is.
  EXPECT_FALSE(cardsOf({task("Soon", at(10).addSecs(45), at(11))}, at(10), BriefSlot::now)
                   .join(',')
                   .contains("FREE"));
  // The free time runs from now to the next start, 10:00 to 10:02, and that start is also the
  // "until" time.
  EXPECT_EQ(cardsOf({task("Soon", at(10, 2), at(11))}, at(10), BriefSlot::now).front(),
            "FREE | Clear for 2m | until 10:02");

  // A high-priority first task is no "big one", even with another after it.
  const std::vector<TaskBlock> bigFirst{task("Launch", at(11), at(12), "upcoming", "high"),
                                        task("Review", at(13), at(14), "upcoming", "anyhow")};
  EXPECT_FALSE(cardsOf(bigFirst, at(10), BriefSlot::now).join(',').contains("BIG ONE"));
  // With a plain task ahead of it, the high-priority one is no longer the first to come and gets
  // its card.
  const std::vector<TaskBlock> bigLater{task("Tidy", at(11), at(12)),
                                        task("Launch", at(13), at(14), "upcoming", "high")};
  EXPECT_TRUE(cardsOf(bigLater, at(10), BriefSlot::now)
                  .contains("BIG ONE TODAY | Launch | 13:00 · high priority"));
}

TEST(DayBriefs, TheAheadSet) {
  // With a single task left there is nothing for a THEN card, and nothing is planned for tomorrow,
  // so two cards are all.
  EXPECT_EQ(cardsOf({task("Tidy", at(11), at(12))}, at(10), BriefSlot::ahead),
            (QStringList{"UP NEXT | Tidy | 11:00 · in 1h", "LEFT TODAY | 1h | 1 still to do"}));

  // Five tasks start today. Late runs past midnight but counts in full, so the total is 5 × 1h.
  // THEN names the two after the next one, B and C, and gives the end of the last, 00:30. Far
  // starts on 12 June at 00:10, just past the end of tomorrow, and appears nowhere.
  const std::vector<TaskBlock> four{task("A", at(11), at(12)),
                                    task("B", at(13), at(14)),
                                    task("C", at(15), at(16)),
                                    task("D", at(17), at(18)),
                                    task("Late", at(23, 30), at(0, 30).addDays(1)),
                                    task("Tomorrow", at(9).addDays(1), at(10).addDays(1)),
                                    task("Far", at(0, 10).addDays(2), at(1).addDays(2))};
  EXPECT_EQ(cardsOf(four, at(10), BriefSlot::ahead),
            (QStringList{"UP NEXT | A | 11:00 · in 1h", "LEFT TODAY | 5h | 5 still to do",
                         "THEN | 13:00 B · 15:00 C | finishing 00:30",
                         "TOMORROW | Tomorrow | starts 09:00"}));
}

TEST(DayBriefs, UntitledTasks) {
  // A title of nothing but spaces counts as no title.
  EXPECT_EQ(briefTitle(task("   ", at(9), at(10))), QStringLiteral("Untitled task"));
}

TEST(DayBriefs, TomorrowsPlanAndYesterdaysDoneTask) {
  const QDateTime now(QDate(2026, 5, 6), QTime(10, 0));
  const QDate tomorrow = now.date().addDays(1);
  const std::vector<TaskBlock> tasks{
      task("Dentist", QDateTime(tomorrow, QTime(9, 0)), QDateTime(tomorrow, QTime(10, 0))),
      task("Swim", QDateTime(tomorrow, QTime(18, 0)), QDateTime(tomorrow, QTime(19, 0))),
      task("Report", now.addDays(-1), now.addDays(-1).addSecs(3600), "completed"),
  };
  // The first task of tomorrow gives the name and time, and the number planned is added from two
  // tasks on; with one, as in TheAheadSet, it is left out.
  EXPECT_TRUE(cardsOf(tasks, now, BriefSlot::ahead)
                  .contains("TOMORROW | Dentist | starts 09:00 · 2 planned"));
  // Report was completed, but it ran from 10:00 to 11:00 the day before, so today has nothing
  // done.
  EXPECT_FALSE(cardsOf(tasks, now, BriefSlot::now).join(',').contains("DONE TODAY"));
}

// On the 23-hour day of the spring change, today + 24 h would be 01:00 of the next day: a task
// at 00:30 must still count as tomorrow's, not as later today.
TEST(DayBriefs, TomorrowStartsAtTheCalendarMidnightOnADaylightSavingDay) {
  // Comes before the first QDateTime of the test, because these are local times and their distance
  // from each other depends on the zone in force.
  testing::ScopedTimeZone berlin("Europe/Berlin");
  const QDateTime now(QDate(2026, 3, 29), QTime(10, 0));
  const QDate tomorrow(2026, 3, 30);
  const std::vector<TaskBlock> night{
      task("Night", QDateTime(tomorrow, QTime(0, 30)), QDateTime(tomorrow, QTime(1, 30)))};
  const QStringList ahead = cardsOf(night, now, BriefSlot::ahead);
  // The whole list is printed on failure, which shows under which card the task ended up.
  EXPECT_TRUE(ahead.contains("TOMORROW | Night | starts 00:30")) << ahead.join('\n').toStdString();
  EXPECT_FALSE(ahead.join(',').contains("UP NEXT"));
}

class DayBriefCells : public testing::AppFixture {
 protected:
  DayBriefCells() {
    // Replaced before a test first reads the cards, so that the tick is already set on the held
    // timers and runs only when the test fires it.
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
  }
  std::shared_ptr<testing::HeldTimers> timers = std::make_shared<testing::HeldTimers>();
};

TEST_F(DayBriefCells, FollowTheTasksAndTheHalfMinuteTick) {
  // The subscription keeps the cell in use, so that it goes on following the tasks and the tick
  // between reads.
  auto watch = container().subscribe(dayBriefsProvider(BriefSlot::ahead), [](const auto&) {});
  testing::drainEvents();
  EXPECT_EQ(container().read(dayBriefsProvider(BriefSlot::ahead)).front().line,
            QStringLiteral("Nothing scheduled"));

  const QDateTime now = testing::defaultTestNow();
  // One hour after the test's 10:15, so the task starts at 11:15.
  ASSERT_TRUE(container()
                  .read(taskRepositoryProvider)
                  ->tasks()
                  .createBlock(now.addSecs(3600), now.addSecs(7200))
                  .ok());
  testing::drainEvents();
  // The clock has not moved and no timer was fired: the change in the task store alone rebuilt the
  // card.
  EXPECT_EQ(container().read(dayBriefsProvider(BriefSlot::ahead)).front().detail,
            QStringLiteral("11:15 · in 1h"));

  // The clock moves before the timer fires because the rebuild reads the time at that moment. It
  // is then 10:45, which leaves 30 minutes until 11:15.
  clock().set(now.addSecs(1800));
  // Makes sure that the timer about to be fired is the half-minute tick.
  ASSERT_EQ(timers->live().front()->delay, std::chrono::milliseconds(30000));
  timers->fireNext();
  testing::drainEvents();
  EXPECT_EQ(container().read(dayBriefsProvider(BriefSlot::ahead)).front().detail,
            QStringLiteral("11:15 · in 30m"));
}

}  // namespace
}  // namespace nolvex
