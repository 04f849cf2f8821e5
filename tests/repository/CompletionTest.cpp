/*
 * Drives tasks through the completion store and checks what each action leaves behind: state and
 * ratio, worked segments, history, reward points, companion memory, the cue and the undo label.
 * State, segments and history belong to the block, while points, rewards and the companion record
 * sit in one shared stats record. Undoing a completion restores the block and leaves the points
 * and the companion's memory. Tests set the clock by hand where the time matters, since it shapes
 * both the worked segment and the history detail.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "data/AppStatsQueries.h"
#include "data/TaskQueries.h"
#include "models/companion/CompanionSettings.h"
#include "models/palette/Reward.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/companion/CompanionTeachingCells.h"
#include "state/repository/CompletionCue.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class Completion : public RepositoryFixture {
 protected:
  // A task from 10:00 to 11:00 on the default lane with the title and priority given.
  TaskBlock planned(const QString& title = "Write", const QString& priority = "none") {
    // The title and priority are set after the row was made, so it is written once more. The
    // returned copy then matches the database, and a test can later compare stored rows with it.
    TaskBlock row = task("default", at(10), at(11));
    row.title = title;
    row.priority = priority;
    // EXPECT is needed here because the ASSERT macros return without a value and do not compile in
    // a function that returns one.
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }
  // A failed read or a stats record that does not exist yet counts as 0 points.
  qint64 points() {
    auto stats = db().getAppStats();
    return stats && stats.value() ? (*stats)->rewardPoints : 0;
  }
  CompanionSettings companion() {
    auto stats = db().getAppStats();
    // The read, the record and its JSON can each be absent. They are tested from left to right, so
    // nothing is dereferenced before it is known to be there.
    const QString text =
        stats && stats.value() && (*stats)->companionJson ? *(*stats)->companionJson : QString();
    return CompanionSettings::decode(text, clock().now());
  }
};

TEST_F(Completion, SegmentFollowsWhereNowLiesInThePlan) {
  // The end comes before the start in this struct, so the cases below list now, end, start.
  struct Case {
    QDateTime now;
    QDateTime segmentEnd;
    QDateTime segmentStart;
  };
  // The end of the segment is the current time held within the plan of 10:00 to 11:00. At 9:00 it
  // is 10:00, which gives an empty segment; at 10:20 it is 10:20; at 12:00 it is 11:00. The start
  // is 10:00 in each case.
  for (const Case& c : {Case{at(9), at(10), at(10)}, Case{at(10, 20), at(10, 20), at(10)},
                        Case{at(12), at(11), at(10)}}) {
    clock().set(c.now);
    const TaskBlock row = planned();
    auto done = repo().completion().complete(row.id);
    ASSERT_TRUE(done && done.value());
    const auto segments = TaskBlockX::completedSegments(**done);
    ASSERT_EQ(segments.size(), 1);
    EXPECT_EQ(segments[0].start, c.segmentStart);
    EXPECT_EQ(segments[0].end, c.segmentEnd);
    EXPECT_EQ((*done)->state, "completed");
    EXPECT_EQ((*done)->completionRatio, 1.0);
    const auto events = TaskBlockX::history(**done);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().type, HistoryEventType::completed);
    // The history keeps the real time of completion, even where the segment was cut to the plan.
    EXPECT_EQ(events.last().detail, c.now.toString("HH:mm"));
    EXPECT_EQ(stored(row.id), **done);
  }
}

TEST_F(Completion, PointsByPriorityEarnedOncePerCompletion) {
  const QList<std::pair<QString, qint64>> table = {
      {"none", 5}, {"low", 8}, {"medium", 10}, {"high", 15}, {"anyhow", 20}};
  // Points add up in one record, so the expected value is a running total: 5, 13, 23, 38 and 58.
  qint64 expected = 0;
  for (const auto& [priority, earned] : table) {
    const TaskBlock row = planned("Task", priority);
    ASSERT_TRUE(repo().completion().complete(row.id));
    expected += earned;
    EXPECT_EQ(points(), expected) << priority.toStdString();
  }

  const TaskBlock high = planned("Twice", "high");
  clock().set(at(10, 30));
  ASSERT_TRUE(repo().completion().complete(high.id));
  expected += 15;
  // The task is already completed, so this call succeeds without earning again.
  auto again = repo().completion().complete(high.id);
  ASSERT_TRUE(again && again.value());
  EXPECT_EQ(points(), expected);
  // The second completion adds its history event but no second worked segment.
  EXPECT_EQ(TaskBlockX::completedSegments(**again).size(), 1);
  EXPECT_EQ(TaskBlockX::history(**again).size(), 2);

  // Reopening resets the state and the ratio only: the worked segment stays, the points are not
  // taken back, and the history grows by one event.
  auto reopened = repo().completion().reopen(high.id);
  ASSERT_TRUE(reopened && reopened.value());
  EXPECT_EQ((*reopened)->state, "upcoming");
  EXPECT_EQ((*reopened)->completionRatio, 0.0);
  EXPECT_EQ(TaskBlockX::completedSegments(**reopened).size(), 1);
  EXPECT_EQ(TaskBlockX::history(**reopened).last().type, HistoryEventType::reopened);
  EXPECT_EQ(points(), expected);
  // Once reopened, the task can earn its 15 points a second time.
  ASSERT_TRUE(repo().completion().complete(high.id));
  EXPECT_EQ(points(), expected + 15);
}

TEST_F(Completion, UndoRestoresTheRowButKeepsPointsAndMemory) {
  const TaskBlock row = planned("Read a chapter");
  ASSERT_TRUE(repo().completion().complete(row.id));
  EXPECT_EQ(undo().state().undoLabel, "Complete block");
  ASSERT_TRUE(undo().undo());
  // The whole row is compared, so the history event and the segment must be gone as well as the
  // state.
  EXPECT_EQ(stored(row.id), row);
  EXPECT_EQ(points(), 5);
  ASSERT_EQ(companion().episodes.size(), 1);
  EXPECT_EQ(companion().episodes[0].kind, EpisodeKind::taskCompleted);
  EXPECT_EQ(companion().episodes[0].subject, "Read a chapter");
}

TEST_F(Completion, CompanionEpisodesAreFoldedAndBlankTitlesLeaveNone) {
  // A blank title still earns its points; only the memory is skipped.
  const TaskBlock blank = planned("   ");
  ASSERT_TRUE(repo().completion().complete(blank.id));
  EXPECT_EQ(points(), 5);
  EXPECT_TRUE(companion().episodes.isEmpty());

  // Five separate tasks share one title, so the companion keeps a single episode and counts them
  // in its detail.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(repo().completion().complete(planned("Stretch").id));
  const auto episodes = companion().episodes;
  ASSERT_EQ(episodes.size(), 1);
  EXPECT_EQ(episodes[0].detail, "x5");
}

TEST_F(Completion, UnreadableCompanionRecordIsNotOverwritten) {
  AppStatsCompanion row = AppStatsCompanion::insert("singleton");
  // This is valid JSON that does not decode as companion settings. Completing a task must leave
  // the text exactly as it was, while the points in the same record still go up.
  row.companionJson = QStringLiteral("{\"visible\":\"yes\"}");
  ASSERT_TRUE(db().upsertAppStats(row));
  ASSERT_TRUE(repo().completion().complete(planned("Write").id));
  EXPECT_EQ(*db().getAppStats().value()->companionJson, "{\"visible\":\"yes\"}");
  EXPECT_EQ(points(), 5);
}

TEST_F(Completion, LessonCommandFinishesTheLessonAndStoresTheRoutine) {
  auto tutor = container().read(companionTutorProvider);
  auto learning = container().read(companionLearningProvider);
  // The lesson is opened on the tutor directly, without a command task. Its name is stored in
  // lower case, so the completed command below can match it.
  tutor->watch("Morning", at(7));
  ASSERT_TRUE(tutor->saw(1800, at(7), at(7, 30), "Coffee"));
  // Completing the command task ends the lesson, and this is when the routine and its episode are
  // saved.
  ASSERT_TRUE(repo().completion().complete(planned("/upgrade morning").id));
  ASSERT_EQ(companion().routines.size(), 1);
  EXPECT_EQ(companion().routines[0].name, "morning");
  ASSERT_EQ(companion().episodes.size(), 1);
  EXPECT_EQ(companion().episodes[0].kind, EpisodeKind::taughtRoutine);
  EXPECT_EQ(learning->routines(), 1);

  // A second lesson with a known name replaces the routine: the count stays at one and the episode
  // says corrected, not taught.
  tutor->watch("morning", at(8));
  // The duration is passed apart from the times: 900 seconds here, although 8:00 to 8:30 spans
  // 1800.
  ASSERT_TRUE(tutor->saw(900, at(8), at(8, 30), "Tea"));
  ASSERT_TRUE(repo().completion().complete(planned("/upgrade morning").id));
  EXPECT_EQ(companion().routines.size(), 1);
  EXPECT_EQ(companion().episodes.last().kind, EpisodeKind::correctedRoutine);

  // Without an open lesson nothing is stored and no episode is made for the command.
  ASSERT_TRUE(repo().completion().complete(planned("/upgrade").id));
  EXPECT_EQ(companion().episodes.size(), 2);
}

class CountingCue : public CompletionCue {
 public:
  void taskDone() override { ++count; }
  int count = 0;
};

TEST_F(Completion, CueSoundsOnFirstCompletionOnly) {
  // The test keeps its own share of the cue so that it can read the count afterwards.
  auto cue = std::make_shared<CountingCue>();
  repo().completion().setCompletionCue(cue);
  const TaskBlock row = planned();
  ASSERT_TRUE(repo().completion().complete(row.id));
  ASSERT_TRUE(repo().completion().complete(row.id));
  EXPECT_EQ(cue->count, 1);
  // An unknown id is not a failure: the call succeeds with an empty value, and the cue stays
  // silent.
  auto missing = repo().completion().complete("nope");
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing.value());
  EXPECT_EQ(cue->count, 1);
}

TEST_F(Completion, OtherStates) {
  const TaskBlock row = planned();
  // Ratios are held between 0 and 1, so 1.7 becomes 1.0 and -0.2 below becomes 0.0. Marking as
  // partial leaves the history and the update time alone.
  auto partial = repo().completion().markPartial(row.id, 1.7);
  ASSERT_TRUE(partial && partial.value());
  EXPECT_EQ((*partial)->state, "partial");
  EXPECT_EQ((*partial)->completionRatio, 1.0);
  EXPECT_EQ((*partial)->historyJson, row.historyJson);
  EXPECT_EQ((*partial)->updatedAt, row.updatedAt);
  EXPECT_EQ(undo().state().undoLabel, "Mark partial");
  EXPECT_EQ((*repo().completion().markPartial(row.id, -0.2))->completionRatio, 0.0);

  auto missed = repo().completion().markMissed(row.id);
  ASSERT_TRUE(missed && missed.value());
  EXPECT_EQ((*missed)->state, "missed");
  EXPECT_EQ(TaskBlockX::history(**missed).last().type, HistoryEventType::missed);
  // The clock was not set in this test, so this is the fixture's starting time.
  EXPECT_EQ(TaskBlockX::history(**missed).last().detail, "10:15");
  EXPECT_EQ(undo().state().undoLabel, "Mark missed");

  auto cancelled = repo().completion().cancel(row.id);
  ASSERT_TRUE(cancelled && cancelled.value());
  EXPECT_EQ((*cancelled)->state, "cancelled");
  EXPECT_EQ((*cancelled)->completionRatio, 0.0);
  EXPECT_EQ(undo().state().undoLabel, "Cancel block");
  // None of these states earns points.
  EXPECT_EQ(points(), 0);

  for (auto outcome : {repo().completion().reopen("x"), repo().completion().cancel("x"),
                       repo().completion().markMissed("x")}) {
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome.value());
  }
}

TEST_F(Completion, LogTimeRefusesAnEndNotAfterTheStart) {
  const TaskBlock row = planned();
  // This segment lies before the 10:00 plan and is stored as given; only completing a task fits
  // the time to the plan.
  auto logged = repo().completion().logTimeSegment(row.id, at(9), at(9, 30));
  ASSERT_TRUE(logged && logged.value());
  EXPECT_EQ(TaskBlockX::completedSegments(**logged), (QList<CompletedSegment>{{at(9), at(9, 30)}}));
  EXPECT_EQ(undo().state().undoLabel, "Log time");
  const int steps = undo().undoCount();
  // An empty span and a reversed one both fail in the outer result, unlike an unknown id
  // elsewhere, and neither leaves an undo step.
  EXPECT_FALSE(repo().completion().logTimeSegment(row.id, at(9, 30), at(9, 30)));
  EXPECT_FALSE(repo().completion().logTimeSegment(row.id, at(9, 30), at(9)));
  EXPECT_EQ(undo().undoCount(), steps);
  EXPECT_EQ(TaskBlockX::completedSegments(stored(row.id)).size(), 1);
}

TEST_F(Completion, ManyAtOnceRecordOneStep) {
  const TaskBlock a = planned();
  const TaskBlock b = planned();
  // The missing id is passed over and the others are still changed. The label counts the 2 blocks
  // found, not the 3 asked for.
  ASSERT_TRUE(repo().completion().setColorMany({a.id, "missing", b.id}, 0xFF112233));
  EXPECT_EQ(undo().state().undoLabel, "Recolor 2 blocks");
  EXPECT_EQ(stored(a.id).colorValue, 0xFF112233);
  EXPECT_EQ(stored(b.id).colorValue, 0xFF112233);
  ASSERT_TRUE(repo().completion().setPriorityMany({a.id}, TaskPriority::high));
  EXPECT_EQ(undo().state().undoLabel, "Set priority on 1 blocks");
  EXPECT_EQ(stored(a.id).priority, "high");
  // The first undo takes back the priority; the second restores the colour of both blocks
  // together.
  ASSERT_TRUE(undo().undo());
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(stored(a.id).colorValue, a.colorValue);
  EXPECT_EQ(stored(b.id).colorValue, b.colorValue);

  const int steps = undo().undoCount();
  // With no block found there is nothing to record, yet the call succeeds.
  ASSERT_TRUE(repo().completion().setColorMany({"missing"}, 0xFF000000));
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(Completion, OvercommittedOnlyBeyondTenHours) {
  // From 8:00 to 18:00 is exactly 600 minutes, which is still allowed; one minute more is too
  // much.
  TaskBlock day = task("default", at(8), at(18));
  EXPECT_FALSE(*repo().completion().isOvercommitted(at(12)));
  day.end = at(18, 1);
  ASSERT_TRUE(db().upsertBlock(day.toCompanion()));
  EXPECT_TRUE(*repo().completion().isOvercommitted(at(12)));
}

TEST_F(Completion, Rewards) {
  // Only this call stores a reward, with its name trimmed. A blank name or a cost of 0 is ignored,
  // although those calls also succeed.
  ASSERT_TRUE(repo().completion().addReward("  Tea  ", 20));
  ASSERT_TRUE(repo().completion().addReward("   ", 5));
  ASSERT_TRUE(repo().completion().addReward("Cake", 0));
  auto rewards = Reward::decode(db().getAppStats().value()->rewardsJson);
  ASSERT_EQ(rewards.size(), 1);
  EXPECT_EQ(rewards[0].name, "Tea");
  EXPECT_EQ(rewards[0].cost, 20);

  // No points have been earned yet, so a cost of 20 cannot be met.
  EXPECT_FALSE(*repo().completion().redeemReward(rewards[0].id));
  EXPECT_FALSE(*repo().completion().redeemReward("unknown"));
  // Four tasks without priority earn 4 × 5 = 20 points, exactly the cost. That is enough and
  // leaves 0, and the reward stays on the list to be redeemed again.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(repo().completion().complete(planned().id));
  EXPECT_EQ(points(), 20);
  EXPECT_TRUE(*repo().completion().redeemReward(rewards[0].id));
  EXPECT_EQ(points(), 0);
  EXPECT_EQ(Reward::decode(db().getAppStats().value()->rewardsJson).size(), 1);

  ASSERT_TRUE(repo().completion().removeReward(rewards[0].id));
  EXPECT_EQ(db().getAppStats().value()->rewardsJson, "[]");
}

}  // namespace
}  // namespace nolvex::testing
