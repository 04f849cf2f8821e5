#pragma once
// Reordering and reusing tasks in the repository: the energy plan, the time capsule and recipes.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "data/DatabaseWatch.h"
#include "data/SavedListQueries.h"
#include "data/TaskQueries.h"
#include "data/WatchReceiver.h"
#include "models/palette/EnergyPlan.h"
#include "models/palette/RecipeStep.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class TaskRecipeStore : private StoreBase {
 public:
  TaskRecipeStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskRecipeStore();

  // A new order for today's upcoming timeline tasks that start after now.
  Result<EnergyPlan> suggestEnergyOrder();
  // Completed live tasks counted by the local hour of their start.
  Result<std::array<int, 24>> completionsByHour();
  // Moves each changed task to its suggested start on a free lane; a task that finds none stays
  // ("Reorder by energy").
  Status applyEnergyPlan(const EnergyPlan& plan);

  // Missed or cancelled tasks that ended this long ago are offered back once.
  static constexpr qint64 kCapsuleAgeSeconds = 2592000;
  // Live missed or cancelled tasks that ended over 30 days ago and were never offered back,
  // latest end first.
  Result<TaskBlocks> timeCapsuleCandidates();
  // Notes that the task was offered back; its state stays ("Resurface").
  Result<std::optional<TaskBlock>> markResurfaced(const QString& id);
  // Marks the task offered back and puts a fresh copy of it on the timeline from now.
  Result<TaskBlock> reviveFromCapsule(const QString& id);

  // Ignored for a blank name or no steps.
  Status saveRecipe(const QString& name, const QList<RecipeStep>& steps);
  Status deleteRecipe(const QString& id);
  [[nodiscard]] DatabaseWatch watchRecipes(WatchReceiver<Recipes> receiver);
  // Applies the recipe's steps to each task; the number of tasks changed, all in one step
  // ("Run recipe "name"").
  Result<int> runRecipe(const QString& recipeId, const QStringList& taskIds);

 private:
  // The task with the step applied, or the same task when the step changes nothing.
  TaskBlock applyRecipeStep(const TaskBlock& task, const RecipeStep& step) const;
};

}  // namespace nolvex
