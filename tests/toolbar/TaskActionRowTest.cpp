/*
 * Pins down how the toolbar's task row is derived from plain inputs: the selected ids, the task
 * block, the current time and the unlocked id. Most tests build a block with lockTaskRow, pass it
 * through taskRowModelFor to taskActionRowFor, and read the returned model's kind and controls.
 * The priority, deadline, never-expires and countdown builders are also called directly. Time is
 * passed in as a value, so a case is moved along by adding seconds to the task's start or end, and
 * no widget or event loop takes part.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/tables/TaskBlocks.h"
#include "state/toolbar/TaskActionRow.h"
#include "theme/TarpinColors.h"

namespace nolvex {
namespace {

// The block runs from 10:00 to 11:40 on one day. The tests state their moments as offsets from
// these two ends, so changing the length moves the tenth that several cases rely on.
const QDateTime kTaskStart(QDate(2025, 6, 10), QTime(10, 0));
// 100 minutes, so a tenth is ten minutes.
const QDateTime kTaskEnd = kTaskStart.addSecs(100 * 60);

// The id matches the default selection in taskRowModelFor and the unlocked id "t1" used below.
// Fields not set here, such as dueAt, neverExpires and unscheduled, keep TaskBlock's own defaults
// until a test changes them.
TaskBlock lockTaskRow(const char* state = "upcoming") {
  TaskBlock row;
  row.id = QStringLiteral("t1");
  row.start = kTaskStart;
  row.end = kTaskEnd;
  row.state = QString::fromUtf8(state);
  row.priority = QStringLiteral("none");
  row.trackId = QStringLiteral("default");
  return row;
}

// The same palette goes into the builders and into the expectations, so a colour check compares
// roles such as accent or danger and not fixed numbers.
const TarpinColors& rowColors() {
  return TarpinColors::darkDefault();
}

// A null task stands for a selected id whose block has not arrived yet. The task is handed over as
// a plain pointer, so callers keep the block in a local variable for the length of the call. By
// default nothing is unlocked and "t1" is the one selected id.
TaskActionRowModel taskRowModelFor(const TaskBlock* task, const QDateTime& now,
                                   std::optional<QString> unlocked = std::nullopt,
                                   QStringList ids = {QStringLiteral("t1")}) {
  TaskActionInputs in;
  in.selectedIds = std::move(ids);
  in.task = task;
  in.now = now;
  in.unlockedId = std::move(unlocked);
  return taskActionRowFor(in, rowColors());
}

// One line of the table below: a task, a moment and an unlocked id, with the row they must lead
// to. The withDelete flag is read only when the expected row is the full one.
struct TaskRowCase {
  const char* name;
  TaskBlock task;
  QDateTime now;
  std::optional<QString> unlocked;
  TaskActionRowKind expected;
  // Whether "Delete" stands in a full row.
  bool withDelete = false;
};

// A block can be unscheduled and still carry a start and an end. That lets the cases below show
// that the flag decides the row even where the clock would otherwise lock it.
TaskBlock trayTaskRow(const char* state) {
  TaskBlock row = lockTaskRow(state);
  row.unscheduled = true;
  return row;
}

// The edges are inclusive. At 9 of 100 minutes the row is full, at 10 it is locked. A missed task
// 86,399 seconds past its end is locked, at 86,400 it is hard locked. An unlocked id opens the row
// only when it is the task's own, and it no longer helps once a day has passed. A completed task
// is locked after one minute and still merely locked five days later.
TEST(TaskActionRowTest, RowChoiceFollowsTheTaskTheClockAndTheUnlockedId) {
  const QString t1 = QStringLiteral("t1");
  const qint64 day = 24 * 3600;
  const std::vector<TaskRowCase> cases = {
      {"nine percent",
       lockTaskRow("active"),
       kTaskStart.addSecs(9 * 60),
       {},
       TaskActionRowKind::full,
       true},
      {"ten percent",
       lockTaskRow("active"),
       kTaskStart.addSecs(10 * 60),
       {},
       TaskActionRowKind::locked},
      {"ten percent unlocked", lockTaskRow("active"), kTaskStart.addSecs(10 * 60), t1,
       TaskActionRowKind::full, false},
      {"another task unlocked", lockTaskRow("active"), kTaskStart.addSecs(10 * 60),
       QStringLiteral("t9"), TaskActionRowKind::locked},
      {"completed early",
       lockTaskRow("completed"),
       kTaskStart.addSecs(60),
       {},
       TaskActionRowKind::locked},
      {"completed days later",
       lockTaskRow("completed"),
       kTaskEnd.addSecs(5 * day),
       {},
       TaskActionRowKind::locked},
      {"missed a day after",
       lockTaskRow("missed"),
       kTaskEnd.addSecs(day),
       {},
       TaskActionRowKind::hardLocked},
      {"missed a second before a day",
       lockTaskRow("missed"),
       kTaskEnd.addSecs(day - 1),
       {},
       TaskActionRowKind::locked},
      {"unlocked a day after", lockTaskRow("active"), kTaskEnd.addSecs(day), t1,
       TaskActionRowKind::hardLocked},
      {"unscheduled running",
       trayTaskRow("active"),
       kTaskStart.addSecs(50 * 60),
       {},
       TaskActionRowKind::unscheduled},
      {"unscheduled completed",
       trayTaskRow("completed"),
       kTaskEnd,
       {},
       TaskActionRowKind::unscheduled},
      {"unscheduled long past",
       trayTaskRow("missed"),
       kTaskEnd.addSecs(3 * day),
       {},
       TaskActionRowKind::unscheduled},
      {"upcoming", lockTaskRow(), kTaskStart.addSecs(-3600), {}, TaskActionRowKind::full, true},
  };
  for (const TaskRowCase& c : cases) {
    // Every case runs through the same expectations, so the name in the trace is what tells which
    // one failed.
    SCOPED_TRACE(c.name);
    const TaskActionRowModel model = taskRowModelFor(&c.task, c.now, c.unlocked);
    EXPECT_EQ(model.kind, c.expected);
    if (c.expected == TaskActionRowKind::full) {
      // Delete depends on more than the row's kind: the full row shown at nine percent has it,
      // while the full row reached by unlocking at ten percent does not.
      EXPECT_EQ(model.control(TaskAction::remove) != nullptr, c.withDelete);
    }
  }
}

// A block is passed in as well, yet two selected ids win over it: the model names no task and
// carries no controls.
TEST(TaskActionRowTest, TwoIdsTakeTheMultiSelectionPlace) {
  const TaskBlock task = lockTaskRow();
  const TaskActionRowModel model =
      taskRowModelFor(&task, kTaskStart, {}, {QStringLiteral("t1"), QStringLiteral("t2")});
  EXPECT_EQ(model.kind, TaskActionRowKind::multi);
  EXPECT_FALSE(model.taskId);
  EXPECT_TRUE(model.controls.isEmpty());
}

TEST(TaskActionRowTest, LockedRowOfACompletedTaskPastItsEnd) {
  const TaskBlock task = lockTaskRow("completed");
  // 50 hours and 5 minutes past the end is well beyond the day that hard locks a missed task, but
  // a completed one stays locked.
  const TaskActionRowModel model = taskRowModelFor(&task, kTaskEnd.addSecs(50 * 3600 + 5 * 60));
  ASSERT_EQ(model.kind, TaskActionRowKind::locked);
  const TaskActionControl* shownCountdown = model.control(TaskAction::countdown);
  // control() gives null for an action the row does not hold, so the test stops here before the
  // pointer is used.
  ASSERT_TRUE(shownCountdown);
  // Hours are not folded into days: 180,300 seconds read as 50h 5m and not as two days and a rest.
  EXPECT_EQ(shownCountdown->label, "50h 5m overdue");
  EXPECT_EQ(shownCountdown->color, QRgb(0xFFFF3D00));
  EXPECT_TRUE(model.control(TaskAction::seal));
  EXPECT_TRUE(model.control(TaskAction::edit)->enabled);
  EXPECT_TRUE(model.control(TaskAction::complete)->enabled);
  EXPECT_TRUE(model.control(TaskAction::incomplete)->enabled);
  // The locked row leaves out what only the full row offers.
  for (TaskAction absent : {TaskAction::duplicate, TaskAction::gaps, TaskAction::theme,
                            TaskAction::priority, TaskAction::deadline, TaskAction::neverExpires,
                            TaskAction::unschedule, TaskAction::reopen, TaskAction::remove}) {
    // The number printed is the enumerator's value, which tells the actions of this loop apart
    // when one fails.
    EXPECT_FALSE(model.control(absent)) << static_cast<int>(absent);
  }
}

TEST(TaskActionRowTest, CountdownReadsTimeLeftInTheSecondTextColour) {
  const TaskBlock task = lockTaskRow("active");
  // 45 minutes before the end is 55 minutes into the block, past the tenth, so the locked row with
  // its countdown is shown.
  const TaskActionRowModel model = taskRowModelFor(&task, kTaskEnd.addSecs(-45 * 60));
  ASSERT_EQ(model.kind, TaskActionRowKind::locked);
  EXPECT_EQ(model.control(TaskAction::countdown)->label, "45m left");
  EXPECT_EQ(model.control(TaskAction::countdown)->color, rowColors().textSecondary);
  // The seal button stands only for a completed task.
  EXPECT_FALSE(model.control(TaskAction::seal));
  // Seconds are dropped and not rounded: 59 seconds beyond 50h 5m still read as 50h 5m.
  EXPECT_EQ(taskCountdownFor(kTaskEnd, kTaskEnd.addSecs(50 * 3600 + 5 * 60 + 59)).text,
            "50h 5m overdue");
}

TEST(TaskActionRowTest, FullRowEnablesByState) {
  const TaskBlock active = lockTaskRow("active");
  // One minute in is one percent of the block, so the full row appears without any unlocking.
  const TaskActionRowModel running = taskRowModelFor(&active, kTaskStart.addSecs(60));
  EXPECT_FALSE(running.control(TaskAction::unschedule)->enabled);
  EXPECT_TRUE(running.control(TaskAction::reopen)->enabled);
  EXPECT_TRUE(running.control(TaskAction::incomplete)->enabled);
  EXPECT_TRUE(running.control(TaskAction::tomorrow)->enabled);

  const TaskBlock upcoming = lockTaskRow();
  // Before its start a task can be unscheduled but has nothing to reopen, the reverse of the
  // running task above.
  const TaskActionRowModel waiting = taskRowModelFor(&upcoming, kTaskStart.addSecs(-60));
  EXPECT_TRUE(waiting.control(TaskAction::unschedule)->enabled);
  EXPECT_FALSE(waiting.control(TaskAction::reopen)->enabled);
  EXPECT_TRUE(waiting.control(TaskAction::complete)->enabled);
  EXPECT_EQ(waiting.control(TaskAction::complete)->color, rowColors().success);
  EXPECT_EQ(waiting.control(TaskAction::incomplete)->color, QRgb(0xFFF0A93E));
  EXPECT_TRUE(waiting.control(TaskAction::remove)->danger);

  // A missed task can still be completed, but it can be neither moved to tomorrow nor marked
  // incomplete again.
  TaskBlock missed = lockTaskRow("missed");
  const TaskActionRowModel closed =
      taskRowModelFor(&missed, kTaskStart.addSecs(1), QStringLiteral("t1"));
  EXPECT_FALSE(closed.control(TaskAction::tomorrow)->enabled);
  EXPECT_FALSE(closed.control(TaskAction::incomplete)->enabled);
  EXPECT_TRUE(closed.control(TaskAction::complete)->enabled);
}

TEST(TaskActionRowTest, BeforeTheRowArrivesOnlyWhatNeedsTheIdIsEnabled) {
  const TaskActionRowModel model = taskRowModelFor(nullptr, kTaskStart);
  ASSERT_EQ(model.kind, TaskActionRowKind::full);
  // Collected in the order of the controls, and the list comparison below is ordered too, so
  // moving one of these three buttons in the row fails the test.
  QList<TaskAction> enabled;
  for (const TaskActionControl& c : model.controls) {
    if (c.enabled) enabled << c.action;
  }
  EXPECT_EQ(enabled,
            (QList<TaskAction>{TaskAction::duplicate, TaskAction::gaps, TaskAction::remove}));
  // Without a block these buttons fall back to the wording for an unset value and take the
  // disabled look.
  EXPECT_EQ(model.control(TaskAction::priority)->tooltip, "No priority");
  EXPECT_EQ(model.control(TaskAction::priority)->look, BorderedLook::disabled);
  EXPECT_EQ(model.control(TaskAction::deadline)->tooltip, "Set a deadline");
  EXPECT_EQ(model.control(TaskAction::deadline)->look, BorderedLook::disabled);
  EXPECT_EQ(model.control(TaskAction::neverExpires)->tooltip, "Never let this go overdue");

  // With no id at all (the selection has just been cleared) nothing acts.
  const TaskActionRowModel none = taskRowModelFor(nullptr, kTaskStart, {}, {});
  for (const TaskActionControl& c : none.controls) {
    EXPECT_FALSE(c.enabled) << static_cast<int>(c.action);
  }
}

TEST(TaskActionRowTest, PriorityButtonTakesThePrioritysLook) {
  TaskBlock task = lockTaskRow();
  // The priority "none" set by lockTaskRow gives the neutral look. A real priority brings its own
  // icon, colour and tooltip.
  EXPECT_EQ(priorityControlFor(&task).look, BorderedLook::neutral);
  task.priority = QStringLiteral("anyhow");
  const TaskActionControl anyhow = priorityControlFor(&task);
  EXPECT_EQ(anyhow.icon, "local_fire_department");
  EXPECT_EQ(anyhow.color, QRgb(0xFFFF3D00));
  EXPECT_EQ(anyhow.tooltip, QString::fromUtf8("Anyhow \u2014 no matter what"));
  EXPECT_EQ(anyhow.look, BorderedLook::coloured);
}

TEST(TaskActionRowTest, DeadlineTurnsOverdueAfterItsLastSecondUnlessDone) {
  TaskBlock task = lockTaskRow();
  // The deadline is the last second of June 10, so one second later is midnight on June 11. The
  // deadline itself still counts as on time.
  const QDateTime deadline(QDate(2025, 6, 10), QTime(23, 59, 59));
  task.dueAt = deadline;
  const TaskActionControl onTime = deadlineControlFor(&task, deadline, rowColors());
  EXPECT_EQ(onTime.tooltip, "Due Jun 10");
  EXPECT_EQ(onTime.color, rowColors().accent);
  EXPECT_EQ(onTime.look, BorderedLook::coloured);
  const TaskActionControl late = deadlineControlFor(&task, deadline.addSecs(1), rowColors());
  EXPECT_EQ(late.tooltip, QString::fromUtf8("Due Jun 10 \u00B7 overdue"));
  EXPECT_EQ(late.color, rowColors().danger);
  EXPECT_EQ(late.icon, "event_busy");
  for (const char* done : {"completed", "cancelled"}) {
    // The moment stays one second late. Only the state changes, and that alone brings the colour
    // back from danger to accent.
    task.state = QString::fromUtf8(done);
    EXPECT_EQ(deadlineControlFor(&task, deadline.addSecs(1), rowColors()).color,
              rowColors().accent);
  }
}

TEST(TaskActionRowTest, NeverExpiresNamesBothStates) {
  TaskBlock task = lockTaskRow();
  // The icon and the active flag change together, so the two states differ in shape as well as in
  // highlight.
  EXPECT_EQ(neverExpiresControlFor(&task).icon, "hourglass_empty");
  EXPECT_FALSE(neverExpiresControlFor(&task).active);
  task.neverExpires = true;
  const TaskActionControl on = neverExpiresControlFor(&task);
  EXPECT_EQ(on.icon, "all_inclusive");
  EXPECT_TRUE(on.active);
  EXPECT_EQ(
      on.tooltip,
      QString::fromUtf8("A landmark \u2014 never goes overdue. Tap to give it a deadline again"));
}

TEST(TaskActionRowTest, TheSameInputsGiveAnEqualModel) {
  const TaskBlock task = lockTaskRow("active");
  // The extra half minute keeps the next check away from a minute's edge: 79:30 is left now and
  // 79:29 a second later, which is the same minute. After 60 seconds 78:30 is left and the label
  // differs.
  const QDateTime now = kTaskStart.addSecs(20 * 60 + 30);
  EXPECT_EQ(taskRowModelFor(&task, now), taskRowModelFor(&task, now));
  // A second later the countdown moves only when its minute changes.
  EXPECT_EQ(taskRowModelFor(&task, now), taskRowModelFor(&task, now.addSecs(1)));
  EXPECT_NE(taskRowModelFor(&task, now), taskRowModelFor(&task, now.addSecs(60)));
  // Two unequal models can share a shape: here only the countdown has moved on, and sameShape does
  // not count that as a difference.
  EXPECT_TRUE(taskRowModelFor(&task, now).sameShape(taskRowModelFor(&task, now.addSecs(60))));
}

}  // namespace
}  // namespace nolvex
