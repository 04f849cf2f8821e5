// The playhead's milestone nudges: which texts show as the running task's milestones pass, and
// how long they stay.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "ViewFixture.h"
#include "state/timeline/PlayheadNudges.h"
#include "state/timeline/TimelineClock.h"

namespace nolvex::testing {
namespace {

QDateTime nudgeAt(int h, int m, int s = 0) {
  return QDateTime(QDate(2025, 6, 10), QTime(h, m, s));
}

// Only the id and the times are set; the other fields keep their defaults, since these tests vary
// nothing else.
TaskBlock running(const QString& id, const QDateTime& start, const QDateTime& end) {
  TaskBlock task;
  task.id = id;
  task.start = start;
  task.end = end;
  return task;
}

// A notifier whose running task the test sets, recording every text it publishes.
struct Nudges {
  std::optional<TaskBlock> task;
  // The callback reads task on each call, so a test can swap, edit or reset it between ticks. It
  // captures this, so a Nudges must stay where it was built. The 40 is the time a text stays, in
  // milliseconds.
  PlayheadNudgeNotifier notifier{[this](const QDateTime&) { return task; }, 40};
  QStringList shown;

  Nudges() {
    QObject::connect(&notifier, &Notifier::changed, [this] {
      // Clearing a text leaves the state empty, so only real texts are recorded.
      if (notifier.state()) shown << *notifier.state();
    });
  }
};

TEST(PlayheadNudgesTest, ShowsEachMilestoneOnceAsNowPassesIt) {
  Nudges n;
  n.task = running("two-hours", nudgeAt(9, 0), nudgeAt(11, 0));
  n.notifier.onTick(nudgeAt(8, 59, 59));
  EXPECT_TRUE(n.shown.isEmpty());
  // From 9:00 to 11:00 the milestones fall at 9:00, 9:30, 10:00, 10:30 and 10:45; the ticks at
  // 9:00:01 and 10:50 pass none and must add nothing.
  for (const QDateTime& now : {nudgeAt(9, 0), nudgeAt(9, 0, 1), nudgeAt(9, 30), nudgeAt(10, 0),
                               nudgeAt(10, 30), nudgeAt(10, 45), nudgeAt(10, 50)}) {
    n.notifier.onTick(now);
  }
  EXPECT_EQ(n.shown, QStringList({"Started", "30m in", "Halfway there", "30m left",
                                  "15 minutes left — let's go"}));
}

TEST(PlayheadNudgesTest, OpeningMidTaskShowsThePassedOnesAtOnceAndOnlyTheLastStays) {
  Nudges n;
  n.task = running("two-hours", nudgeAt(9, 0), nudgeAt(11, 0));
  // One tick at 10:05 has three milestones behind it, published in time order, so the latest is
  // left as the state.
  n.notifier.onTick(nudgeAt(10, 5));
  EXPECT_EQ(n.shown, QStringList({"Started", "30m in", "Halfway there"}));
  EXPECT_EQ(n.notifier.state(), QStringLiteral("Halfway there"));
}

TEST(PlayheadNudgesTest, AnotherTaskReloadsAndEditsOfTheSameTaskDoNot) {
  Nudges n;
  n.task = running("a", nudgeAt(9, 0), nudgeAt(10, 0));
  n.notifier.onTick(nudgeAt(9, 0));
  n.task->end = nudgeAt(12, 0);  // edited while it runs: same milestones, nothing shown again
  n.notifier.onTick(nudgeAt(9, 1));
  EXPECT_EQ(n.shown, QStringList({"Started"}));

  // Same times as the first task, so only the new id can bring the second "Started".
  n.task = running("b", nudgeAt(9, 0), nudgeAt(10, 0));
  n.notifier.onTick(nudgeAt(9, 2));
  EXPECT_EQ(n.shown, QStringList({"Started", "Started"}));

  n.task.reset();  // the task ended: nothing more to show
  // Task b would have passed its halfway point at 9:30, so a schedule kept after the reset would
  // show up in the count.
  n.notifier.onTick(nudgeAt(9, 15));
  n.notifier.onTick(nudgeAt(9, 45));
  EXPECT_EQ(n.shown.size(), 2);
}

TEST(PlayheadNudgesTest, TextClearsAfterItsTimeAndANewerOneRestartsIt) {
  Nudges n;
  n.task = running("two-hours", nudgeAt(9, 0), nudgeAt(11, 0));
  n.notifier.onTick(nudgeAt(9, 0));
  ASSERT_TRUE(n.notifier.state());
  QElapsedTimer waited;
  waited.start();
  while (n.notifier.state() && waited.elapsed() < 2000) drainEvents();
  // Tells a cleared text from a loop that ran out its 2000 ms.
  EXPECT_FALSE(n.notifier.state());
  // The bound sits below 40 because the stopwatch starts after the tick and timers may fire
  // slightly early.
  EXPECT_GE(waited.elapsed(), 30);
}

class PlayheadNudgeCellTest : public ViewFixture {};

TEST_F(PlayheadNudgeCellTest, FollowsTheClockAndTheStoredRunningTask) {
  addLane("default", 0);
  clock().set(nudgeAt(9, 0));
  addTask("run", "default", nudgeAt(9, 0), nudgeAt(10, 0));
  // Also spans 9:00, but its halfway point was 8:45, so picking it would not leave "Started" as
  // the text.
  addTask("done", "default", nudgeAt(8, 0), nudgeAt(9, 30), QStringLiteral("completed"));
  EXPECT_EQ(container().read(playheadNudgeProvider).state(), QStringLiteral("Started"));
}

}  // namespace
}  // namespace nolvex::testing
