/*
 * Checks how tasks are created, scheduled, moved to the tray and read back through the task store.
 * Calls that change an existing task return a result holding an optional row, so tests check first
 * for success and then for a row. Undo labels and counts are checked beside the stored rows, since
 * a change should leave one step that can be undone and redone. The fixture's clock decides the
 * creation time and the next free slot.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class TaskRepositoryCore : public RepositoryFixture {};

TEST_F(TaskRepositoryCore, CreateBlockBuildsTheNewRowAndItsUndoStep) {
  auto created = repo().tasks().createBlock(at(10), at(10));
  ASSERT_TRUE(created) << created.error().toStdString();
  const TaskBlock row = *created;
  // An empty span is stretched to 15 minutes, and the planned length follows the stretched span,
  // not the one asked for.
  EXPECT_EQ(row.start.secsTo(row.end), 900);
  EXPECT_EQ(row.originalPlannedSeconds, 900);
  EXPECT_EQ(row.state, "upcoming");
  EXPECT_EQ(row.priority, "none");
  EXPECT_EQ(row.checklistJson, "[]");
  EXPECT_EQ(row.rootTaskId, row.id);
  EXPECT_EQ(row.trackId, "default");
  EXPECT_FALSE(row.unscheduled);
  EXPECT_TRUE(row.pageBlocksJson);
  const auto events = TaskBlockX::history(row);
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].type, HistoryEventType::created);
  EXPECT_EQ(events[0].detail, "Created");
  EXPECT_EQ(events[0].timestamp, clock().now());
  const auto& palette = TaskStore::kAutoColors;
  // Without a given colour the row must take one from the palette; which one is left open.
  EXPECT_NE(std::find(palette.begin(), palette.end(), static_cast<quint32>(row.colorValue)),
            palette.end());
  EXPECT_EQ(stored(row.id), row);

  EXPECT_EQ(undo().state().undoLabel, "Create block");
  ASSERT_TRUE(undo().undo());
  EXPECT_FALSE(db().getBlock(row.id).value());
  EXPECT_EQ(undo().state().redoLabel, "Create block");
  ASSERT_TRUE(undo().redo());
  // Redo brings back the same row, including its id and history, rather than creating a new one.
  EXPECT_EQ(stored(row.id), row);
}

TEST_F(TaskRepositoryCore, CreateBlockOptions) {
  // The end lies before the start here, and again the row becomes 15 minutes long. The title keeps
  // its spaces.
  auto coloured =
      repo().tasks().createBlock(at(9), at(8), {.title = " Plan ", .color = 0xFF123456});
  ASSERT_TRUE(coloured);
  EXPECT_EQ(coloured->title, " Plan ");
  EXPECT_EQ(coloured->colorValue, 0xFF123456);
  EXPECT_EQ(coloured->start.secsTo(coloured->end), 900);

  // Unscheduled tasks keep the lane and times they were given, even a lane that does not exist.
  auto tray =
      repo().tasks().createBlock(at(9), at(10), {.trackId = "nowhere", .unscheduled = true});
  ASSERT_TRUE(tray);
  EXPECT_EQ(tray->trackId, "nowhere");
  EXPECT_EQ(tray->start, at(9));
  // The unknown lane is kept on the row but not created.
  EXPECT_EQ(lanes().size(), 1u);
}

TEST_F(TaskRepositoryCore, CreateUnscheduledRecordsOneStepWithTheFinalRow) {
  const auto rowsWritten = [this] {
    // SQLite's total_changes() adds up the rows changed since the connection opened, so the
    // difference between two readings counts the writes made in between.
    return db().selectValue(QStringLiteral("SELECT total_changes()")).value().toInteger();
  };
  const qint64 before = rowsWritten();
  auto created = repo().tasks().createUnscheduled("Later");
  EXPECT_EQ(rowsWritten() - before, 1) << "the tray task is written once, already flagged";
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->unscheduled);
  EXPECT_EQ(created->start, clock().now());
  EXPECT_EQ(created->start.secsTo(created->end), 3600);
  EXPECT_EQ(undo().undoCount(), 1);
  EXPECT_EQ(undo().state().undoLabel, "Create block");
  ASSERT_TRUE(undo().undo());
  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(stored(created->id), *created);
}

TEST_F(TaskRepositoryCore, ScheduleToTheNextHalfHour) {
  const struct {
    int minute;
    // The slot lies strictly after the current time: at 10:30 sharp the task goes to 11:00, not
    // 10:30.
    QDateTime expected;
  } cases[] = {{0, at(10, 30)}, {29, at(10, 30)}, {30, at(11)}, {59, at(11)}};
  for (const auto& c : cases) {
    clock().set(at(10, c.minute));
    const TaskBlock tray = task("default", at(10), at(10, 45), /*unscheduled=*/true);
    auto scheduled = repo().tasks().scheduleBlock(tray.id);
    ASSERT_TRUE(scheduled && scheduled.value());
    const TaskBlock row = **scheduled;
    EXPECT_EQ(row.start, c.expected) << c.minute;
    // The 45 minutes of the tray task survive the move.
    EXPECT_EQ(row.start.secsTo(row.end), 2700);
    EXPECT_FALSE(row.unscheduled);
    EXPECT_EQ(TaskBlockX::history(row).back().detail,
              QStringLiteral("Scheduled for ") + c.expected.toString("HH:mm"));
    EXPECT_EQ(undo().state().undoLabel, "Schedule task");
    ASSERT_TRUE(repo().tasks().unscheduleBlock(row.id));  // out of the way of the next case
  }
}

TEST_F(TaskRepositoryCore, ScheduleIgnoresTheTaskItselfAndHonoursLength) {
  const TaskBlock own = task("default", at(11), at(12));
  // The new slot, 11:30 to 11:40, lies inside the task's own old one. If the task blocked itself,
  // it could not keep this start or lane.
  auto moved = repo().tasks().scheduleBlock(own.id, {.start = at(11, 30), .seconds = 600});
  ASSERT_TRUE(moved && moved.value());
  EXPECT_EQ((*moved)->start, at(11, 30));
  EXPECT_EQ((*moved)->originalPlannedSeconds, 600);
  EXPECT_EQ((*moved)->trackId, "default");
}

TEST_F(TaskRepositoryCore, UnscheduleAndUnknownIds) {
  const TaskBlock row = task("default", at(11), at(12));
  auto tray = repo().tasks().unscheduleBlock(row.id);
  ASSERT_TRUE(tray && tray.value());
  EXPECT_TRUE((*tray)->unscheduled);
  // The tray keeps the old start; just the flag, the history and updatedAt show the move.
  EXPECT_EQ((*tray)->start, at(11));
  EXPECT_EQ(TaskBlockX::history(**tray).back().detail, "Moved to the tray");
  EXPECT_EQ((*tray)->updatedAt, clock().now());
  EXPECT_EQ(undo().state().undoLabel, "Unschedule task");

  const int steps = undo().undoCount();
  auto missing = repo().tasks().unscheduleBlock("missing");
  // An unknown id is no failure: the result succeeds with no row in it, and no undo step is
  // recorded.
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing.value());
  EXPECT_FALSE(repo().tasks().scheduleBlock("missing").value());
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(TaskRepositoryCore, TrashedTasksChangeLikeLiveOnes) {
  const TaskBlock trashed = task("default", at(11), at(12), false, /*deleted=*/true);
  auto changed = repo().tasks().unscheduleBlock(trashed.id);
  ASSERT_TRUE(changed && changed.value());
  // The change reaches a deleted row without bringing it back.
  EXPECT_TRUE((*changed)->deleted);
}

TEST_F(TaskRepositoryCore, PersonalBlocksLeaveSharedLanesOut) {
  lane("L2", "Shared", 1, QStringLiteral("space-1"));
  // A space id of blanks counts as none, so this lane's task is still personal. So is a task whose
  // lane does not exist.
  lane("L3", "Blank", 2, QStringLiteral("  "));
  const TaskBlock own = task("default", at(11), at(12));
  task("L2", at(11), at(12));
  const TaskBlock blank = task("L3", at(13), at(14));
  const TaskBlock stray = task("gone", at(15), at(16));
  auto personal = repo().tasks().personalBlocks();
  ASSERT_TRUE(personal);
  ASSERT_EQ(personal->size(), 3u);
  EXPECT_EQ((*personal)[0].id, own.id);
  EXPECT_EQ((*personal)[1].id, blank.id);
  EXPECT_EQ((*personal)[2].id, stray.id);
}

TEST_F(TaskRepositoryCore, RangeWatchReEmitsAfterAWrite) {
  // Declared before the watch, whose callback holds a reference to it, so it is destroyed after
  // the watch.
  std::vector<size_t> sizes;
  DatabaseWatch watch = repo().tasks().watchRange(at(9), at(12), [&](Result<TaskBlocks> rows) {
    ASSERT_TRUE(rows);
    sizes.push_back(rows->size());
  });
  // The first result arrives during the call, before events are drained.
  ASSERT_EQ(sizes, std::vector<size_t>{0});
  ASSERT_TRUE(repo().tasks().createBlock(at(10), at(11)));
  ASSERT_TRUE(repo().tasks().createUnscheduled("tray"));  // never in a range
  drainEvents();
  // Two writes give one further result, delivered while events are drained, and the tray task is
  // not in it.
  EXPECT_EQ(sizes, (std::vector<size_t>{0, 1}));
}

}  // namespace
}  // namespace nolvex::testing
