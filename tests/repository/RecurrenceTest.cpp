/*
 * Runs the recurrence calls of the habit store against a real test database: repeating by days,
 * repeating on chosen weekdays, stopping a series, reading its family and pattern, and adaptive
 * spacing. The recurrence tests write one task, make it the template of a series, then read the
 * template and the series back by recurrence id, so they check what was saved. The template is
 * itself the first member of its series, so sizes are one above the number of repeats. The
 * adaptive spacing test looks at the rows the calls return instead.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/HabitStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class Recurrence : public RepositoryFixture {
 protected:
  // Hides the base fixture's helper of the same name, which takes other parameters. The checklist
  // item starts out done, so a test can tell an instance whose list was reset from one whose list
  // was copied. The returned row matches the stored one and can be compared with it whole.
  TaskBlock titled(const QDateTime& start, const QDateTime& end, const QString& title = "T") {
    TaskBlock row = task("default", start, end);
    row.title = title;
    row.checklistJson = encodeChecklist({ChecklistItem{.id = "a", .text = "Step", .done = true}});
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }
  // A failed read gives an empty list, the same as a series without members.
  TaskBlocks series(const QString& id) { return db().getRecurrenceInstances(id).valueOr({}); }
};

TEST_F(Recurrence, EveryNDaysWritesNinetyDaysOfInstances) {
  // The counts fit 90 divided by the interval, rounded up, with four as the least: 7 gives 13, 22
  // gives 5, and 45 gives 4 rather than 2, which carries that series to day 180.
  for (const auto& [days, count] : {std::pair{1, 90}, {7, 13}, {22, 5}, {45, 4}}) {
    const TaskBlock row = titled(at(7), at(8));
    ASSERT_TRUE(repo().habits().setRepeatEvery(row.id, days));
    const TaskBlock templ = stored(row.id);
    ASSERT_TRUE(templ.recurrenceId);
    EXPECT_EQ(templ.recurrenceIntervalDays, days);
    const TaskBlocks members = series(*templ.recurrenceId);
    ASSERT_EQ(members.size(), static_cast<size_t>(count + 1)) << days;
    const TaskBlock& last = members.back();
    EXPECT_EQ(last.start, at(7).addDays(qint64(days) * count));
    EXPECT_EQ(last.rootTaskId, last.id);
    EXPECT_EQ(last.recurrenceIntervalDays, days);
    EXPECT_FALSE(last.recurrenceRule);
    EXPECT_FALSE(last.unscheduled);
    // The template's item is done, so this holds only if a repeat by days resets the list.
    EXPECT_FALSE(TaskBlockX::checklist(last)[0].done);
    EXPECT_EQ(TaskBlockX::history(last)[0].detail, "Repeats from \"T\"");
    ASSERT_TRUE(db().hardDeleteBlock(row.id));
    // The template is among the members and already gone; the assertion asks that the call
    // succeeds, not that it removed a row.
    for (const TaskBlock& member : members) ASSERT_TRUE(db().hardDeleteBlock(member.id));
  }
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(Recurrence, ChangingTheRepeatReplacesOnlyUpcomingInstances) {
  const TaskBlock row = titled(at(7), at(8));
  ASSERT_TRUE(repo().habits().setRepeatEvery(row.id, 1));
  const QString seriesId = *stored(row.id).recurrenceId;
  TaskBlocks members = series(seriesId);
  TaskBlock done = members[1];
  done.state = "completed";
  ASSERT_TRUE(db().upsertBlock(done.toCompanion()));
  TaskBlock missed = members[2];
  missed.state = "missed";
  ASSERT_TRUE(db().upsertBlock(missed.toCompanion()));

  ASSERT_TRUE(repo().habits().setRepeatEvery(row.id, 2));
  members = series(seriesId);
  // The template, the completed and the missed instance, and 45 new ones at two-day steps up to
  // day 90. The missed one sits on day two and does not stand in for a new instance there.
  EXPECT_EQ(members.size(), 1u + 2u + 45u);
  EXPECT_EQ(*stored(row.id).recurrenceId, seriesId);
  EXPECT_EQ(stored(done.id).state, "completed");
  EXPECT_EQ(stored(missed.id).state, "missed");

  // Zero ends the repeat: the template leaves the series and the upcoming instances go, while the
  // completed and the missed one keep the series id.
  ASSERT_TRUE(repo().habits().setRepeatEvery(row.id, 0));
  EXPECT_FALSE(stored(row.id).recurrenceId);
  EXPECT_EQ(series(seriesId).size(), 2u);

  const TaskBlock single = titled(at(12), at(13));
  ASSERT_TRUE(repo().habits().setRepeatEvery(single.id, 0));
  // On a task that never repeated, zero must change no field at all.
  EXPECT_EQ(stored(single.id), single);
}

TEST_F(Recurrence, WeekdaySetFromAMonday) {
  const QDateTime monday(QDate(2025, 6, 9), QTime(9, 30));
  const TaskBlock row = titled(monday, monday.addSecs(1800));
  const WeekdaySetRule rule{{1, 3, 5}};
  ASSERT_TRUE(repo().habits().setWeekdaySetRecurrence(row.id, rule));
  const TaskBlock templ = stored(row.id);
  EXPECT_EQ(templ.recurrenceRule, "weekdays:mon,wed,fri");
  EXPECT_FALSE(templ.recurrenceIntervalDays);
  const TaskBlocks members = series(*templ.recurrenceId);
  // The template on Monday 9 June and twelve repeats, three a week for four weeks: 11 and 13 June
  // come first, 7 July last.
  ASSERT_EQ(members.size(), 13u);
  EXPECT_EQ(members[1].start, QDateTime(QDate(2025, 6, 11), QTime(9, 30)));
  EXPECT_EQ(members[1].end, QDateTime(QDate(2025, 6, 11), QTime(10, 0)));
  EXPECT_EQ(members[1].recurrenceRule, "weekdays:mon,wed,fri");
  // Unlike a repeat by days, a weekday repeat carries the checklist over with its ticks.
  EXPECT_TRUE(TaskBlockX::checklist(members[1])[0].done);
  EXPECT_EQ(TaskBlockX::history(members[1])[0].detail, rule.label());
  EXPECT_EQ(members.back().start, QDateTime(QDate(2025, 7, 7), QTime(9, 30)));

  ASSERT_TRUE(repo().habits().setWeekdaySetRecurrence(row.id, std::nullopt));
  EXPECT_FALSE(stored(row.id).recurrenceRule);
  EXPECT_FALSE(stored(row.id).recurrenceId);
  EXPECT_TRUE(series(*templ.recurrenceId).empty());
}

TEST_F(Recurrence, StopRecurrenceUntiesEveryInstanceInOneStep) {
  const TaskBlock row = titled(at(7), at(8));
  ASSERT_TRUE(repo().habits().setRepeatEvery(row.id, 30));
  const QString seriesId = *stored(row.id).recurrenceId;
  ASSERT_TRUE(repo().habits().stopRecurrence(seriesId));
  EXPECT_TRUE(series(seriesId).empty());
  // An interval of 30 makes four repeats, so five tasks remain as single ones: stopping unties
  // them and deletes none.
  EXPECT_EQ(db().getAllBlocks()->size(), 5u);
  EXPECT_EQ(undo().state().undoLabel, "Stop repeating");
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(series(seriesId).size(), 5u);
}

TEST_F(Recurrence, FamilyAndWeekdayPattern) {
  EXPECT_TRUE(repo().habits().recurrenceFamily("none")->empty());
  EXPECT_EQ(*repo().habits().weekdayPattern("none"), (std::array<double, 7>{}));
  const QDateTime monday(QDate(2025, 6, 2), QTime(9, 0));
  const TaskBlock row = titled(monday, monday.addSecs(3600));
  ASSERT_TRUE(repo().habits().setRepeatEvery(row.id, 7));
  TaskBlocks members = series(*stored(row.id).recurrenceId);
  const QStringList states = {"completed", "completed", "missed", "missed", "cancelled"};
  // Starts at the template, so the five states fall on five Mondays from 2 June on.
  for (int i = 0; i < states.size(); ++i) {
    members[i].state = states[i];
    ASSERT_TRUE(db().upsertBlock(members[i].toCompanion()));
  }
  auto pattern = *repo().habits().weekdayPattern(row.id);
  // Index 0 is Monday. Two completed and two missed give 2 / 4 = 0.5; counting the cancelled one
  // would give 0.4, and the later untouched instances do not count either.
  EXPECT_EQ(pattern[0], 0.5);
  EXPECT_EQ(pattern[1], 0.0);
  EXPECT_EQ(repo().habits().recurrenceFamily(members[3].id)->size(), members.size());
}

TEST_F(Recurrence, AdaptiveSpacingSwitches) {
  const TaskBlock row = titled(at(7), at(8));
  auto on = repo().habits().enableAdaptiveSpacing(row.id);
  ASSERT_TRUE(on && on.value());
  EXPECT_EQ((*on)->adaptiveIntervalDays, 1);
  EXPECT_EQ((*on)->adaptiveEaseFactor, 2.5);
  // Switching the spacing on leaves the time of the last edit as it was.
  EXPECT_EQ((*on)->updatedAt, row.updatedAt);
  EXPECT_EQ(undo().state().undoLabel, "Enable adaptive spacing");
  auto off = repo().habits().disableAdaptiveSpacing(row.id);
  EXPECT_FALSE((*off)->adaptiveIntervalDays);
  EXPECT_FALSE((*off)->adaptiveEaseFactor);
  EXPECT_EQ(undo().state().undoLabel, "Disable adaptive spacing");
}

}  // namespace
}  // namespace nolvex::testing
