/*
 * Covers focus sessions of two kinds: planned ones, laid out from a template as a chain of rounds
 * and breaks, and timed ones, where a single task is extended, finalized or discarded. Planned
 * sessions share a group id, go to one lane and are undone in one step. Timed changes leave the
 * undo history alone. The last test moves the clock through a planned session to see what is
 * reported as live.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "data/TaskQueries.h"
#include "models/palette/FocusTemplate.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFocusStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

using std::chrono::minutes;

// Rounds last 50 minutes here; a break falls between two rounds and not after the last.
FocusTemplate deepWork(int rounds = 3, int breakMinutes = 15) {
  return FocusTemplate{"deep", "Deep work", "", minutes(50), minutes(breakMinutes), rounds};
}

class FocusSessions : public RepositoryFixture {};

TEST_F(FocusSessions, PlannedSessionAlternatesRoundsAndBreaks) {
  auto made = repo().focus().createFocusSession(at(9), deepWork());
  ASSERT_TRUE(made) << made.error().toStdString();
  const TaskBlocks& tasks = *made;
  // Three rounds and two breaks take 3 * 50 + 2 * 15 = 180 minutes, which fills 9:00 to 12:00.
  ASSERT_EQ(tasks.size(), 5u);
  const QList<std::tuple<QString, QDateTime, QDateTime, quint32>> expected = {
      {"Deep work · 1/3", at(9), at(9, 50), 0xFF8B5CF6},
      {"Break", at(9, 50), at(10, 5), 0xFF2DD4C7},
      {"Deep work · 2/3", at(10, 5), at(10, 55), 0xFF8B5CF6},
      {"Break", at(10, 55), at(11, 10), 0xFF2DD4C7},
      {"Deep work · 3/3", at(11, 10), at(12), 0xFF8B5CF6},
  };
  for (size_t i = 0; i < tasks.size(); ++i) {
    const auto& [title, start, end, color] = expected[static_cast<qsizetype>(i)];
    const TaskBlock& task = tasks[i];
    EXPECT_EQ(task.title, title);
    EXPECT_EQ(task.start, start);
    EXPECT_EQ(task.end, end);
    EXPECT_EQ(task.colorValue, color);
    EXPECT_EQ(task.originalPlannedSeconds, start.secsTo(end));
    EXPECT_EQ(task.groupId, tasks[0].groupId);
    EXPECT_EQ(task.trackId, "default");
    EXPECT_EQ(task.state, "upcoming");
    // Each task is its own root, unlike the parts of a split task; the shared group id is what
    // ties the session together.
    EXPECT_EQ(task.rootTaskId, task.id);
    EXPECT_FALSE(task.streakGroupId);
    const auto events = TaskBlockX::history(task);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].detail, "From Deep work template");
    EXPECT_EQ(stored(task.id), task);
  }
  EXPECT_EQ(undo().state().undoLabel, "Start Deep work session");
  // Five tasks are written but a single step is recorded, so the one undo below empties the
  // database.
  EXPECT_EQ(undo().undoCount(), 1);
  ASSERT_TRUE(undo().undo());
  EXPECT_TRUE(db().getAllBlocks()->empty());
}

TEST_F(FocusSessions, TitlesBreaksAndEmptyTemplates) {
  // A single round gets no "1/1" after its title. The given title is trimmed, and a blank one
  // falls back to the template's name.
  auto one = repo().focus().createFocusSession(at(9), deepWork(1), QString("  Write  "));
  ASSERT_TRUE(one);
  ASSERT_EQ(one->size(), 1u);
  EXPECT_EQ(one->front().title, "Write");
  auto blank = repo().focus().createFocusSession(at(13), deepWork(1), QString("   "));
  EXPECT_EQ(blank->front().title, "Deep work");

  // A break of zero minutes produces no task at all, so the second round starts the moment the
  // first ends.
  auto noBreaks = repo().focus().createFocusSession(at(15), deepWork(2, 0));
  ASSERT_EQ(noBreaks->size(), 2u);
  EXPECT_EQ((*noBreaks)[1].start, (*noBreaks)[0].end);

  // A template of no rounds makes nothing and leaves the undo history as it was.
  const int steps = undo().undoCount();
  auto none = repo().focus().createFocusSession(at(18), deepWork(0));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(undo().undoCount(), steps);
  EXPECT_EQ(undo().state().undoLabel, "Start Deep work session");
}

TEST_F(FocusSessions, BusyDefaultLaneMovesTheWholeSessionTogether) {
  lane("second", "Lane 2", 1);
  // This collides only with the second round, 10:05 to 10:55. The first round would fit the
  // default lane but has to move along with the rest.
  task("default", at(10), at(10, 30));
  auto made = repo().focus().createFocusSession(at(9), deepWork(2));
  ASSERT_TRUE(made);
  ASSERT_EQ(made->size(), 3u);
  for (const TaskBlock& task : *made) EXPECT_EQ(task.trackId, "second");
  EXPECT_EQ((*made)[0].start, at(9));
  EXPECT_EQ((*made)[2].end, at(10, 55));
}

TEST_F(FocusSessions, TimedSessionIsFinalizedExtendedAndDiscarded) {
  const TaskBlock timer = task("default", at(9), at(9, 10));
  ASSERT_TRUE(repo().focus().extendFocusSession(timer.id, at(9, 40)));
  EXPECT_EQ(stored(timer.id).end, at(9, 40));
  // A new end before the current one is accepted but ignored, so extending cannot shorten the
  // session.
  ASSERT_TRUE(repo().focus().extendFocusSession(timer.id, at(9)));
  EXPECT_EQ(stored(timer.id).end, at(9, 40));

  // Finalizing at the very start would give zero length, so the task is kept at one minute: it
  // ends at 9:01 with 60 planned seconds.
  ASSERT_TRUE(repo().focus().finalizeFocusSession(timer.id, at(9)));
  const TaskBlock finished = stored(timer.id);
  EXPECT_EQ(finished.end, at(9, 1));
  EXPECT_EQ(finished.title, "Focus session · 1m");
  EXPECT_EQ(finished.originalPlannedSeconds, 60);
  EXPECT_EQ(finished.state, "completed");
  EXPECT_EQ(finished.completionRatio, 1.0);
  EXPECT_EQ(TaskBlockX::completedSegments(finished), (QList<CompletedSegment>{{at(9), at(9, 1)}}));
  EXPECT_EQ(finished.historyJson, timer.historyJson);
  EXPECT_EQ(undo().undoCount(), 0);

  // A finalized session can still be extended.
  ASSERT_TRUE(repo().focus().extendFocusSession(timer.id, at(9, 30)));
  EXPECT_EQ(stored(timer.id).end, at(9, 30));

  ASSERT_TRUE(repo().focus().discardFocusSession(timer.id));
  EXPECT_FALSE(db().getBlock(timer.id).value());
  // Late calls after the discard succeed without effect; they must not bring the task back.
  ASSERT_TRUE(repo().focus().extendFocusSession(timer.id, at(10)));
  ASSERT_TRUE(repo().focus().finalizeFocusSession(timer.id, at(10)));
  EXPECT_FALSE(db().getBlock(timer.id).value());
  EXPECT_TRUE(repo().focus().discardFocusSession("unknown"));
}

TEST_F(FocusSessions, LiveSessionReportsTheRunningTaskAndRoundsOnly) {
  auto made = repo().focus().createFocusSession(at(9), deepWork());
  ASSERT_TRUE(made);
  ASSERT_TRUE(repo().completion().complete((*made)[0].id));
  // 9:55 falls in the first break, 9:50 to 10:05, so the running task is the break, while the
  // totals count the three rounds and not all five tasks.
  clock().set(at(9, 55));
  auto live = repo().focus().liveFocusSession();
  ASSERT_TRUE(live && live.value());
  EXPECT_EQ((*live)->label, "Break");
  EXPECT_EQ((*live)->done, 1);
  EXPECT_EQ((*live)->total, 3);
  const auto progress = repo().focus().focusSessionProgress(*(*made)[0].groupId);
  EXPECT_EQ(progress->done, 1);
  EXPECT_EQ(progress->total, 3);

  // The last round ends at 12:00 and the end is exclusive, so nothing is live at that moment.
  clock().set(at(12));
  EXPECT_FALSE(repo().focus().liveFocusSession().value());
}

}  // namespace
}  // namespace nolvex::testing
