/*
 * Checks the sheet that grades a finished task with adaptive spacing. The fixture stores a task
 * with an interval, opens the sheet over the test window and drains the events, and the tests then
 * click its buttons. Results are read back from the repository: a grade completes the task and
 * creates its next occurrence, while turning spacing off clears the stored values. When the task
 * is gone, the sheet stays open and a snack bar gives the reason.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "PaletteFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/palette/AdaptiveReviewSheet.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/SheetTintedButton.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class AdaptiveReviewSheetTest : public testing::PaletteFixture {
 protected:
  // A task of today with adaptive spacing of that many days and no stored ease.
  TaskBlock spacedTask(const QString& title, int intervalDays) {
    // Starts two hours ago and lasts 30 minutes, so the task ended 90 minutes before the test's
    // current time.
    TaskBlock task = createTask(title, clock().now().addSecs(-7200), 30);
    task.adaptiveIntervalDays = intervalDays;
    // The interval is set on the local copy first, so it has to be written back before the sheet
    // or the repository can see it.
    EXPECT_TRUE(container().read(databaseProvider)->upsertBlock(task.toCompanion()));
    return task;
  }
  AdaptiveReviewSheet* open(const TaskBlock& task) {
    showAdaptiveReview(container(), &window(), task);
    drainEvents();
    return sheet<AdaptiveReviewSheet>();
  }
  // Comparing this list before and after a grade finds the new occurrence, whose id the test
  // cannot know beforehand.
  QStringList storedIds() {
    QStringList ids;
    const TaskBlocks all = repo().tasks().getAllBlocks().value();
    for (const TaskBlock& task : all) ids.append(task.id);
    return ids;
  }
};

TEST_F(AdaptiveReviewSheetTest, GradingSchedulesTheNextReviewByTheGradeAndCloses) {
  const struct {
    AdaptiveGrade grade;
    int intervalDays;
    int nextDays;
    double nextEase;
  } cases[] = {
      {AdaptiveGrade::good, 4, 10, 2.5},
      {AdaptiveGrade::again, 9, 1, 2.3},
  };
  for (const auto& c : cases) {
    const TaskBlock task = spacedTask("Flash cards", c.intervalDays);
    const QStringList before = storedIds();
    AdaptiveReviewSheet* review = open(task);
    ASSERT_TRUE(review);
    review->gradeButton(c.grade)->click();
    drainEvents();
    EXPECT_FALSE(overlay());
    EXPECT_EQ((*repo().tasks().getBlock(task.id))->state, "completed");
    QStringList made = storedIds();
    // Both cases run on one database, so the tasks of the first are still stored during the
    // second. Removing the earlier ids leaves just the task made by this grade.
    for (const QString& id : before) made.removeAll(id);
    ASSERT_EQ(made.size(), 1);
    const std::optional<TaskBlock> next = *repo().tasks().getBlock(made.front());
    ASSERT_TRUE(next);
    // The days count from the moment of grading, not from the old start two hours earlier.
    EXPECT_EQ(next->start, clock().now().addSecs(qint64(c.nextDays) * 86400));
    EXPECT_EQ(next->adaptiveIntervalDays, c.nextDays);
    ASSERT_TRUE(next->adaptiveEaseFactor);
    EXPECT_NEAR(*next->adaptiveEaseFactor, c.nextEase, 1e-9);
  }
}

TEST_F(AdaptiveReviewSheetTest, ShowsTheTitleTheFourGradesInTheirColoursAndTheFooter) {
  // A title of blanks counts as no title, so the sheet shows its substitute text.
  AdaptiveReviewSheet* review = open(spacedTask("   ", 3));
  ASSERT_TRUE(review);
  EXPECT_EQ(review->shownTitle(), "Untitled task");
  const TarpinColors colors = container().read(themeColorsProvider).state();
  const struct {
    AdaptiveGrade grade;
    const char* label;
    QRgb color;
  } cases[] = {{AdaptiveGrade::again, "Again", colors.danger},
               {AdaptiveGrade::hard, "Hard", colors.accent},
               {AdaptiveGrade::good, "Good", colors.accent2},
               {AdaptiveGrade::easy, "Easy", colors.success}};
  const int width = review->gradeButton(AdaptiveGrade::again)->width();
  for (const auto& c : cases) {
    auto* button = qobject_cast<SheetTintedButton*>(review->gradeButton(c.grade));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), c.label);
    EXPECT_EQ(button->color(), c.color);
    EXPECT_NEAR(button->width(), width, 1);  // the spare pixels of the row go to some
  }
  EXPECT_EQ(review->turnOffButton()->text(), "Turn off adaptive spacing for this task");
  auto* footer = review->findChild<QLabel*>("PaletteFooter");
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->text(),
            "Grading completes this one and spawns the next occurrence · Esc to cancel");
}

TEST_F(AdaptiveReviewSheetTest, TurningSpacingOffClearsItAsOneStepAndCloses) {
  const TaskBlock task = spacedTask("Flash cards", 3);
  open(task)->turnOffButton()->click();
  drainEvents();
  EXPECT_FALSE(overlay());
  // The first star opens the result of the read, the second the optional task inside it.
  const TaskBlock stored = **repo().tasks().getBlock(task.id);
  EXPECT_FALSE(stored.adaptiveIntervalDays);
  EXPECT_FALSE(stored.adaptiveEaseFactor);
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Disable adaptive spacing");
}

TEST_F(AdaptiveReviewSheetTest, ATaskRemovedMeanwhileKeepsTheSheetOpenWithAShortMessage) {
  const TaskBlock task = spacedTask("Flash cards", 3);
  AdaptiveReviewSheet* review = open(task);
  // The task goes to the trash first and is then removed from there, so the open sheet holds a
  // task the database no longer has.
  ASSERT_TRUE(repo().trash().deleteBlock(task.id));
  ASSERT_TRUE(repo().trash().deletePermanently(task.id));
  review->gradeButton(AdaptiveGrade::good)->click();
  drainEvents();
  ASSERT_TRUE(sheet<AdaptiveReviewSheet>());
  EXPECT_EQ(windowSnackBar(container(), &window()).message(),
            "Could not grade this task — it may have been removed.");
  // The failed grade must not leave a next occurrence behind.
  EXPECT_TRUE(repo().tasks().getAllBlocks().value().empty());
  // The pointer is still good because the sheet was just found open. The second message differs
  // from the first, so an old snack bar cannot pass for the new one.
  review->turnOffButton()->click();
  drainEvents();
  ASSERT_TRUE(sheet<AdaptiveReviewSheet>());
  EXPECT_EQ(windowSnackBar(container(), &window()).message(),
            "Could not turn off adaptive spacing — the task is gone.");
}

}  // namespace
}  // namespace nolvex
