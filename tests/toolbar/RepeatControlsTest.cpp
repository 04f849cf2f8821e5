/*
 * Exercises the repeat, weekday, spaced review, canvas, homework and theme controls of a task's
 * toolbar row. A test creates a task, calls showRow() to select it and build the row, then fetches
 * controls by their TaskAction and clicks them. Results are checked on three sides: the stored
 * task, the control's own label or tooltip, and shared state such as the undo label or the open
 * canvas. Some changes go straight to the store or the database instead, to show that the row
 * follows them too. Events are drained after a change, before the widgets are checked.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <QAbstractButton>
#include <QLabel>
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/schedule/WeekdaySetRule.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/Selection.h"
#include "state/shell/TopPaneHeight.h"
#include "support/AppFixture.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/inspector/ColorPickerRow.h"
#include "widgets/palette/AdaptiveReviewSheet.h"
#include "widgets/toolbar/BlockActions.h"
#include "widgets/toolbar/LeadAwayButtons.h"
#include "widgets/toolbar/RepeatControls.h"
#include "widgets/toolbar/ThemeButton.h"
#include "widgets/toolbar/WeekdaySetPopover.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// A fixed Tuesday, so that dates and weekdays come out the same on every run.
QDateTime onRepeatDay(int hour) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, 0));
}

class RepeatControlsTest : public testing::AppFixture {
 protected:
  RepeatControlsTest() { window_.resize(1400, 500); }

  HabitStore& habits() { return container().read(taskRepositoryProvider)->habits(); }
  TaskBlock stored(const QString& id) {
    return *container().read(databaseProvider)->getBlock(id).value();
  }
  // A task later today: the full row.
  QString addTask() {
    return container()
        .read(taskRepositoryProvider)
        ->tasks()
        .createBlock(onRepeatDay(14), onRepeatDay(15))
        .value()
        .id;
  }
  // Counts the stored instances of the task's series, less one so that the task itself is not
  // counted as upcoming. A task without a recurrenceId has no series and gives 0.
  size_t upcoming(const QString& id) {
    const TaskBlock task = stored(id);
    if (!task.recurrenceId) return 0;
    return container()
               .read(databaseProvider)
               ->getRecurrenceInstances(*task.recurrenceId)
               .valueOr({})
               .size() -
           1;
  }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  // Selects the task first and builds the row after it, so the row starts out with the task's
  // state. Call this before control(), openWeekdays() or tap(), which work on the row made here.
  BlockActions& showRow(const QString& id) {
    container().read(selectionProvider).selectOnly(id);
    row_ = new BlockActions(container(), &window_);
    window_.show();
    drainEvents();
    return *row_;
  }
  // The cast gives null when the action's widget is of another class, so tests assert on the
  // pointer before using it.
  template <class W>
  W* control(TaskAction action) {
    return qobject_cast<W*>(row_->controlWidget(action));
  }
  // Looks the popover up among the window's descendants, since the button does not hand it out
  // here. The result is null if none opened.
  WeekdaySetPopover* openWeekdays() {
    control<WeekdaySetButton>(TaskAction::weekdays)->button()->click();
    drainEvents();
    return window_.findChild<WeekdaySetPopover*>();
  }
  // A disabled button ignores click(), so without this check a tap that did nothing would show up
  // only in a later, less clear failure.
  void tap(ToolIcon* icon) {
    ASSERT_TRUE(icon->isEnabled());
    icon->click();
    drainEvents();
  }

  // The window is the parent of the row and deletes it; row_ only points to it and is null until
  // showRow() has run.
  QWidget window_;
  BlockActions* row_ = nullptr;
};

TEST(RepeatLabelTest, NamesTheIntervalAndTheWeeklyGoal) {
  // Zero and negative intervals both read as "Never". Only 1 and 7 have names of their own: 14 is
  // a whole number of weeks but still reads "14 days".
  for (const auto& [days, text] : std::vector<std::pair<int, QString>>{{0, "Never"},
                                                                       {-2, "Never"},
                                                                       {1, "Daily"},
                                                                       {7, "Weekly"},
                                                                       {14, "14 days"},
                                                                       {3, "3 days"}}) {
    EXPECT_EQ(repeatLabel(days), text) << days;
  }
  EXPECT_EQ(weeklyTargetLabel(0), "no goal");
  EXPECT_EQ(weeklyTargetLabel(7), "7× / wk");
}

TEST_F(RepeatControlsTest, TheIntervalStepsBetweenNeverAndSixtyAndWritesItsInstances) {
  const QString id = addTask();
  showRow(id);
  auto* stepper = control<RepeatStepper>(TaskAction::repeat);
  auto* goal = control<WeeklyTargetStepper>(TaskAction::weeklyTarget);
  ASSERT_TRUE(stepper && goal);
  EXPECT_EQ(stepper->label()->text(), "Never");
  EXPECT_EQ(stepper->label()->look(), StepLabel::Look::muted);
  EXPECT_FALSE(stepper->minusButton()->isEnabled());
  EXPECT_EQ(stepper->minusButton()->toolTip(), "Repeat more often");
  EXPECT_EQ(stepper->plusButton()->toolTip(), "Repeat less often");
  // A weekly goal makes sense only for a repeating task, so its stepper is hidden at "Never",
  // appears with the first step up and goes again at the end.
  EXPECT_TRUE(goal->isHidden());

  // Creating the task may itself have left a label, so the check below compares with this value
  // instead of expecting none.
  const std::optional<QString> lastStep = undoLabel();
  tap(stepper->plusButton());
  EXPECT_EQ(stored(id).recurrenceIntervalDays, 1);
  EXPECT_EQ(stepper->label()->text(), "Daily");
  EXPECT_EQ(stepper->label()->look(), StepLabel::Look::accent);
  // One tap from "Never" gives an interval of one day, and the instances are written at once: 90
  // besides the task. Longer intervals write fewer, 13 at 7 days and 4 at 30.
  EXPECT_EQ(upcoming(id), 90u);
  EXPECT_FALSE(goal->isHidden());
  // Changing the repeat records no step.
  EXPECT_EQ(undoLabel(), lastStep);

  // Set through the store to skip the steps between. The label must still change, which shows that
  // the stepper follows the stored task and not just its own clicks.
  ASSERT_TRUE(habits().setRepeatEvery(id, 7));
  drainEvents();
  EXPECT_EQ(stepper->label()->text(), "Weekly");
  EXPECT_EQ(upcoming(id), 13u);
  ASSERT_TRUE(habits().setRepeatEvery(id, 30));
  drainEvents();
  EXPECT_EQ(upcoming(id), 4u);

  // The upper end of the range: plus is disabled but keeps its tooltip.
  ASSERT_TRUE(habits().setRepeatEvery(id, 60));
  drainEvents();
  EXPECT_FALSE(stepper->plusButton()->isEnabled());
  EXPECT_EQ(stepper->plusButton()->toolTip(), "Repeat less often");

  ASSERT_TRUE(habits().setRepeatEvery(id, 1));
  drainEvents();
  tap(stepper->minusButton());
  // Accepts either no interval or a stored 0, as both mean that the task does not repeat.
  EXPECT_FALSE(stored(id).recurrenceIntervalDays.value_or(0));
  EXPECT_EQ(stepper->label()->text(), "Never");
  EXPECT_TRUE(goal->isHidden());
  EXPECT_EQ(upcoming(id), 0u);
}

TEST_F(RepeatControlsTest, TheWeeklyGoalRunsFromNoGoalToSeven) {
  const QString id = addTask();
  // The task must repeat before the row is shown, or the goal stepper would be hidden.
  ASSERT_TRUE(habits().setRepeatEvery(id, 1));
  showRow(id);
  auto* goal = control<WeeklyTargetStepper>(TaskAction::weeklyTarget);
  ASSERT_TRUE(goal && !goal->isHidden());
  EXPECT_EQ(goal->label()->text(), "no goal");
  EXPECT_FALSE(goal->minusButton()->isEnabled());
  EXPECT_EQ(goal->minusButton()->toolTip(), "Fewer times a week");
  EXPECT_EQ(goal->plusButton()->toolTip(), "More times a week");
  // Seven taps lead from no goal to 7. Each tap asserts that plus is enabled, so this also shows
  // that the limit does not come early.
  for (int i = 1; i <= 7; ++i) tap(goal->plusButton());
  EXPECT_EQ(stored(id).weeklyTarget, 7);
  EXPECT_EQ(goal->label()->text(), "7× / wk");
  EXPECT_EQ(goal->label()->look(), StepLabel::Look::accent2);
  EXPECT_FALSE(goal->plusButton()->isEnabled());
  tap(goal->minusButton());
  EXPECT_EQ(stored(id).weeklyTarget, 6);
}

TEST_F(RepeatControlsTest, WeekdayChipsPresetsAndTheButtonsTooltip) {
  const QString id = addTask();
  ASSERT_TRUE(habits().setRepeatEvery(id, 3));
  showRow(id);
  auto* button = control<WeekdaySetButton>(TaskAction::weekdays);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->button()->toolTip(), "Repeat on chosen days");
  WeekdaySetPopover* popover = openWeekdays();
  ASSERT_TRUE(popover);
  QStringList labels;
  for (RecurrenceChip* chip : popover->chips()) labels << chip->text();
  EXPECT_EQ(labels, QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Every weekday",
                                 "Weekends", "Every day"}));
  // The task repeats every 3 days, but the stop button belongs to a weekday rule, and there is
  // none yet.
  EXPECT_FALSE(popover->stopButton());
  // Chips 0 to 6 are Monday to Sunday and 7 to 9 the presets, while selected() counts days from 1
  // for Monday. "Every weekday" therefore gives 1 to 5.
  popover->chips()[7]->click();
  EXPECT_EQ(popover->selected(), std::set<int>({1, 2, 3, 4, 5}));
  EXPECT_TRUE(popover->chips()[7]->isSelected());
  // Adds Saturday, chip 5 but day 6. Monday to Saturday matches no preset, so all three must lose
  // their highlight.
  popover->chips()[5]->click();
  for (int i = 7; i < 10; ++i) EXPECT_FALSE(popover->chips()[i]->isSelected()) << i;
  popover->setButton()->click();
  drainEvents();
  EXPECT_FALSE(window_.findChild<WeekdaySetPopover*>());
  EXPECT_EQ(stored(id).recurrenceRule, "weekdays:mon,tue,wed,thu,fri,sat");
  EXPECT_EQ(button->button()->toolTip(), "Repeats on Mon, Tue, Wed, Thu, Fri, Sat");
  EXPECT_TRUE(button->button()->options().active);
  // Weekdays replace the interval.
  EXPECT_EQ(control<RepeatStepper>(TaskAction::repeat)->label()->text(), "Never");
  EXPECT_TRUE(control<WeeklyTargetStepper>(TaskAction::weeklyTarget)->isHidden());

  popover = openWeekdays();
  ASSERT_TRUE(popover && popover->stopButton());
  // The popover opens with the days of the stored rule, so the choice survives closing and opening
  // it.
  EXPECT_EQ(popover->selected(), std::set<int>({1, 2, 3, 4, 5, 6}));
  popover->stopButton()->click();
  drainEvents();
  // Stopping clears the rule and also takes the task out of its series.
  EXPECT_FALSE(stored(id).recurrenceRule);
  EXPECT_FALSE(stored(id).recurrenceId);
  EXPECT_EQ(button->button()->toolTip(), "Repeat on chosen days");
}

TEST_F(RepeatControlsTest, SetWithNoDayStopsTheRepeatAndABadRuleReadsAsNone) {
  const QString id = addTask();
  ASSERT_TRUE(habits().setWeekdaySetRecurrence(id, WeekdaySetRule{{2, 4}}));
  showRow(id);
  WeekdaySetPopover* popover = openWeekdays();
  ASSERT_TRUE(popover);
  // The rule holds days 2 and 4, which are chips 1 and 3. Clicking a selected day removes it, so
  // these two clicks leave the set empty.
  popover->chips()[1]->click();
  popover->chips()[3]->click();
  EXPECT_TRUE(popover->selected().empty());
  popover->setButton()->click();
  drainEvents();
  EXPECT_FALSE(stored(id).recurrenceRule);
  EXPECT_EQ(upcoming(id), 0u);

  // Writes a rule with an unknown day name straight to the database, as the stores are not used to
  // make one. The title edit then goes through the repository, so that the row takes up the
  // changed task.
  TaskBlock odd = stored(id);
  odd.recurrenceRule = QStringLiteral("weekdays:funday");
  ASSERT_TRUE(container().read(databaseProvider)->upsertBlock(odd.toCompanion()));
  container().read(taskRepositoryProvider)->fields().setTitle(id, QStringLiteral("Again"));
  drainEvents();
  auto* button = control<WeekdaySetButton>(TaskAction::weekdays);
  EXPECT_EQ(button->button()->toolTip(), "Repeat on chosen days");
  EXPECT_FALSE(button->button()->options().active);
  // The rule that cannot be read counts as no rule: no day is preselected and there is nothing to
  // stop.
  popover = openWeekdays();
  ASSERT_TRUE(popover);
  EXPECT_TRUE(popover->selected().empty());
  EXPECT_FALSE(popover->stopButton());
}

TEST_F(RepeatControlsTest, AdaptiveSpacingTurnsOnAsOneStepAndBecomesTheReview) {
  const QString id = addTask();
  // The completed state is written straight to the database before showRow(), so the row is built
  // for a task that is already done.
  TaskBlock done = stored(id);
  done.state = QStringLiteral("completed");
  ASSERT_TRUE(container().read(databaseProvider)->upsertBlock(done.toCompanion()));
  showRow(id);
  auto* review = control<AdaptiveReviewButton>(TaskAction::adaptiveReview);
  ASSERT_TRUE(review);
  EXPECT_EQ(review->button()->toolTip(),
            "Space this out — come back to it further apart each time it goes well");
  EXPECT_FALSE(review->button()->options().active);
  // The first tap switches adaptive spacing on with an interval of 1 day. The same button then
  // changes its tooltip and its active look, and its next tap opens the sheet.
  tap(review->button());
  EXPECT_EQ(undoLabel(), "Enable adaptive spacing");
  EXPECT_EQ(stored(id).adaptiveIntervalDays, 1);
  EXPECT_EQ(review->button()->toolTip(), "Review — grade how it went, and space the next one out");
  EXPECT_TRUE(review->button()->options().active);
  // Now it opens the grading sheet for the task.
  tap(review->button());
  drainEvents();
  auto* sheet = window_.findChild<AdaptiveReviewSheet*>();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->shownTitle(), "Untitled task");
}

TEST_F(RepeatControlsTest, CanvasButtonsOpenPageOneAndOnlyTheCompactOneSetsThePane) {
  const QString id = addTask();
  showRow(id);
  auto* full = control<OpenCanvasToolButton>(TaskAction::canvas);
  auto* compact = control<OpenCanvasToolButton>(TaskAction::compactCanvas);
  ASSERT_TRUE(full && compact);
  EXPECT_EQ(full->button()->toolTip(), "Open canvas");
  EXPECT_EQ(compact->button()->toolTip(),
            "Watch and take notes — opens the canvas at a compact size, timeline still visible");
  const double before = container().read(topPaneHeightProvider).state();
  // If the pane already had the compact height, the last check of this test would pass without the
  // button doing anything.
  ASSERT_NE(before, 280);
  tap(full->button());
  EXPECT_EQ(container().read(openCanvasProvider), std::optional<OpenCanvas>(OpenCanvas{id, 1}));
  EXPECT_EQ(container().read(topPaneHeightProvider).state(), before);

  // Closes the canvas again, so that the check after the second tap cannot pass on the value left
  // by the first.
  container().set(openCanvasProvider, std::optional<OpenCanvas>());
  drainEvents();
  tap(compact->button());
  EXPECT_EQ(container().read(openCanvasProvider), std::optional<OpenCanvas>(OpenCanvas{id, 1}));
  EXPECT_EQ(container().read(topPaneHeightProvider).state(), 280);
}

TEST_F(RepeatControlsTest, HomeworkOpensTheTaskInTheBottomPane) {
  const QString id = addTask();
  showRow(id);
  auto* homework = control<HomeworkToolButton>(TaskAction::homework);
  ASSERT_TRUE(homework);
  EXPECT_EQ(homework->button()->toolTip(), "Hookwork");
  tap(homework->button());
  // The button works through shared state: it puts the task's id in this provider, and that is
  // what is checked here.
  EXPECT_EQ(container().read(bottomInspectorTaskProvider), std::optional<QString>(id));
}

TEST_F(RepeatControlsTest, ThemePickRecordsOneStepClosesAtOnceAndTheSwatchFollows) {
  const QString id = addTask();
  showRow(id);
  auto* theme = control<ThemeButton>(TaskAction::theme);
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->button()->toolTip(), "Theme");
  tap(theme->button());
  auto* popover = window_.findChild<ThemeColorPopover*>();
  ASSERT_TRUE(popover);
  EXPECT_EQ(popover->findChild<QLabel*>("ThemeColorPopoverTitle")->text(), "Theme");
  const QList<QRgb> swatches = popover->picker()->swatchColors();
  ASSERT_GE(swatches.size(), 2);
  // Picks a colour the task does not have yet, so that the pick is a real change with an undo step
  // to record.
  const QRgb other = swatches[0] == stored(id).colorValue ? swatches[1] : swatches[0];
  const int index = swatches.indexOf(other);
  // Swatch colours and buttons run in the same order, so an index into one serves for the other.
  popover->picker()->buttons()[index]->click();
  // Closed before the event loop turns.
  const ThemeColorPopover* still = window_.findChild<ThemeColorPopover*>();
  // The popover may still exist here, waiting to be deleted, but it must no longer be visible.
  // After the drain it has to be gone altogether.
  EXPECT_TRUE(!still || !still->isVisible());
  drainEvents();
  EXPECT_FALSE(window_.findChild<ThemeColorPopover*>());
  EXPECT_EQ(undoLabel(), "Change color");
  EXPECT_EQ(static_cast<QRgb>(stored(id).colorValue), other);
  // The button's own swatch takes the new colour from the task without the row being built again.
  EXPECT_EQ(theme->button()->options().tint, std::optional<QRgb>(other));
}

}  // namespace
}  // namespace nolvex
