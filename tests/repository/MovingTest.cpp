#include <gtest/gtest.h>

#include <map>

#include "RepositoryFixture.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

class Moving : public RepositoryFixture {
 protected:
  QString lastDetail(const QString& id) { return TaskBlockX::history(stored(id)).last().detail; }
};

TEST_F(Moving, MoveBlockLandsOnAnotherLaneWhenItsOwnIsBusy) {
  lane("second", "Lane 2", 1);
  const TaskBlock moving = task("default", at(9), at(10));
  task("default", at(10), at(11));
  auto moved = repo().moves().moveBlock(moving.id, hours(1));
  ASSERT_TRUE(moved && moved.value());
  EXPECT_EQ((*moved)->start, at(10));
  EXPECT_EQ((*moved)->trackId, "second");
  EXPECT_EQ(lastDetail(moving.id), "09:00 → 10:00, another lane");
  EXPECT_EQ(undo().state().undoLabel, "Move block");
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(stored(moving.id), moving);
}

TEST_F(Moving, MoveBlockRefusedWhenEveryLaneIsBusyAndZeroShiftWritesNothing) {
  const TaskBlock moving = task("default", at(9), at(10));
  task("default", at(10), at(11));
  auto refused = repo().moves().moveBlock(moving.id, hours(1));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused.value());
  auto same = repo().moves().moveBlock(moving.id, minutes(0));
  ASSERT_TRUE(same && same.value());
  EXPECT_EQ(**same, moving);
  EXPECT_FALSE(undo().state().canUndo);
  EXPECT_EQ(stored(moving.id), moving);
  EXPECT_FALSE(repo().moves().moveBlock("missing", hours(1)).value());
}

TEST_F(Moving, MovingAHabitInstanceMovesItsLaterUnfinishedInstances) {
  lane("second", "Lane 2", 1);
  auto instance = [&](int day, const char* state = "upcoming") {
    TaskBlock row = task("default", QDateTime(QDate(2025, 6, day), QTime(7, 0)),
                         QDateTime(QDate(2025, 6, day), QTime(7, 30)));
    row.recurrenceId = "series";
    row.tagsJson = R"(["habit"])";
    row.state = state;
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  };
  const TaskBlock first = instance(10);
  const TaskBlock later = instance(11);
  const TaskBlock done = instance(12, "completed");
  const TaskBlock blocked = instance(13);
  // Every lane is taken at the new time on the 13th, so that instance stays.
  task("default", QDateTime(QDate(2025, 6, 13), QTime(7, 45)),
       QDateTime(QDate(2025, 6, 13), QTime(8, 0)));
  task("second", QDateTime(QDate(2025, 6, 13), QTime(7, 30)),
       QDateTime(QDate(2025, 6, 13), QTime(8, 0)));

  ASSERT_TRUE(repo().moves().moveBlock(first.id, minutes(30)).value());
  EXPECT_EQ(stored(later.id).start.time(), QTime(7, 30));
  EXPECT_EQ(stored(later.id).historyJson, later.historyJson);
  EXPECT_EQ(stored(done.id), done);
  EXPECT_EQ(stored(blocked.id), blocked);
  EXPECT_EQ(undo().state().undoLabel, "Move habit");
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(stored(later.id), later);
  EXPECT_EQ(undo().state().undoLabel, "Move block");

  // A move by whole days keeps the time of day, so the series stays.
  ASSERT_TRUE(repo().moves().moveBlock(later.id, hours(24 * 7)).value());
  EXPECT_EQ(undo().state().undoLabel, "Move block");
}

TEST_F(Moving, MoveManyIgnoresItsOwnSetButNotOthers) {
  const TaskBlock a = task("default", at(9), at(10));
  const TaskBlock b = task("default", at(10), at(11));
  auto moved = repo().moves().moveMany({a.id, b.id}, hours(1));
  ASSERT_TRUE(moved && *moved);
  EXPECT_EQ(stored(a.id).start, at(10));
  EXPECT_EQ(stored(b.id).start, at(11));
  EXPECT_EQ(undo().state().undoLabel, "Move 2 blocks");

  task("default", at(13), at(14));
  auto refused = repo().moves().moveMany({a.id, b.id}, hours(2));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(*refused);
  EXPECT_EQ(stored(b.id).start, at(11));
  EXPECT_TRUE(*repo().moves().moveMany({a.id}, minutes(0)));
}

// Each move of a set compared with the check over every live task: a task longer than any other
// that began days before still stands in the way, one ending exactly where the set lands does
// not, and trashed and tray tasks never do.
TEST_F(Moving, MoveManyMeetsTheSameTasksAsACheckOverEveryTask) {
  lane("side", "Side", 1);
  const TaskBlock a = task("side", at(10), at(11));
  const TaskBlock b = task("default", at(10), at(11));
  const TaskBlock longest = task("default", at(0).addDays(-3), at(14));
  const TaskBlock other = task("side", at(9), at(10));
  task("side", at(11), at(12), false, true);  // in the trash
  task("side", at(12), at(13), true);         // in the tray

  const auto straight = [&](const QSet<QString>& ids, qint64 shiftMs) {
    const TaskBlocks all = repo().tasks().getAllBlocks().value();
    for (const TaskBlock& mover : all) {
      if (!ids.contains(mover.id)) continue;
      const QDateTime start = mover.start.addMSecs(shiftMs);
      const QDateTime end = mover.end.addMSecs(shiftMs);
      for (const TaskBlock& near : all) {
        if (near.unscheduled || ids.contains(near.id) || near.trackId != mover.trackId) continue;
        if (near.start < end && start < near.end) return false;
      }
    }
    return true;
  };
  const std::vector<std::pair<QSet<QString>, qint64>> cases{
      {{b.id}, 3'600'000},             // within the longest task, which began days before
      {{a.id}, -3'600'000},            // exactly onto "other"
      {{a.id}, -1'800'000},            // half onto "other"
      {{a.id}, 3'600'000},             // onto the trashed task's time
      {{a.id}, 7'200'000},             // onto the tray task's time
      {{a.id, other.id}, 1'800'000},   // the set ignores itself
      {{a.id, other.id}, -60'000'000}, // both into the clear morning
  };
  for (const auto& [ids, shiftMs] : cases) {
    const bool expected = straight(ids, shiftMs);
    const auto moved = repo().moves().moveMany(ids, std::chrono::milliseconds(shiftMs));
    ASSERT_TRUE(moved.ok()) << moved.error().toStdString();
    EXPECT_EQ(*moved, expected) << shiftMs;
    if (*moved) {
      ASSERT_TRUE(undo().undo().ok());
    }
  }
  EXPECT_EQ(stored(longest.id), longest);
  EXPECT_EQ(stored(a.id), a);
}

TEST_F(Moving, RippleCarriesFollowersAndRefusesRunningIntoEarlierTasks) {
  const TaskBlock before = task("default", at(8), at(9));
  const TaskBlock lead = task("default", at(9), at(10));
  TaskBlock finished = task("default", at(10), at(11));
  finished.state = "completed";
  ASSERT_TRUE(db().upsertBlock(finished.toCompanion()));
  const TaskBlock last = task("default", at(11), at(12));

  EXPECT_EQ(TaskMoveStore::rippleFollowers(lead, repo().tasks().getAllBlocks().value()),
            (QSet<QString>{finished.id, last.id}));
  auto refused = repo().moves().rippleMove(lead.id, minutes(-30));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(*refused);

  ASSERT_TRUE(*repo().moves().rippleMove(lead.id, minutes(30)));
  EXPECT_EQ(stored(finished.id).start, at(10, 30));
  EXPECT_EQ(stored(last.id).end, at(12, 30));
  EXPECT_EQ(stored(before.id), before);
  EXPECT_EQ(undo().state().undoLabel, "Ripple 3 blocks");

  ASSERT_TRUE(*repo().moves().rippleMove(last.id, minutes(30)));
  EXPECT_EQ(undo().state().undoLabel, "Move block");
  EXPECT_FALSE(*repo().moves().rippleMove("missing", minutes(30)));
}

// Each ripple compared with the reading over every live task: the later scheduled tasks on the
// lead's lane follow (tray, trashed and other lanes' tasks stay), and the ripple is refused when
// a moved task would overlap one that stays, however long before it began.
TEST_F(Moving, RippleMovesWhatAReadingOverEveryTaskMoves) {
  lane("side", "Side", 1);
  const TaskBlock longest = task("default", at(0).addDays(-3), at(6));
  const TaskBlock lead = task("default", at(9), at(10));
  const TaskBlock sameStart = task("default", at(9), at(9, 30));
  const TaskBlock later = task("default", at(12), at(13));
  const TaskBlock aside = task("side", at(10, 30), at(11));
  task("default", at(11), at(12), true);         // in the tray
  task("default", at(14), at(15), false, true);  // in the trash
  const TaskBlock earlier = task("side", at(7), at(8));

  // The ids a ripple of the task moves, or none when it is refused, read from every task.
  const auto straight = [&](const TaskBlock& from, qint64 shiftMs) {
    const TaskBlocks all = repo().tasks().getAllBlocks().value();
    QSet<QString> moving = TaskMoveStore::rippleFollowers(from, all);
    for (const TaskBlock& row : all) {
      if (row.unscheduled) moving.remove(row.id);
    }
    moving.insert(from.id);
    for (const TaskBlock& mover : all) {
      if (!moving.contains(mover.id)) continue;
      const QDateTime start = mover.start.addMSecs(shiftMs);
      const QDateTime end = mover.end.addMSecs(shiftMs);
      for (const TaskBlock& near : all) {
        if (near.unscheduled || moving.contains(near.id) || near.trackId != mover.trackId) continue;
        if (near.start < end && start < near.end) return QSet<QString>();
      }
    }
    return moving;
  };
  const std::vector<std::pair<TaskBlock, qint64>> cases{
      {lead, 1'800'000},           // carries the task starting with it and the later one
      {lead, -10'800'000},         // exactly onto the longest task's end: allowed
      {lead, -11'400'000},         // into the longest task, which began days before: refused
      {aside, -10'800'000},        // half onto the other lane's earlier task: refused
      {aside, -9'000'000},         // starting where it ends: allowed
      {later, 5'400'000},          // over the trashed task's time
  };
  for (const auto& [from, shiftMs] : cases) {
    const QSet<QString> expected = straight(stored(from.id), shiftMs);
    std::map<QString, TaskBlock> before;
    const TaskBlocks rows = repo().tasks().getAllBlocks().value();
    for (const TaskBlock& row : rows) before[row.id] = row;
    const auto rippled = repo().moves().rippleMove(from.id, std::chrono::milliseconds(shiftMs));
    ASSERT_TRUE(rippled.ok()) << rippled.error().toStdString();
    EXPECT_EQ(*rippled, !expected.isEmpty()) << from.id.toStdString() << " " << shiftMs;
    for (const auto& [id, row] : before) {
      const QDateTime start = stored(id).start;
      const bool moved = start != row.start;
      EXPECT_EQ(moved, expected.contains(id)) << id.toStdString() << " " << shiftMs;
      if (moved) {
        EXPECT_EQ(start, row.start.addMSecs(shiftMs));
      }
    }
    if (*rippled) {
      ASSERT_TRUE(undo().undo().ok());
    }
  }
  EXPECT_EQ(stored(lead.id), lead);
  EXPECT_EQ(stored(sameStart.id), sameStart);
  EXPECT_EQ(stored(earlier.id), earlier);
}

TEST_F(Moving, ResizeKeepsFiveMinutesWhenTheRangeWouldNotBePositive) {
  const TaskBlock row = task("default", at(9), at(10));
  auto startAfterEnd = repo().moves().resizeBlock(row.id, at(11), std::nullopt);
  ASSERT_TRUE(startAfterEnd && startAfterEnd.value());
  EXPECT_EQ((*startAfterEnd)->start, at(9, 55));
  EXPECT_EQ((*startAfterEnd)->end, at(10));
  EXPECT_EQ(TaskBlockX::history(**startAfterEnd).last().type, HistoryEventType::resized);
  EXPECT_EQ(undo().state().undoLabel, "Resize block");

  auto endBeforeStart = repo().moves().resizeBlock(row.id, std::nullopt, at(8));
  ASSERT_TRUE(endBeforeStart && endBeforeStart.value());
  EXPECT_EQ((*endBeforeStart)->start, at(9, 55));
  EXPECT_EQ((*endBeforeStart)->end, at(10));
}

TEST_F(Moving, RelocateRefusesEmptyRangesUnofferedAndBusyLanes) {
  lane("second", "Lane 2", 1);
  lane("old", "Old", 2, std::nullopt, true);
  const TaskBlock row = task("default", at(9), at(10));
  task("second", at(14), at(15));
  EXPECT_FALSE(repo().moves().relocateBlock(row.id, at(12), at(12), "second").value());
  EXPECT_FALSE(repo().moves().relocateBlock(row.id, at(12), at(11), "second").value());
  EXPECT_FALSE(repo().moves().relocateBlock(row.id, at(12), at(13), "old").value());
  EXPECT_FALSE(repo().moves().relocateBlock(row.id, at(14), at(15), "second").value());
  EXPECT_FALSE(undo().state().canUndo);

  auto moved = repo().moves().relocateBlock(row.id, at(12), at(13), "second");
  ASSERT_TRUE(moved && moved.value());
  EXPECT_EQ((*moved)->trackId, "second");
  EXPECT_EQ(lastDetail(row.id), "09:00 → 12:00, another lane");
  EXPECT_EQ(undo().state().undoLabel, "Move block");
}

TEST_F(Moving, LanesForPlacesABatchSoThatLaterPairsAvoidEarlierOnes) {
  lane("second", "Lane 2", 1);
  const TaskBlock a = task("default", at(9), at(10));
  const TaskBlock b = task("default", at(12), at(13));
  TaskBlock aMoved = a;
  aMoved.start = at(11);
  aMoved.end = at(12);
  TaskBlock bMoved = b;
  bMoved.start = at(11);
  bMoved.end = at(12);
  auto lanes = repo().moves().lanesFor({{a, aMoved}, {b, bMoved}});
  ASSERT_TRUE(lanes);
  EXPECT_EQ(lanes->value(a.id), std::optional<QString>("default"));
  EXPECT_EQ(lanes->value(b.id), std::optional<QString>("second"));
}

}  // namespace
}  // namespace nolvex::testing
