/*
 * Drives the toolbar row of the selected task through its real buttons and checks what reaches the
 * database, the undo label, the selection and the viewport. A test stores a task, selects it,
 * builds the row and clicks; after draining events it reads the outcome back from the store or
 * from the row's model. The kind of row depends on the task and on the clock, so tests set the
 * clock to move between the full and the locked row. Date and time pickers are replaced by
 * scripted ones. The last tests cover the priority icons, the chip and the figures of the
 * countdown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <chrono>
#include <cmath>
#include <deque>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/inspector/InspectorLock.h"
#include "models/task/PriorityColors.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineClock.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/home/CompletionRating.h"
#include "widgets/toolbar/BlockActions.h"
#include "widgets/toolbar/DueDateButton.h"
#include "widgets/toolbar/PriorityChip.h"
#include "widgets/toolbar/PriorityMenu.h"
#include "widgets/toolbar/ToolbarPill.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// Pickers that record each request and answer from a script: a queued answer, or none.
class ScriptedPickers final : public Pickers {
 public:
  // Answers inside the call, so an answer must be queued before the click that asks for it. An
  // empty queue gives nullopt, the same as a cancel.
  void pickDate(QWidget*, const DatePickRequest& request,
                std::function<void(std::optional<QDate>)> answer) override {
    dates.push_back(request);
    std::optional<QDate> reply;
    if (!dateAnswers.empty()) {
      reply = dateAnswers.front();
      dateAnswers.pop_front();
    }
    answer(reply);
  }
  void pickTime(QWidget*, const TimePickRequest& request,
                std::function<void(std::optional<QTime>)> answer) override {
    times.push_back(request);
    std::optional<QTime> reply;
    if (!timeAnswers.empty()) {
      reply = timeAnswers.front();
      timeAnswers.pop_front();
    }
    answer(reply);
  }

  std::vector<DatePickRequest> dates;
  std::vector<TimePickRequest> times;
  // A queued nullopt is a cancel written out; each request uses up one entry.
  std::deque<std::optional<QDate>> dateAnswers;
  std::deque<std::optional<QTime>> timeAnswers;
};

// Local time, unlike a fixed UTC time, so it compares directly with the local times the tests
// expect back.
QDateTime onTestDay(int hour, int minute = 0, int second = 0) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute, second));
}

class BlockActionsTest : public testing::AppFixture {
 protected:
  BlockActionsTest() : pickers_(std::make_shared<ScriptedPickers>()) {
    // The fixture and the container share one object, so a test can queue answers and read
    // requests after the row has it. The override comes before any row is built.
    container().overrideWith(pickersProvider, std::shared_ptr<Pickers>(pickers_));
    window_.resize(1400, 120);
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // Reads the database directly, not through a cell, so it shows what was really saved. The id
  // must exist, since the result is unwrapped without a check.
  TaskBlock stored(const QString& id) {
    return *container().read(databaseProvider)->getBlock(id).value();
  }
  QString addTask(const QDateTime& start, const QDateTime& end) {
    return repo().tasks().createBlock(start, end).value().id;
  }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  SelectionNotifier& selection() { return container().read(selectionProvider); }

  BlockActions& showRow(const QString& id) {
    // Selected before the row is built, so the row starts out with this task. The window owns the
    // row, and row_ only points at the latest one.
    selection().selectOnly(id);
    row_ = new BlockActions(container(), &window_);
    window_.show();
    drainEvents();
    return *row_;
  }
  // The clock moves to the time and the one-second tick comes.
  void tick(const QDateTime& at) {
    // The clock is set first, because the refreshed cell takes its value from it.
    clock().set(at);
    container().refresh(timelineClockProvider);
    drainEvents();
  }
  // Gives null when the row has no such control or when it is of another kind, as the same action
  // can be an icon in one row and a pill in another.
  ToolIcon* icon(TaskAction action) { return qobject_cast<ToolIcon*>(row_->controlWidget(action)); }
  ToolbarPill* pill(TaskAction action) {
    return qobject_cast<ToolbarPill*>(row_->controlWidget(action));
  }

  std::shared_ptr<ScriptedPickers> pickers_;
  QWidget window_;
  BlockActions* row_ = nullptr;
};

TEST_F(BlockActionsTest, TheClockMovesTheRowAndOnlyAChangedModelTouchesTheWidgets) {
  // 100 minutes from now: a tenth has passed ten minutes in.
  const QString id = addTask(onTestDay(10, 15), onTestDay(11, 55));
  BlockActions& row = showRow(id);
  ASSERT_EQ(row.model().kind, TaskActionRowKind::full);
  EXPECT_TRUE(row.controlWidget(TaskAction::remove));
  // Counts the widgets built so far; an equal count later shows that a tick left them alone.
  const int made = row.widgetsMade();
  // One second short of the tenth, so the row must still be the full one.
  tick(onTestDay(10, 24, 59));
  EXPECT_EQ(row.model().kind, TaskActionRowKind::full);
  EXPECT_EQ(row.widgetsMade(), made);

  // Ten of the 100 minutes have passed, which locks the row. From 10:25 to 11:55 there are 90
  // minutes left.
  tick(onTestDay(10, 25));
  ASSERT_EQ(row.model().kind, TaskActionRowKind::locked);
  auto* countdown = qobject_cast<TabularLabel*>(row.controlWidget(TaskAction::countdown));
  ASSERT_TRUE(countdown);
  EXPECT_EQ(countdown->text(), "1h 30m left");
  const int lockedMade = row.widgetsMade();
  tick(onTestDay(10, 25, 30));
  EXPECT_EQ(row.widgetsMade(), lockedMade);
  tick(onTestDay(10, 26));
  // Read through the pointer taken before the tick: the label changes its text in place and is not
  // built again.
  EXPECT_EQ(countdown->text(), "1h 29m left");
  EXPECT_EQ(row.widgetsMade(), lockedMade);

  // Editing writes the task's id into a shared cell, and the row returns to the full kind from
  // there.
  pill(TaskAction::edit)->click();
  drainEvents();
  EXPECT_EQ(container().read(unlockedActiveTaskIdProvider), id);
  // The inspector reads the same cell: it opens the task for editing.
  EXPECT_FALSE(inspectorLockFor(stored(id), clock().now(),
                                container().read(unlockedActiveTaskIdProvider), false)
                   .locked);
  EXPECT_EQ(row.model().kind, TaskActionRowKind::full);
  // The full row of a running task has no delete button, although the same kind of row had one
  // before the start.
  EXPECT_FALSE(row.controlWidget(TaskAction::remove));
}

TEST_F(BlockActionsTest, DuplicateSelectsTheCopyGapsTogglesAndDeleteClearsTheSelection) {
  const QString id = addTask(onTestDay(12), onTestDay(13));
  BlockActions& row = showRow(id);
  icon(TaskAction::duplicate)->click();
  drainEvents();
  EXPECT_EQ(undoLabel(), "Duplicate block");
  const std::optional<QString> copy = selection().state().soleId();
  ASSERT_TRUE(copy);
  EXPECT_NE(*copy, id);
  // The row follows the selection, so from here on its buttons act on the copy.
  EXPECT_EQ(row.model().taskId, copy);

  icon(TaskAction::gaps)->click();
  drainEvents();
  // The tool is a shared cell: the first click turns the gap finder on and the second goes back to
  // selecting.
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::gapFinder);
  EXPECT_TRUE(icon(TaskAction::gaps)->options().active);
  icon(TaskAction::gaps)->click();
  drainEvents();
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::select);

  icon(TaskAction::remove)->click();
  drainEvents();
  EXPECT_EQ(undoLabel(), "Delete 1 blocks");
  EXPECT_FALSE(selection().state().hasSelection());
  // The copy is deleted, as it was the selected task.
  EXPECT_TRUE(stored(*copy).deleted);
}

TEST_F(BlockActionsTest, BeforeTheRowArrivesOnlyTheIdsButtonsAct) {
  // No task with this id is stored, so the row knows the id but has no task to show.
  BlockActions& row = showRow(QStringLiteral("not-yet"));
  ASSERT_EQ(row.model().kind, TaskActionRowKind::full);
  EXPECT_TRUE(icon(TaskAction::duplicate)->isEnabled());
  EXPECT_TRUE(icon(TaskAction::gaps)->isEnabled());
  EXPECT_TRUE(icon(TaskAction::remove)->isEnabled());
  // These need the task's own data, so they stay off until it is there; the three above need only
  // the id or nothing at all.
  for (TaskAction off : {TaskAction::neverExpires, TaskAction::tomorrow, TaskAction::unschedule,
                         TaskAction::complete, TaskAction::incomplete, TaskAction::reopen}) {
    EXPECT_FALSE(icon(off)->isEnabled()) << static_cast<int>(off);
  }
  EXPECT_FALSE(row.controlWidget(TaskAction::priority)->isEnabled());
  EXPECT_EQ(row.controlWidget(TaskAction::deadline)->toolTip(), "Set a deadline");
  // A duplicate of a task that is gone selects nothing.
  icon(TaskAction::duplicate)->click();
  drainEvents();
  // The selection stays on the id, and no undo step is recorded for a copy that was never made.
  EXPECT_EQ(selection().state().soleId(), QStringLiteral("not-yet"));
  EXPECT_FALSE(undoLabel());
}

TEST_F(BlockActionsTest, PutOnTheTimelineStartsAtTheNextHalfHourAndCentresTheView) {
  struct Case {
    QDateTime now;
    QDateTime start;
  };
  // The start is the next half hour strictly after now: 10:29 gives 10:30, but 10:30 itself gives
  // 11:00.
  for (const Case& c :
       {Case{onTestDay(10, 29), onTestDay(10, 30)}, Case{onTestDay(10, 30), onTestDay(11, 0)}}) {
    clock().set(c.now);
    const QString id = repo().tasks().createUnscheduled().value().id;
    // Null in the first round, where delete does nothing. In the second it removes the old row
    // from the window, so that only one row follows the selection.
    delete row_;
    BlockActions& row = showRow(id);
    ASSERT_EQ(row.model().kind, TaskActionRowKind::unscheduled);
    pill(TaskAction::putOnTimeline)->click();
    drainEvents();
    const TaskBlock placed = stored(id);
    EXPECT_EQ(placed.start, c.start) << placed.start.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(placed.unscheduled);
    EXPECT_EQ(undoLabel(), "Schedule task");
    // The middle is the start plus half the length in whole seconds, which can lose half a second;
    // hence the tolerance of one second below.
    const auto middle = std::chrono::milliseconds(
        placed.start.addSecs(placed.start.secsTo(placed.end) / 2).toMSecsSinceEpoch());
    const auto& viewport = container().read(timelineViewportProvider).state();
    // Following the current time has to be off for the view to stay centred on the task.
    EXPECT_FALSE(viewport.autoFollow);
    EXPECT_LE(std::chrono::abs(viewport.centerTime().time_since_epoch() - middle),
              std::chrono::seconds(1));
    // Out of the way of the next case's placement.
    ASSERT_TRUE(repo().trash().deleteBlock(id));
  }
}

TEST_F(BlockActionsTest, DeleteInTheTrayRowTrashesTheOneTask) {
  const QString id = repo().tasks().createUnscheduled().value().id;
  showRow(id);
  icon(TaskAction::remove)->click();
  drainEvents();
  // The tray row's deletion has its own label, unlike "Delete 1 blocks" from the full row.
  EXPECT_EQ(undoLabel(), "Delete block");
  EXPECT_TRUE(stored(id).deleted);
  EXPECT_FALSE(selection().state().hasSelection());
}

TEST_F(BlockActionsTest, BorderedButtonsTakeTheirThreeLooks) {
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  PriorityButton button(container());
  // QColor keeps alpha in steps, so 0.35 does not come back exactly; rounding to hundredths gives
  // a stable 35.
  const auto alphaOf = [](const QColor& c) { return std::lround(c.alphaF() * 100); };
  // Null stands for a task that has not arrived: the button is disabled and drawn at its faintest.
  button.setControl(priorityControlFor(nullptr));
  EXPECT_FALSE(button.isEnabled());
  BorderedMenuButton::Face face = button.face(colors);
  EXPECT_EQ(alphaOf(face.top), 35);
  EXPECT_EQ(alphaOf(face.bottom), 10);
  EXPECT_EQ(alphaOf(face.border), 20);
  EXPECT_EQ(alphaOf(face.icon), 35);

  TaskBlock task;
  task.id = QStringLiteral("t");
  // A task without a priority: enabled, but in the neutral colours of the theme. The task exists
  // only in memory, as the control needs no database.
  task.priority = QStringLiteral("none");
  button.setControl(priorityControlFor(&task));
  EXPECT_TRUE(button.isEnabled());
  face = button.face(colors);
  EXPECT_EQ(alphaOf(face.top), 90);
  EXPECT_EQ(alphaOf(face.bottom), 25);
  EXPECT_EQ(alphaOf(face.border), 50);
  EXPECT_EQ(face.icon, QColor::fromRgba(colors.textSecondary));

  task.priority = QStringLiteral("high");
  button.setControl(priorityControlFor(&task));
  face = button.face(colors);
  // rgb() leaves the alpha out, so the colour and its strength are checked apart. The icon below
  // is compared whole and must be opaque.
  EXPECT_EQ(face.top.rgb(), QColor::fromRgba(0xFFEF4A6E).rgb());
  EXPECT_EQ(alphaOf(face.top), 40);
  EXPECT_EQ(alphaOf(face.bottom), 14);
  EXPECT_EQ(alphaOf(face.border), 55);
  EXPECT_EQ(face.icon, QColor::fromRgba(0xFFEF4A6E));
}

TEST_F(BlockActionsTest, ScheduleAsksForADayThenATimeAndACancelChangesNothing) {
  const QString id = repo().tasks().createUnscheduled().value().id;
  showRow(id);
  const std::optional<QString> before = undoLabel();
  // Cancelling the day must end the matter: no time is asked for and no undo step appears.
  pickers_->dateAnswers.push_back(std::nullopt);
  icon(TaskAction::schedule)->click();
  ASSERT_EQ(pickers_->dates.size(), 1u);
  // A reference into the vector of requests, which may move when another is added, so it is used
  // only before the next click.
  const DatePickRequest& day = pickers_->dates.front();
  EXPECT_EQ(day.helpText, "When should this happen?");
  EXPECT_EQ(day.initial, QDate(2025, 6, 10));
  EXPECT_EQ(day.first, QDate(2020, 1, 1));
  EXPECT_EQ(day.last, QDate(2035, 1, 1));
  EXPECT_TRUE(pickers_->times.empty());
  EXPECT_EQ(undoLabel(), before);

  pickers_->dateAnswers.push_back(QDate(2025, 6, 12));
  // A chosen day with a cancelled time stores nothing either; the task stays in the tray.
  pickers_->timeAnswers.push_back(std::nullopt);
  icon(TaskAction::schedule)->click();
  ASSERT_EQ(pickers_->times.size(), 1u);
  EXPECT_EQ(pickers_->times.front().title, "What time?");
  EXPECT_EQ(pickers_->times.front().initial, QTime(10, 0));
  EXPECT_TRUE(stored(id).unscheduled);

  pickers_->dateAnswers.push_back(QDate(2025, 6, 12));
  pickers_->timeAnswers.push_back(QTime(14, 30));
  icon(TaskAction::schedule)->click();
  drainEvents();
  const TaskBlock placed = stored(id);
  // The day of the first answer and the time of the second are joined into one start.
  EXPECT_EQ(placed.start, QDateTime(QDate(2025, 6, 12), QTime(14, 30)));
  EXPECT_FALSE(placed.unscheduled);
}

TEST_F(BlockActionsTest, TomorrowMovesTheRestAndSelectsTheContinuation) {
  // Four hours before the task starts, so it is cut as an upcoming one and not as a running one.
  clock().set(onTestDay(10));
  const QString later = addTask(onTestDay(14), onTestDay(16));
  BlockActions& row = showRow(later);
  icon(TaskAction::tomorrow)->click();
  drainEvents();
  EXPECT_EQ(undoLabel(), "Move rest to tomorrow");
  // The task from 14:00 to 16:00 is halved: 14:00 to 15:00 stays, and 15:00 to 16:00 goes to the
  // next day at the same hours.
  EXPECT_EQ(stored(later).end, onTestDay(15));
  const std::optional<QString> rest = selection().state().soleId();
  ASSERT_TRUE(rest);
  EXPECT_EQ(stored(*rest).start, QDateTime(QDate(2025, 6, 11), QTime(15, 0)));
  EXPECT_EQ(stored(*rest).end, QDateTime(QDate(2025, 6, 11), QTime(16, 0)));
  EXPECT_EQ(row.model().taskId, rest);
  const auto& viewport = container().read(timelineViewportProvider).state();
  // The view centres on the continuation: the middle of 15:00 to 16:00 is 15:30.
  const QDateTime restMiddle(QDate(2025, 6, 11), QTime(15, 30));
  EXPECT_LE(std::chrono::abs(viewport.centerTime().time_since_epoch() -
                             std::chrono::milliseconds(restMiddle.toMSecsSinceEpoch())),
            std::chrono::seconds(1));

  // A running task is cut now, from the locked row.
  const QString running = addTask(onTestDay(9), onTestDay(11));
  selection().selectOnly(running);
  drainEvents();
  // At 10:00 an hour of the two has passed, well beyond the tenth that locks the row.
  ASSERT_EQ(row.model().kind, TaskActionRowKind::locked);
  icon(TaskAction::tomorrow)->click();
  drainEvents();
  EXPECT_EQ(stored(running).end, onTestDay(10));
  // The selection has moved to the new continuation, which starts the next day at the hour of the
  // cut.
  EXPECT_EQ(stored(*selection().state().soleId()).start,
            QDateTime(QDate(2025, 6, 11), QTime(10, 0)));
}

TEST_F(BlockActionsTest, DuplicateToNowCopiesAClosedTaskFromNow) {
  const QDateTime now = clock().now();
  // Three days back and 45 minutes long, old enough for the row that can no longer be unlocked by
  // the clock alone.
  const QString closed = addTask(now.addDays(-3), now.addDays(-3).addSecs(45 * 60));
  BlockActions& row = showRow(closed);
  ASSERT_EQ(row.model().kind, TaskActionRowKind::hardLocked);
  pill(TaskAction::duplicateToNow)->click();
  drainEvents();
  EXPECT_EQ(undoLabel(), "Duplicate block");
  const QStringList ids = selection().state().ids();
  ASSERT_EQ(ids.size(), 1);
  ASSERT_NE(ids.front(), closed);
  EXPECT_EQ(stored(ids.front()).start, now);
  // The copy keeps the length and not the old end: it runs from now for 45 minutes.
  EXPECT_EQ(stored(ids.front()).end, now.addSecs(45 * 60));
}

TEST_F(BlockActionsTest, RatingOpensAtTheButtonAndClosingItChangesNothing) {
  const QString id = addTask(onTestDay(12), onTestDay(13));
  showRow(id);
  for (TaskAction action : {TaskAction::complete, TaskAction::incomplete}) {
    icon(action)->click();
    // Drained before the search, and again after closing, so that the second round does not find
    // the popover of the first.
    drainEvents();
    auto* popover = window_.findChild<CompletionRatingPopover*>();
    ASSERT_TRUE(popover);
    popover->close();
    drainEvents();
    // Opening the rating writes nothing; the state changes only once a star is tapped.
    EXPECT_EQ(stored(id).state, "upcoming");
    EXPECT_FALSE(stored(id).rating);
  }
  ToolIcon* complete = icon(TaskAction::complete);
  complete->click();
  drainEvents();
  auto* popover = window_.findChild<CompletionRatingPopover*>();
  ASSERT_TRUE(popover);
  // Anchored at the pressed button: the card's left edge is the button's.
  EXPECT_EQ(popover->parentWidget()->mapTo(&window_, QPoint(0, 0)).x(),
            complete->mapTo(&window_, QPoint(0, 0)).x());
  // Tapping a star both completes the task and closes the question.
  popover->tapStar(5);
  drainEvents();
  EXPECT_EQ(stored(id).state, "completed");

  // A completed task stands in the locked row, where "Complete" asks again.
  ASSERT_EQ(row_->model().kind, TaskActionRowKind::locked);
  ASSERT_TRUE(icon(TaskAction::complete)->isEnabled());
  ASSERT_TRUE(icon(TaskAction::incomplete)->isEnabled());
  icon(TaskAction::complete)->click();
  drainEvents();
  ASSERT_TRUE(window_.findChild<CompletionRatingPopover*>());
  window_.findChild<CompletionRatingPopover*>()->tapStar(3);
  drainEvents();
  EXPECT_EQ(stored(id).state, "completed");
  // The second rating replaces the first: 5 becomes 3, while the state stays completed.
  EXPECT_EQ(stored(id).rating, 3);
}

TEST_F(BlockActionsTest, PriorityMenuListsThePrioritiesAndSetsOne) {
  const QString id = addTask(onTestDay(12), onTestDay(13));
  BlockActions& row = showRow(id);
  auto* button = qobject_cast<PriorityButton*>(row.controlWidget(TaskAction::priority));
  ASSERT_TRUE(button);
  button->click();
  // Looked up after the click, and its entries are then read in the order shown.
  ASSERT_TRUE(button->menu());
  QStringList labels;
  for (QAction* entry : button->menu()->actions()) labels << entry->text();
  EXPECT_EQ(labels, (QStringList{"No priority", "Low priority", "Medium priority", "High priority",
                                 QString::fromUtf8("Anyhow \u2014 no matter what")}));
  // The last entry is the strongest priority, stored as "anyhow".
  button->menu()->actions().back()->trigger();
  drainEvents();
  EXPECT_EQ(undoLabel(), "Set priority");
  EXPECT_EQ(stored(id).priority, "anyhow");
  // The same button takes on the new icon, colour and tooltip after the write; the pointer from
  // before the click is still used.
  EXPECT_EQ(button->control().icon, "local_fire_department");
  EXPECT_EQ(button->face(container().read(themeColorsProvider).state()).icon,
            QColor::fromRgba(0xFFFF3D00));
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("Anyhow \u2014 no matter what"));
}

TEST_F(BlockActionsTest, DeadlineIsPickedStoredAtTheDaysLastSecondAndTurnsOverdueByItself) {
  // A task of the next day, so that the row stays the full one past midnight.
  const QString id = addTask(onTestDay(12).addDays(1), onTestDay(13).addDays(1));
  BlockActions& row = showRow(id);
  auto* button = qobject_cast<DueDateButton*>(row.controlWidget(TaskAction::deadline));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->toolTip(), "Set a deadline");
  button->click();
  ASSERT_TRUE(button->menu());
  // Without a deadline there is nothing to clear, so the menu has a single entry.
  ASSERT_EQ(button->menu()->actions().size(), 1);
  EXPECT_EQ(button->menu()->actions().front()->text(), "Set a deadline");
  // Queued before the entry is triggered, because the picker answers within that call.
  pickers_->dateAnswers.push_back(QDate(2025, 6, 10));
  button->menu()->actions().front()->trigger();
  drainEvents();
  ASSERT_EQ(pickers_->dates.size(), 1u);
  EXPECT_EQ(pickers_->dates.front().helpText, "What's the real deadline?");
  EXPECT_EQ(pickers_->dates.front().initial, QDate(2025, 6, 10));
  EXPECT_EQ(pickers_->dates.front().first, QDate(2024, 1, 1));
  EXPECT_EQ(pickers_->dates.front().last, QDate(2035, 1, 1));
  EXPECT_EQ(undoLabel(), "Set due date");
  // The picker gives only a day; it is stored as that day's last second, so the whole day still
  // counts as in time.
  EXPECT_EQ(stored(id).dueAt, onTestDay(23, 59, 59));

  const TarpinColors& colors = container().read(themeColorsProvider).state();
  // At exactly 23:59:59 the deadline is not yet overdue. One second later, at midnight, it is,
  // with no write to the task in between: the tick alone changes the look.
  tick(onTestDay(23, 59, 59));
  EXPECT_EQ(button->control().color, colors.accent);
  EXPECT_EQ(button->toolTip(), "Due Jun 10");
  tick(onTestDay(23, 59, 59).addSecs(1));
  EXPECT_EQ(button->control().color, colors.danger);
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("Due Jun 10 \u00B7 overdue"));
  ASSERT_TRUE(repo().completion().complete(id));
  drainEvents();
  // The completed task now stands in the locked row; its deadline look is the accent again.
  EXPECT_EQ(
      deadlineControlFor(&*container().read(blockStreamProvider(id)).value(), clock().now(), colors)
          .color,
      colors.accent);

  // With a deadline the menu offers a change and a clear; a cancelled picker changes nothing.
  pickers_->dates.clear();
  // Unlocks the completed task through the cell that the edit button writes, which brings the full
  // row and its deadline button back.
  container().set(unlockedActiveTaskIdProvider, std::optional<QString>(id));
  drainEvents();
  // Fetched again, because the row has changed kind twice since the old pointer was taken.
  button = qobject_cast<DueDateButton*>(row.controlWidget(TaskAction::deadline));
  ASSERT_TRUE(button);
  button->click();
  QStringList entries;
  for (QAction* entry : button->menu()->actions()) entries << entry->text();
  EXPECT_EQ(entries, (QStringList{"Change deadline", "Clear deadline"}));
  // No answer is queued, so the picker reports a cancel and the stored deadline must stay.
  button->menu()->actions().front()->trigger();
  EXPECT_EQ(stored(id).dueAt, onTestDay(23, 59, 59));
  button->click();
  button->menu()->actions().back()->trigger();
  drainEvents();
  // Clearing needs no picker: the field becomes empty.
  EXPECT_FALSE(stored(id).dueAt);
}

TEST_F(BlockActionsTest, AnOldDeadlineOpensThePickerOnItsFirstDay) {
  // A deadline in 2021 lies before the first selectable day, so the picker opens on 1 January
  // 2024. One of 5 March 2024 is within the range and is kept, and today plays no part in either.
  const DatePickRequest old = DueDateButton::pickRequest(
      QDateTime(QDate(2021, 3, 5), QTime(23, 59, 59)), QDate(2025, 6, 10));
  EXPECT_EQ(old.initial, QDate(2024, 1, 1));
  const DatePickRequest recent = DueDateButton::pickRequest(
      QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)), QDate(2025, 6, 10));
  EXPECT_EQ(recent.initial, QDate(2024, 3, 5));
}

TEST_F(BlockActionsTest, NeverExpiresSwitchesOnAndOffAsTwoSteps) {
  const QString id = addTask(onTestDay(12), onTestDay(13));
  showRow(id);
  icon(TaskAction::neverExpires)->click();
  drainEvents();
  // Each click is an undo step with its own label, so switching off is not the same as undoing the
  // switch on.
  EXPECT_EQ(undoLabel(), "Never expires");
  EXPECT_TRUE(stored(id).neverExpires);
  EXPECT_TRUE(icon(TaskAction::neverExpires)->options().active);
  icon(TaskAction::neverExpires)->click();
  drainEvents();
  EXPECT_EQ(undoLabel(), "Expires again");
  EXPECT_FALSE(stored(id).neverExpires);
}

TEST_F(BlockActionsTest, PriorityMenuIconsAndChipsUseThePrioritysColour) {
  for (TaskPriority priority : {TaskPriority::none, TaskPriority::low, TaskPriority::medium,
                                TaskPriority::high, TaskPriority::anyhow}) {
    const QImage image = priorityMenuIcon(priority).pixmap(18, 18).toImage();
    const QColor wanted = QColor::fromRgba(priorityColor(priority));
    // Looks for one fully opaque pixel of the exact colour. Pixels at the edge of a shape are
    // blended, so comparing a fixed position would depend on how the icon is drawn.
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y) {
      for (int x = 0; x < image.width() && !found; ++x) {
        const QColor seen = image.pixelColor(x, y);
        found = seen.alpha() == 255 && seen.rgb() == wanted.rgb();
      }
    }
    EXPECT_TRUE(found) << TaskPriorityX::label(priority).toStdString();
  }

  int taps = 0;
  PriorityChip chip(container(), TaskPriority::high, false, [&taps] { ++taps; });
  EXPECT_EQ(chip.text(), "High priority");
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  // An unselected chip has no fill and neutral text, even for a high priority; selecting it brings
  // in the accent colour.
  EXPECT_EQ(chip.face(colors).fill.alpha(), 0);
  EXPECT_EQ(chip.face(colors).text, QColor::fromRgba(colors.textSecondary));
  chip.setSelected(true);
  EXPECT_EQ(chip.face(colors).border, QColor::fromRgba(colors.accent));
  EXPECT_EQ(chip.face(colors).text, QColor::fromRgba(colors.accent));
  EXPECT_GT(chip.face(colors).fill.alpha(), 0);
  // The chip reports a tap through the callback it was given, once per click.
  chip.click();
  EXPECT_EQ(taps, 1);
}

TEST(TabularFiguresTest, EveryDigitTakesTheSameAdvance) {
  QFont font;
  font.setPixelSize(12);
  const TabularFigures figures(font);
  // The two texts differ only in their digits. In a proportional font a 1 is often narrower than
  // an 8, which would make the countdown shift as it runs.
  EXPECT_DOUBLE_EQ(figures.advance(QStringLiteral("11h 11m left")),
                   figures.advance(QStringLiteral("88h 48m left")));
  // Even a lone 1 takes up the full digit cell.
  EXPECT_DOUBLE_EQ(figures.advance(QStringLiteral("1")), figures.digitCell());
}

}  // namespace
}  // namespace nolvex
