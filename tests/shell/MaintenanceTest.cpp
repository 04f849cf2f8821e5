/*
 * Checks the background upkeep: a pass over named steps, the object that starts passes along with
 * the view, and the sliced update of late tasks. Steps that log their names replace the real ones,
 * so order and count can be read from a list. RootStartWork runs a pass after the first frame and
 * then on a 20 s timer, which HeldTimers fires on demand. The slice test works on rows in the
 * fixture's database.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "screens/RootStartWork.h"
#include "shell/HeldTimers.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/AutoStateSlices.h"
#include "state/shell/BackgroundWork.h"
#include "state/shell/MaintenancePass.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using testing::HeldTimers;

const QStringList kStepNames{"syncAutoStates", "sweepAttachmentClearing", "applyRetention",
                             "sweepNotifications", "recheckAutoFollow"};

QList<MaintenanceStep> recordingSteps(QStringList& log) {
  QList<MaintenanceStep> steps;
  // The log is captured by reference and must outlive the steps; the name is copied because the
  // loop variable is gone by the time a step runs.
  for (const QString& name : kStepNames) steps.append({name, [&log, name] { log << name; }});
  return steps;
}

TEST(MaintenancePassTest, AFailingStepIsPrintedAndTheOthersRun) {
  QStringList log;
  QList<MaintenanceStep> steps = recordingSteps(log);
  steps[1].run = [] { throw std::runtime_error("disk full"); };
  MaintenancePass pass;
  ::testing::internal::CaptureStderr();
  pass.run(steps);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, (QStringList{"syncAutoStates", "applyRetention", "sweepNotifications",
                              "recheckAutoFollow"}));
  EXPECT_NE(printed.find("Nolvex: maintenance step sweepAttachmentClearing failed — disk full"),
            std::string::npos)
      << printed;
  pass.run(steps);
  // Four names come from each of the two passes: a failure neither stops a pass nor blocks the
  // next one.
  EXPECT_EQ(log.size(), 8);
}

TEST(MaintenancePassTest, AStepStillRunningIsSkippedByTheNextPass) {
  MaintenancePass pass;
  QStringList log;
  QList<MaintenanceStep> steps;
  // The inner pass finds "slow" busy and runs only "quick"; then the outer pass runs "quick"
  // itself, which gives slow, quick, quick. The count check keeps the test from recursing without
  // end if the step were not skipped.
  steps.append({"slow", [&] {
                  log << "slow";
                  // A pass that starts while this step is still at work (as a timer firing in a
                  // nested event loop would) must not start it a second time.
                  if (log.count("slow") == 1) pass.run(steps);
                }});
  steps.append({"quick", [&] { log << "quick"; }});
  pass.run(steps);
  EXPECT_EQ(log, (QStringList{"slow", "quick", "quick"}));
  EXPECT_FALSE(pass.isRunning("slow"));
}

class RootStartWorkTest : public testing::AppFixture {
 protected:
  RootStartWorkTest() {
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
    container().overrideFactory(maintenanceStepsProvider,
                                [this](Ref&) { return recordingSteps(log); });
  }
  std::shared_ptr<HeldTimers> timers = std::make_shared<HeldTimers>();
  QStringList log;
};

TEST_F(RootStartWorkTest, RunsAfterTheFirstFrameAndEveryTwentySeconds) {
  QObject owner;
  // The owner is the QObject parent and deletes the object. The timer is set on construction,
  // while the first pass waits for the event loop.
  new RootStartWork(container(), &owner);
  ASSERT_EQ(timers->live().size(), 1u);
  EXPECT_EQ(timers->live().front()->delay, std::chrono::milliseconds(20000));
  EXPECT_TRUE(log.isEmpty());

  testing::drainEvents();
  EXPECT_EQ(log, kStepNames);
  // The first frame also counted today's opening.
  const auto stats = container().read(databaseProvider)->getAppStats();
  ASSERT_TRUE(stats.ok() && stats->has_value());
  EXPECT_EQ((*stats)->totalOpenDays, 1);

  // 20 s after the view started: the first timer pass, the second pass within those 20 s.
  timers->fireNext();
  EXPECT_EQ(log, kStepNames + kStepNames);
  ASSERT_EQ(timers->live().size(), 1u);
  timers->fireNext();
  // Three passes of five steps: one after the first frame and one for each of the two timers
  // fired.
  EXPECT_EQ(log.size(), 15);
}

TEST_F(RootStartWorkTest, StopsWithTheView) {
  // On the heap, so that it can be deleted before the queued first pass gets its turn.
  auto* owner = new QObject;
  new RootStartWork(container(), owner);
  ASSERT_EQ(timers->live().size(), 1u);
  delete owner;
  // The first-frame work and the timer went with the view.
  testing::drainEvents();
  EXPECT_FALSE(timers->fireNext());
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(RootStartWorkTest, StopsForGoodWhenTheBackgroundWorkIsHalted) {
  QObject owner;
  new RootStartWork(container(), &owner);
  testing::drainEvents();
  ASSERT_EQ(log, kStepNames);
  container().read(backgroundWorkProvider).halt();
  // The owner is still alive here, so it is halt() that removed the timer.
  EXPECT_FALSE(timers->fireNext());
  EXPECT_EQ(log, kStepNames);
}

class AutoStateSlicesTest : public testing::AppFixture {
 protected:
  AppDatabase& db() { return *container().read(databaseProvider); }

  // `count` hour-long upcoming tasks that ended before now, each on its own minute.
  QStringList lateTasks(int count) {
    QStringList ids;
    for (int i = 0; i < count; ++i) {
      TaskBlock row;
      row.id = row.rootTaskId = QStringLiteral("late-%1").arg(i);
      // Starts lie one day back plus i minutes, so a task has ended before now only while i + 60
      // stays below the 1440 minutes of a day. The helper therefore holds up to i = 1379.
      row.start = clock().now().addDays(-1).addSecs(60LL * i);
      row.end = row.start.addSecs(3600);
      row.createdAt = row.updatedAt = row.start;
      EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
      ids << row.id;
    }
    return ids;
  }
  int missedCount() {
    return int(db().selectValue(QStringLiteral(
                                    "SELECT count(*) FROM \"task_blocks\" WHERE \"state\" = 'missed'"))
                   .value()
                   .toInteger());
  }
};

TEST_F(AutoStateSlicesTest, APassWorksOneSliceAtATimeAndANewStartJoinsTheOneUnderWay) {
  // Two full slices and one row more, so one slice cannot finish the work and the last one is not
  // full.
  const int count = 2 * MaintenanceStore::kAutoStateSlice + 1;
  lateTasks(count);
  AutoStateSlices slices(container().read(taskRepositoryProvider));
  slices.start();
  EXPECT_TRUE(slices.running());
  EXPECT_EQ(missedCount(), MaintenanceStore::kAutoStateSlice);

  // Started again while under way: no second pass begins, so nothing more is done at once.
  slices.start();
  // A second pass would have brought the count to two slices here.
  EXPECT_EQ(missedCount(), MaintenanceStore::kAutoStateSlice);

  testing::drainEvents();
  EXPECT_FALSE(slices.running());
  EXPECT_EQ(missedCount(), count);
}

}  // namespace
}  // namespace nolvex
