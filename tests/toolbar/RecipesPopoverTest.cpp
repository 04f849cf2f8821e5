/*
 * Clicks through a recipes button in a real window and checks what its popovers show, what reaches
 * the database and what the undo history records. The button opens a list of recipes, and the list
 * leads on to a builder; tests fetch both through the button, which returns null once one has
 * closed. Recipes are stored through the repository or the builder and read back from
 * recipesProvider. Clicks that open or close something are followed by drainEvents(), so that
 * queued work is done before the checks.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include "core/cells/Container.h"
#include "core/cells/Subscription.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/palette/RecipeStep.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/PopoverCheckRow.h"
#include "widgets/toolbar/PriorityChip.h"
#include "widgets/toolbar/RecipeBuilderPopover.h"
#include "widgets/toolbar/RecipesPopover.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class RecipesPopoverTest : public testing::AppFixture {
 protected:
  // The subscription's callback does nothing; it gives recipesProvider a listener for the life of
  // the fixture, so that tests can simply read its current value. The final drain lets the window
  // and the first load settle before a test starts.
  RecipesPopoverTest() {
    window_.resize(1200, 800);
    button_ = new RecipesButton(container(), &window_);
    button_->move(40, 700);
    window_.show();
    recipesWatch_ = container().subscribe(recipesProvider, [](const auto&) {});
    drainEvents();
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // Reads the row from the database, so a check does not depend on what a widget shows. The id
  // must exist, because the result is dereferenced without a test.
  TaskBlock stored(const QString& id) {
    return *container().read(databaseProvider)->getBlock(id).value();
  }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  int undoDepth() { return container().read(undoManagerProvider).undoCount(); }
  // An ASSERT in a helper returns only from the helper, so a failed save is reported but the
  // calling test goes on.
  void saveRecipe(const QString& name, const QList<RecipeStep>& steps) {
    ASSERT_TRUE(repo().recipes().saveRecipe(name, steps));
  }
  // Makes a one-hour task on a fixed day. Hours at least one apart, such as 9, 11 and 13, give
  // tasks that do not overlap.
  QString addTask(int hour) {
    const QDateTime start(QDate(2025, 6, 10), QTime(hour, 0));
    return repo().tasks().createBlock(start, start.addSecs(3600)).value().id;
  }
  // Gives null when no popover came up, so callers assert on the result before using it.
  RecipesPopover* open() {
    button_->button()->click();
    drainEvents();
    return button_->popover();
  }
  // The steps the builder's save stored, as their JSON.
  QString savedSteps() {
    // While the list is not loaded or is empty this gives an empty string, which fails a
    // comparison with the expected JSON and keeps back() from being called on an empty list.
    const auto& recipes = container().read(recipesProvider);
    return recipes.hasValue() && !recipes.value().empty() ? recipes.value().back().stepsJson
                                                          : QString();
  }
  // ASSERT macros need a function returning void, so this one expects, then returns null for the
  // caller to assert on.
  RecipeBuilderPopover* openBuilder() {
    RecipesPopover* popover = open();
    EXPECT_TRUE(popover);
    if (!popover) return nullptr;
    popover->newRecipeButton()->click();
    drainEvents();
    return button_->builder();
  }
  // A click toggles, so a second tick of the same step switches it off again. The index follows
  // the builder's order: 0 add tag, 1 remove tag, 2 set priority, 3 move to the tray, 4 clear
  // attachments.
  static void tick(RecipeBuilderPopover& builder, int step) {
    builder.steps()[step]->checkRow()->click();
  }

  // The window is the parent of button_ and deletes it. Members go in reverse order, so the
  // subscription ends before the window and its button are destroyed.
  QWidget window_;
  RecipesButton* button_;
  Subscription recipesWatch_;
};

TEST_F(RecipesPopoverTest, WithNoRecipesItInvitesToBuildOne) {
  EXPECT_EQ(button_->button()->toolTip(), "Recipes");
  RecipesPopover* popover = open();
  ASSERT_TRUE(popover);
  EXPECT_TRUE(popover->rows().isEmpty());
  EXPECT_FALSE(popover->emptyText()->isHidden());
  EXPECT_EQ(popover->emptyText()->text(),
            "No recipes yet — build one from a sequence of edits you find yourself repeating on "
            "more than one task.");
  EXPECT_EQ(popover->newRecipeButton()->text(), "New recipe");
}

TEST_F(RecipesPopoverTest, RowsJoinTheirStepsAndTheCrossDeletesWithoutClosing) {
  saveRecipe("Triage", {{RecipeStepKind::addTag, QStringLiteral("urgent"), std::nullopt},
                        {RecipeStepKind::setPriority, std::nullopt, TaskPriority::high}});
  saveRecipe("Park", {{RecipeStepKind::unschedule, std::nullopt, std::nullopt}});
  RecipesPopover* popover = open();
  ASSERT_TRUE(popover);
  drainEvents();
  ASSERT_EQ(popover->rows().size(), 2);
  EXPECT_TRUE(popover->emptyText()->isHidden());
  EXPECT_EQ(popover->rows()[0]->recipe().name, "Triage");
  EXPECT_EQ(recipeStepsLine(popover->rows()[0]->recipe()),
            "Add #urgent · Set priority to High priority");
  EXPECT_LE(popover->listArea()->height(), 220);

  popover->rows()[0]->deleteButton()->click();
  drainEvents();
  // The same pointer shows that the popover stayed open and dropped the row in place, rather than
  // closing and being opened anew.
  EXPECT_EQ(button_->popover(), popover);
  ASSERT_EQ(popover->rows().size(), 1);
  EXPECT_EQ(popover->rows()[0]->recipe().name, "Park");
}

TEST_F(RecipesPopoverTest, APickRunsOnTheTasksSelectedWhenTheButtonWasTapped) {
  saveRecipe("R", {{RecipeStepKind::addTag, QStringLiteral("urgent"), std::nullopt},
                   {RecipeStepKind::setPriority, std::nullopt, TaskPriority::high}});
  const QString a = addTask(9), b = addTask(11), c = addTask(13);
  // This task already has all that the recipe would set, so the run changes only a and b: the
  // message says 2 tasks although three were selected.
  ASSERT_TRUE(repo().fields().setTags(c, {QStringLiteral("urgent")}));
  ASSERT_TRUE(repo().fields().setPriority(c, TaskPriority::high));
  container().read(selectionProvider).selectMany({a, b, c});
  RecipesPopover* popover = open();
  ASSERT_TRUE(popover);
  drainEvents();
  // A change of selection while the popover is open does not change what the recipe runs on.
  container().read(selectionProvider).selectOnly(a);
  // Taken after the setup, so that steps recorded by creating and editing the tasks do not count.
  // The recipe makes two edits on each of two tasks, yet must add exactly one step.
  const int before = undoDepth();
  popover->rows()[0]->click();
  drainEvents();
  EXPECT_FALSE(button_->popover());
  EXPECT_EQ(windowSnackBar(container(), &window_).message(), "Applied \"R\" to 2 tasks");
  EXPECT_EQ(undoDepth(), before + 1);
  EXPECT_EQ(undoLabel(), "Run recipe \"R\"");
  EXPECT_EQ(stored(b).priority, "high");

  ASSERT_TRUE(container().read(undoManagerProvider).undo());
  for (const QString& id : {a, b}) {
    EXPECT_EQ(stored(id).priority, "none");
    EXPECT_FALSE(TaskBlockX::tags(stored(id)).contains("urgent"));
  }
  // Undo restores the tasks but leaves the selection as it was changed while the popover was open.
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList({a}));
}

TEST_F(RecipesPopoverTest, NewRecipeOpensTheBuilderWhoseNameMustNotBeBlank) {
  RecipeBuilderPopover* builder = openBuilder();
  ASSERT_TRUE(builder);
  EXPECT_FALSE(button_->popover());
  EXPECT_EQ(builder->nameField()->placeholderText(), "e.g. Sprint cleanup");
  ASSERT_EQ(builder->steps().size(), 5);
  QStringList labels;
  for (auto* step : builder->steps()) labels << step->checkRow()->text();
  EXPECT_EQ(labels, QStringList({"Add tag", "Remove tag", "Set priority", "Move to the tray",
                                 "Clear attachments"}));
  EXPECT_LE(builder->stepsArea()->maximumHeight(), 260);
  EXPECT_FALSE(builder->saveButton()->isEnabled());
  builder->nameField()->setText(QStringLiteral("   "));
  // With all five steps ticked, only the name of three spaces can hold Save back. Once the name
  // has text Save is enabled although no tag was typed, since the other steps are enough.
  for (int step = 0; step < 5; ++step) tick(*builder, step);
  EXPECT_FALSE(builder->saveButton()->isEnabled());
  builder->nameField()->setText(QStringLiteral("Sweep"));
  EXPECT_TRUE(builder->saveButton()->isEnabled());
}

TEST_F(RecipesPopoverTest, ABlankTagAddsNoStepAndAPriorityWithoutAChipSavesNone) {
  RecipeBuilderPopover* builder = openBuilder();
  ASSERT_TRUE(builder);
  builder->nameField()->setText(QStringLiteral("Plain"));
  tick(*builder, 0);
  EXPECT_FALSE(builder->addTagField()->isHidden());
  EXPECT_EQ(builder->addTagField()->placeholderText(), "tag name");
  builder->addTagField()->setText(QStringLiteral("   "));
  // The name is filled in and a step is ticked, but a tag of spaces yields no step, and a recipe
  // without steps cannot be saved.
  EXPECT_FALSE(builder->saveButton()->isEnabled());
  tick(*builder, 2);
  ASSERT_EQ(builder->priorityChips().size(), 5);
  // The first chip is selected from the start, so ticking the step without touching a chip saves
  // the priority "none" as a real step.
  EXPECT_TRUE(builder->priorityChips()[0]->isSelected());
  ASSERT_TRUE(builder->saveButton()->isEnabled());
  builder->saveButton()->click();
  drainEvents();
  EXPECT_FALSE(button_->builder());
  EXPECT_EQ(savedSteps(), R"([{"k":"setPriority","p":"none"}])");
}

TEST_F(RecipesPopoverTest, ATagSwitchedOffKeepsItsTextButSavesNoStep) {
  RecipeBuilderPopover* builder = openBuilder();
  ASSERT_TRUE(builder);
  builder->nameField()->setText(QStringLiteral("Clean"));
  tick(*builder, 0);
  builder->addTagField()->setText(QStringLiteral("urgent"));
  tick(*builder, 0);
  EXPECT_TRUE(builder->addTagField()->isHidden());
  tick(*builder, 0);
  EXPECT_EQ(builder->addTagField()->text(), "urgent");
  // The fourth click on this step: on, off, on, off. It is off when saved, so its kept text must
  // not appear in the JSON.
  tick(*builder, 0);
  tick(*builder, 4);
  builder->saveButton()->click();
  drainEvents();
  EXPECT_EQ(savedSteps(), R"([{"k":"clearAttachments"}])");
}

TEST_F(RecipesPopoverTest, AddTagAndHighPrioritySaveTwoStepsInOrder) {
  RecipeBuilderPopover* builder = openBuilder();
  ASSERT_TRUE(builder);
  builder->nameField()->setText(QStringLiteral(" Triage "));
  tick(*builder, 2);
  builder->priorityChips()[3]->click();
  EXPECT_TRUE(builder->priorityChips()[3]->isSelected());
  EXPECT_FALSE(builder->priorityChips()[0]->isSelected());
  // Ticked after the priority on purpose: the saved steps follow the builder's order, not the
  // order of the clicks. The spaces around the tag and the name are trimmed on saving.
  tick(*builder, 0);
  builder->addTagField()->setText(QStringLiteral(" urgent "));
  builder->saveButton()->click();
  drainEvents();
  EXPECT_EQ(savedSteps(), R"([{"k":"addTag","t":"urgent"},{"k":"setPriority","p":"high"}])");
  EXPECT_EQ(container().read(recipesProvider).value().back().name, "Triage");
}

}  // namespace
}  // namespace nolvex
