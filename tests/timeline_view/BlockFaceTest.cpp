// What the block view reads from a task row.

#include <gtest/gtest.h>

#include "models/task/HistoryEvent.h"
#include "widgets/timeline/BlockFace.h"

namespace nolvex {
namespace {

// Checks how blockFaceOf turns a task row into the BlockFace that a timeline block is drawn from.
// The tests start from task(), a one-hour UTC row from 09:00 to 10:00 with three checklist items,
// change the fields they are about and convert the row again. Due and seal checks pass the moment
// to pastDueAt and sealedAt explicitly, so their results do not hang on the clock.
TaskBlock task(const QString& state) {
  TaskBlock t;
  t.id = "t";
  t.state = state;
  t.start = QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);
  t.end = t.start.addSecs(3600);
  // The target times probe the borders of the task: a quarter of the way in, exactly at its end,
  // and one minute past it.
  t.checklistJson = QStringLiteral(
      R"([{"id":"a","text":"Done one","done":true,"targetAt":"2025-03-05T09:15:00Z"},)"
      R"({"id":"b","text":"Open one","done":false,"targetAt":"2025-03-05T10:00:00Z"},)"
      R"({"id":"c","text":"Too late","done":false,"targetAt":"2025-03-05T10:01:00Z"}])");
  return t;
}

TEST(BlockFaceTest, NextStepOnlyForUpcomingAndActiveTasks) {
  EXPECT_EQ(blockFaceOf(task("upcoming")).nextStep, QString("Open one"));
  EXPECT_EQ(blockFaceOf(task("active")).nextStep, QString("Open one"));
  // A partial task is still live in tone and shows progress, yet it offers no next step.
  EXPECT_FALSE(blockFaceOf(task("partial")).nextStep);
  EXPECT_FALSE(blockFaceOf(task("completed")).nextStep);
}

TEST(BlockFaceTest, CheckpointsInsideTheTaskOnly) {
  const BlockFace face = blockFaceOf(task("upcoming"));
  // 09:15 is 900 of 3600 seconds, hence 0.25. 10:00 gives 1.0, so the end itself still counts as
  // inside, while 10:01 is dropped.
  ASSERT_EQ(face.checkpoints.size(), 2u);
  EXPECT_DOUBLE_EQ(face.checkpoints[0].fraction, 0.25);
  EXPECT_TRUE(face.checkpoints[0].done);
  EXPECT_DOUBLE_EQ(face.checkpoints[1].fraction, 1.0);
}

TEST(BlockFaceTest, StateDecidesToneOpacityAndStrips) {
  struct Case {
    const char* state;
    BlockTone tone;
    double opacity;
    bool progress;
    bool cancelled;
  };
  // An unknown state gets the same face as "upcoming". "missed" and "cancelled" share tone and
  // opacity; the two flags tell them apart.
  const Case cases[] = {
      {"upcoming", BlockTone::live, 1, true, false},
      {"completed", BlockTone::completed, 0.85, false, false},
      {"missed", BlockTone::failed, 0.88, false, false},
      {"partial", BlockTone::live, 0.9, true, false},
      {"cancelled", BlockTone::failed, 0.88, true, true},
      {"nonsense", BlockTone::live, 1, true, false},
  };
  for (const Case& c : cases) {
    const BlockFace face = blockFaceOf(task(c.state));
    EXPECT_EQ(face.tone, c.tone) << c.state;
    EXPECT_DOUBLE_EQ(face.opacity, c.opacity) << c.state;
    EXPECT_EQ(face.showsProgress, c.progress) << c.state;
    EXPECT_EQ(face.cancelled, c.cancelled) << c.state;
  }
}

TEST(BlockFaceTest, UnreadableListsCountAsEmpty) {
  TaskBlock t = task("upcoming");
  t.checklistJson = "{not json";
  // The number in the list is passed over, and neither the capital nor the trailing space keeps
  // the other entry from marking a habit.
  t.tagsJson = R"([1, "Habit "])";
  const BlockFace face = blockFaceOf(t);
  EXPECT_TRUE(face.checkpoints.empty());
  EXPECT_FALSE(face.nextStep);
  EXPECT_TRUE(face.habit);
}

TEST(BlockFaceTest, PastDueOnlyWhileOpen) {
  TaskBlock t = task("upcoming");
  t.dueAt = t.start;
  EXPECT_TRUE(blockFaceOf(t).pastDueAt(t.end));
  t.state = "completed";
  EXPECT_FALSE(blockFaceOf(t).pastDueAt(t.end));
}

TEST(BlockFaceTest, ProgressIsTheWorkedShareOfThePlannedLengthWhenSegmentsExist) {
  TaskBlock t = task("active");
  t.completionRatio = 0.1;
  EXPECT_DOUBLE_EQ(blockFaceOf(t).progress, 0.1);
  // Segments of 30 and 15 minutes make 2700 of 3600 planned seconds, so 0.75 replaces the stored
  // ratio of 0.1; the ten minutes between them do not count. Completion then overrides both with
  // 1.0.
  t.originalPlannedSeconds = 3600;
  t.completedSegmentsJson =
      QStringLiteral(R"([{"start":"2025-03-05T09:00:00Z","end":"2025-03-05T09:30:00Z"},)"
                     R"({"start":"2025-03-05T09:40:00Z","end":"2025-03-05T09:55:00Z"}])");
  EXPECT_DOUBLE_EQ(blockFaceOf(t).progress, 0.75);
  t.state = "completed";
  EXPECT_DOUBLE_EQ(blockFaceOf(t).progress, 1.0);
}

TEST(BlockFaceTest, SealTakesHoldAfterTheLastCompletionAndItsDelay) {
  TaskBlock t = task("completed");
  const QDateTime done = t.end;
  t.historyJson = encodeHistory({{done, HistoryEventType::completed, ""}});
  EXPECT_FALSE(blockFaceOf(t).sealedAt(done.addYears(1)));  // no seal
  t.sealCodeHash = QStringLiteral("hash");
  // Ten minutes are 600 seconds: at 599 the task is still open, at exactly 600 it is sealed.
  t.sealDelayMinutes = 10;
  EXPECT_FALSE(blockFaceOf(t).sealedAt(done.addSecs(599)));
  EXPECT_TRUE(blockFaceOf(t).sealedAt(done.addSecs(600)));
  t.state = "active";  // reopened: unsealed until completed again
  EXPECT_FALSE(blockFaceOf(t).sealedAt(done.addYears(1)));
}

}  // namespace
}  // namespace nolvex
