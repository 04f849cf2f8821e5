/*
 * Tests recipes, which are saved lists of steps run over chosen tasks, together with two other
 * features of the same store: offering back lapsed tasks and reordering the day by energy. Recipe
 * steps are kept as JSON, and decoding drops bad entries one by one. A run or an applied plan
 * writes its tasks as a single undo step, and a run that changes nothing adds none. Helpers write
 * past tasks straight to the database, so undo counts reflect the store calls under test.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "data/SavedListQueries.h"
#include "data/TaskQueries.h"
#include "models/palette/EnergyPlan.h"
#include "models/palette/RecipeStep.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class Recipes : public RepositoryFixture {
 protected:
  // A task that ended the given number of days before now, in that state.
  TaskBlock lapsed(int daysAgo, const QString& state) {
    // The end, not the start, lies exactly that many days back, and the task lasts an hour.
    const QDateTime end = clock().now().addDays(-daysAgo);
    TaskBlock row = task("default", end.addSecs(-3600), end);
    row.state = state;
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }
  void completedAt(int hour, int count) {
    for (int i = 0; i < count; ++i) {
      // Gives one completion a day from 1 May, so count is the number of completions at that hour.
      // It must not go above 31, as the date would then be invalid.
      const QDateTime start(QDate(2025, 5, 1 + i), QTime(hour, 0));
      TaskBlock row = task("default", start, start.addSecs(1800));
      row.state = "completed";
      ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
    }
  }
  QString savedRecipe(const QList<RecipeStep>& steps) {
    // The padded name is deliberate; the undo label of a run later shows it as "Tidy".
    EXPECT_TRUE(repo().recipes().saveRecipe("  Tidy  ", steps));
    QString id;
    auto watch = repo().recipes().watchRecipes([&](Result<nolvex::Recipes> rows) {
      // The last row is taken as the one just saved, which matters when a test saves a second
      // recipe.
      if (rows && !rows->empty()) id = rows->back().id;
    });
    // Events are drained while the watch is alive, so that a queued delivery can still set id
    // before it is returned.
    drainEvents();
    return id;
  }
};

TEST(RecipeSteps, JsonRoundTripAndRejects) {
  const QList<RecipeStep> steps{{RecipeStepKind::addTag, "focus", std::nullopt},
                                {RecipeStepKind::setPriority, std::nullopt, TaskPriority::high}};
  const QString text = encodeSteps(steps);
  // Fields that a step does not use are left out of the text and are not written as null.
  EXPECT_EQ(text, R"([{"k":"addTag","t":"focus"},{"k":"setPriority","p":"high"}])");
  EXPECT_EQ(decodeSteps(text), steps);
  // Dropped here are a tag step without a tag or with an empty one, "High" and "AddTag" for their
  // letter case, and entries that are not objects. The last step survives, and its stray tag is
  // ignored.
  EXPECT_EQ(decodeSteps(R"([{"k":"addTag"},{"k":"addTag","t":""},{"k":"setPriority","p":"High"},)"
                        R"({"k":"AddTag","t":"x"},3,"s",{"k":"unschedule","t":"stray"}])"),
            (QList<RecipeStep>{{RecipeStepKind::unschedule, std::nullopt, std::nullopt}}));
  // A "k" or "t" that is present but not a string drops only its own entry.
  EXPECT_EQ(decodeSteps(R"([{"k":"addTag","t":5},{"k":"unschedule"}])"),
            (QList<RecipeStep>{{RecipeStepKind::unschedule, std::nullopt, std::nullopt}}));
  EXPECT_EQ(decodeSteps(R"([{"k":3},{"k":["addTag"],"t":"x"},{"k":"removeTag","t":{"a":1}}])"),
            QList<RecipeStep>{});
  // Text that is empty, not an array or not JSON gives an empty list, not an error.
  for (const QString& text : {QString(), QStringLiteral("{}"), QStringLiteral("nope")}) {
    EXPECT_TRUE(decodeSteps(text).isEmpty());
  }
  EXPECT_EQ(steps[1].describe(), "Set priority to High priority");
  EXPECT_EQ(steps[0].describe(), "Add #focus");
}

TEST_F(Recipes, RunRecipeWritesOnlyChangedTasksInOneStep) {
  const QString id = savedRecipe({{RecipeStepKind::addTag, "Deep Work", std::nullopt},
                                  {RecipeStepKind::setPriority, std::nullopt, TaskPriority::high}});
  ASSERT_FALSE(id.isEmpty());
  const TaskBlock a = task("default", at(9), at(10));
  const TaskBlock b = task("default", at(11), at(12));
  TaskBlock c = task("default", at(13), at(14));
  // This task already has what the recipe would set, with the tag in its stored form: "Deep Work"
  // is written as "deep-work".
  c.tagsJson = R"(["deep-work"])";
  c.priority = "high";
  ASSERT_TRUE(db().upsertBlock(c.toCompanion()));
  const int steps = undo().undoCount();
  // Four ids go in and 2 comes back: a and b change, c already matches, and the unknown id is
  // skipped without failing the run.
  EXPECT_EQ(*repo().recipes().runRecipe(id, {a.id, b.id, c.id, "missing"}), 2);
  EXPECT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(undo().state().undoLabel, "Run recipe \"Tidy\"");
  EXPECT_EQ(TaskBlockX::tags(stored(a.id)), QStringList{"deep-work"});
  EXPECT_EQ(stored(b.id).priority, "high");
  // Equality of the whole row shows that an unchanged task is not written at all, not even with a
  // new timestamp.
  EXPECT_EQ(stored(c.id), c);
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(stored(a.id), a);

  const QString remove = savedRecipe({{RecipeStepKind::removeTag, "absent", std::nullopt}});
  EXPECT_EQ(*repo().recipes().runRecipe(remove, {a.id, b.id}), 0);
  EXPECT_EQ(*repo().recipes().runRecipe("missing", {a.id}), 0);
  // The undo above brought the count back to steps, and runs without a change or with an unknown
  // recipe must leave it there.
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(Recipes, TrayAndAttachmentSteps) {
  const QString id = savedRecipe({{RecipeStepKind::unschedule, std::nullopt, std::nullopt},
                                  {RecipeStepKind::clearAttachments, std::nullopt, std::nullopt}});
  TaskBlock row = task("default", at(9), at(10));
  row.attachmentsJson = R"(["/tmp/a.pdf"])";
  // Clearing attachments is expected to remove the voice note too, though it is held in a separate
  // field.
  row.voiceNotePath = "/tmp/v.m4a";
  ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
  EXPECT_EQ(*repo().recipes().runRecipe(id, {row.id}), 1);
  const TaskBlock changed = stored(row.id);
  EXPECT_TRUE(changed.unscheduled);
  EXPECT_EQ(changed.attachmentsJson, "[]");
  EXPECT_FALSE(changed.voiceNotePath);
  EXPECT_EQ(TaskBlockX::history(changed).last().detail, "Moved to the tray by a recipe");
  // The task is already on the tray and has no files left, so a second run counts no change.
  EXPECT_EQ(*repo().recipes().runRecipe(id, {row.id}), 0);
  EXPECT_TRUE(repo().recipes().saveRecipe("   ", {{RecipeStepKind::unschedule, {}, {}}}));
  EXPECT_TRUE(repo().recipes().saveRecipe("Empty", {}));
}

TEST_F(Recipes, TimeCapsuleCandidates) {
  // Tasks of 31 and 29 days stand on either side of the one-month limit; only the older of the two
  // qualifies. Completed tasks are left out at any age.
  const TaskBlock cancelled = lapsed(31, "cancelled");
  lapsed(29, "missed");
  lapsed(40, "completed");
  const TaskBlock older = lapsed(45, "missed");
  // Neither a trashed task nor a state name in other letters is offered.
  TaskBlock trashed = lapsed(50, "missed");
  trashed.deleted = true;
  ASSERT_TRUE(db().upsertBlock(trashed.toCompanion()));
  lapsed(60, "Missed");
  auto candidates = repo().recipes().timeCapsuleCandidates().value();
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].id, cancelled.id);
  EXPECT_EQ(candidates[1].id, older.id);

  // Marking leaves the state alone and adds a history entry, after which the task is no longer
  // offered.
  ASSERT_TRUE(repo().recipes().markResurfaced(cancelled.id));
  EXPECT_EQ(undo().state().undoLabel, "Resurface");
  EXPECT_EQ(stored(cancelled.id).state, "cancelled");
  EXPECT_EQ(TaskBlockX::history(stored(cancelled.id)).last().detail, "Offered back after a month");
  candidates = repo().recipes().timeCapsuleCandidates().value();
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].id, older.id);
}

TEST_F(Recipes, EnergyPlanNeedsEightCompletions) {
  // Seven completions are one short of the eight needed. The hour counts are filled in regardless,
  // but the two open tasks get no moves.
  completedAt(17, 7);
  task("default", at(13), at(14));
  task("default", at(15), at(16));
  auto plan = repo().recipes().suggestEnergyOrder();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->hourCounts[17], 7);
  EXPECT_TRUE(plan->moves.isEmpty());
}

TEST_F(Recipes, EnergyPlanPutsHeavyTasksInStrongHours) {
  // Eleven completions in all, enough for a plan. They rank the hours 17, 13, 15 from strongest to
  // weakest.
  completedAt(17, 6);
  completedAt(13, 4);
  completedAt(15, 1);
  const auto withEffort = [&](int hour, TaskEffort effort) {
    TaskBlock row = task("default", at(hour), at(hour + 1));
    // The effort is set on a checklist step, and the plan derives the task's effort from it.
    row.checklistJson = encodeChecklist({{.id = "s", .text = "step", .effort = effort}});
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  };
  const TaskBlock low = withEffort(13, TaskEffort::low);
  const TaskBlock high = withEffort(15, TaskEffort::high);
  const TaskBlock medium = withEffort(17, TaskEffort::medium);
  auto plan = repo().recipes().suggestEnergyOrder();
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->moves.size(), 3);
  // Heaviest first, each task takes the strongest hour left: high goes from 15 to 17, medium from
  // 17 to 13, low from 13 to 15. The tasks only trade the three starts they already had.
  EXPECT_EQ(plan->moves[0].taskId, high.id);
  EXPECT_EQ(plan->moves[0].suggestedStart, at(17));
  EXPECT_EQ(plan->moves[1].taskId, medium.id);
  EXPECT_EQ(plan->moves[1].suggestedStart, at(13));
  EXPECT_EQ(plan->moves[2].taskId, low.id);
  EXPECT_EQ(plan->moves[2].suggestedStart, at(15));

  ASSERT_TRUE(repo().recipes().applyEnergyPlan(*plan));
  EXPECT_EQ(undo().state().undoLabel, "Reorder by energy");
  EXPECT_EQ(stored(high.id).start, at(17));
  EXPECT_EQ(stored(medium.id).start, at(13));
  EXPECT_EQ(stored(low.id).start, at(15));
  EXPECT_EQ(stored(low.id).trackId, "default");
  EXPECT_EQ(TaskBlockX::history(stored(low.id)).last().detail, "Reordered by energy");
  // All three moves are undone together, so high is back at 15.
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(stored(high.id).start, at(15));
}

TEST(EnergyPlans, EffortOfATask) {
  TaskBlock row;
  EXPECT_EQ(EnergyPlan::effortOf(row, {}), TaskEffort::none);
  // Without any steps, the focus flag alone raises the effort from none to high.
  row.highFocus = true;
  EXPECT_EQ(EnergyPlan::effortOf(row, {}), TaskEffort::high);
  row.highFocus = false;
  // The open step is high and the finished one is low; the finished step must not pull the result
  // down.
  const QList<ChecklistItem> steps{
      {.id = "a", .text = "x", .effort = TaskEffort::high},
      {.id = "b", .text = "y", .done = true, .effort = TaskEffort::low}};
  EXPECT_EQ(EnergyPlan::effortOf(row, steps), TaskEffort::high);
}

}  // namespace
}  // namespace nolvex::testing
