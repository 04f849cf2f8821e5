#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "core/cells/Subscription.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/toolbar/RecipeDraft.h"
#include "support/AppFixture.h"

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
  EXPECT_EQ(encodeSteps(recipeDraftSteps(draft)),
            R"([{"k":"addTag","t":"urgent"},{"k":"setPriority","p":"high"}])");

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
  TaskStore& store = container().read(taskRepositoryProvider)->tasks();
  RecipeDraft draft{.name = QStringLiteral("  Sprint cleanup "),
                    .addTag = QStringLiteral("urgent"),
                    .addTagOn = true};
  RecipeDraft blank = draft;
  blank.name = QStringLiteral("  ");
  EXPECT_FALSE(saveRecipeDraft(store, blank));
  ASSERT_TRUE(saveRecipeDraft(store, draft));
  Subscription watch = container().subscribe(recipesProvider, [](const auto&) {});
  testing::drainEvents();
  const auto& recipes = container().read(recipesProvider);
  ASSERT_TRUE(recipes.hasValue());
  ASSERT_EQ(recipes.value().size(), 1u);
  EXPECT_EQ(recipes.value().front().name, "Sprint cleanup");
  EXPECT_EQ(recipes.value().front().stepsJson, R"([{"k":"addTag","t":"urgent"}])");
}

}  // namespace
}  // namespace nolvex
