/*
 * Covers recipes from draft to run: how a draft's switches become steps, when a draft may be
 * saved, and what running a recipe on tasks changes and reports. The draft tests work on plain
 * values; the others go through the repository, with events drained before the recipe list is
 * read. Steps are compared in their encoded JSON form where exact content matters. A run counts
 * only the tasks it really changed, and that number decides both the snack bar's message and
 * whether an undo step is made.
 */
#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "core/cells/Subscription.h"
#include "data/SavedListQueries.h"
#include "models/palette/RecipeStep.h"
#include "models/task/TaskEnums.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/toolbar/RecipeDraft.h"
#include "support/AppFixture.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/toolbar/RecipeRun.h"

#include <QWidget>

namespace nolvex {
namespace {

TEST(RecipeDraftTest, StepsFollowTheSwitchesInTheirFixedOrder) {
  RecipeDraft draft{.name = QStringLiteral("R")};
  EXPECT_TRUE(recipeDraftSteps(draft).isEmpty());

  // A blank tag adds no step, so it alone cannot be saved.
  draft.addTagOn = true;
  draft.addTag = QStringLiteral("   ");
  EXPECT_TRUE(recipeDraftSteps(draft).isEmpty());
  EXPECT_FALSE(canSaveRecipeDraft(draft));

  // Set priority without a chip sets none.
  draft.addTagOn = false;
  draft.setPriorityOn = true;
  EXPECT_EQ(encodeSteps(recipeDraftSteps(draft)), R"([{"k":"setPriority","p":"none"}])");

  // A tag typed and then switched off adds nothing, and comes back with its switch.
  draft.addTag = QStringLiteral(" urgent ");
  EXPECT_EQ(recipeDraftSteps(draft).size(), 1);
  draft.addTagOn = true;
  draft.priority = TaskPriority::high;
  // The tag is trimmed on its way into the step: " urgent " is stored as "urgent".
  EXPECT_EQ(encodeSteps(recipeDraftSteps(draft)),
            R"([{"k":"addTag","t":"urgent"},{"k":"setPriority","p":"high"}])");

  // The switches are turned on in another order than the expected list, so the order must come
  // from recipeDraftSteps() and not from the user's clicks.
  draft.clearAttachmentsOn = true;
  draft.unscheduleOn = true;
  draft.removeTagOn = true;
  draft.removeTag = QStringLiteral("old");
  QList<RecipeStepKind> kinds;
  for (const RecipeStep& step : recipeDraftSteps(draft)) kinds << step.kind;
  EXPECT_EQ(kinds, QList<RecipeStepKind>({RecipeStepKind::addTag, RecipeStepKind::removeTag,
                                          RecipeStepKind::setPriority, RecipeStepKind::unschedule,
                                          RecipeStepKind::clearAttachments}));
  EXPECT_TRUE(canSaveRecipeDraft(draft));
  // A name of spaces never saves, whatever is chosen.
  draft.name = QStringLiteral("   ");
  EXPECT_FALSE(canSaveRecipeDraft(draft));
}

class RecipeDraftSaveTest : public testing::AppFixture {};

TEST_F(RecipeDraftSaveTest, SavesTheTrimmedNameAndOnlyWhenItMay) {
  TaskRecipeStore& store = container().read(taskRepositoryProvider)->recipes();
  RecipeDraft draft{.name = QStringLiteral("  Sprint cleanup "),
                    .addTag = QStringLiteral("urgent"),
                    .addTagOn = true};
  // Differs from the good draft in its name alone, so the refusal can only be due to that. The
  // single recipe found below shows that the refused draft stored nothing.
  RecipeDraft blank = draft;
  blank.name = QStringLiteral("  ");
  EXPECT_FALSE(saveRecipeDraft(store, blank));
  ASSERT_TRUE(saveRecipeDraft(store, draft));
  // The subscription is held in a local so that the list stays watched while the drained events
  // deliver it.
  Subscription watch = container().subscribe(recipesProvider, [](const auto&) {});
  testing::drainEvents();
  const auto& recipes = container().read(recipesProvider);
  ASSERT_TRUE(recipes.hasValue());
  ASSERT_EQ(recipes.value().size(), 1u);
  EXPECT_EQ(recipes.value().front().name, "Sprint cleanup");
  EXPECT_EQ(recipes.value().front().stepsJson, R"([{"k":"addTag","t":"urgent"}])");
}

TEST(RecipeRunMessageTest, CountsTasksAndSaysWhenNothingChanged) {
  EXPECT_EQ(recipeRunMessage("R", 2), "Applied \"R\" to 2 tasks");
  EXPECT_EQ(recipeRunMessage("R", 1), "Applied \"R\" to 1 task");
  // Zero has its own message, without the recipe's name.
  EXPECT_EQ(recipeRunMessage("R", 0), "Nothing to change");
}

class RecipeRunTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // Returns the last recipe in the list, which the tests take to be the one just saved. The name
  // cannot tell them apart, since each is called "R".
  Recipe saved(const QList<RecipeStep>& steps) {
    EXPECT_TRUE(repo().recipes().saveRecipe(QStringLiteral("R"), steps));
    Subscription watch = container().subscribe(recipesProvider, [](const auto&) {});
    testing::drainEvents();
    return container().read(recipesProvider).value().back();
  }
  // Tasks last an hour on one fixed day; the hours used, 9, 11, 13 and 15, keep them from
  // overlapping.
  QString addTask(int hour) {
    const QDateTime start(QDate(2025, 6, 10), QTime(hour, 0));
    return repo().tasks().createBlock(start, start.addSecs(3600)).value().id;
  }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
};

TEST_F(RecipeRunTest, RunsOnTheGivenIdsAsOneStepAndSaysHowManyChanged) {
  QWidget window;
  window.resize(600, 400);
  window.show();
  const Recipe recipe = saved({{RecipeStepKind::addTag, QStringLiteral("urgent"), std::nullopt},
                               {RecipeStepKind::setPriority, std::nullopt, TaskPriority::high}});
  const QString a = addTask(9), b = addTask(11), c = addTask(13);
  // Task c already has the tag and the priority the recipe would give it, so running on a, b and c
  // changes two tasks, not three.
  ASSERT_TRUE(repo().fields().setTags(c, {QStringLiteral("urgent")}));
  ASSERT_TRUE(repo().fields().setPriority(c, TaskPriority::high));
  EXPECT_EQ(runRecipeFromToolbar(container(), &window, recipe, {a, b, c}), 2);
  EXPECT_EQ(windowSnackBar(container(), &window).message(), "Applied \"R\" to 2 tasks");
  EXPECT_EQ(undoLabel(), "Run recipe \"R\"");

  const QString d = addTask(15);
  EXPECT_EQ(runRecipeFromToolbar(container(), &window, recipe, {d}), 1);
  EXPECT_EQ(windowSnackBar(container(), &window).message(), "Applied \"R\" to 1 task");

  // The first run takes task a off the schedule, which leaves the second run nothing to do.
  const Recipe tray = saved({{RecipeStepKind::unschedule, std::nullopt, std::nullopt}});
  ASSERT_EQ(runRecipeFromToolbar(container(), &window, tray, {a}), 1);
  const std::optional<QString> before = undoLabel();
  // The count is needed beside the label: both recipes are named "R", so a needless second step
  // would carry the same label and go unnoticed.
  const int steps = container().read(undoManagerProvider).undoCount();
  EXPECT_EQ(runRecipeFromToolbar(container(), &window, tray, {a}), 0);
  EXPECT_EQ(windowSnackBar(container(), &window).message(), "Nothing to change");
  EXPECT_EQ(container().read(undoManagerProvider).undoCount(), steps);
  EXPECT_EQ(undoLabel(), before);
}

}  // namespace
}  // namespace nolvex
