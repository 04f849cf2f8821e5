#pragma once
// The reads and writes over the user's saved lists (habit stacks, saved selections, checklist
// snippets and recipes), as members of AppDatabase.

#include <QString>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "data/tables/ChecklistSnippets.h"
#include "data/tables/HabitStacks.h"
#include "data/tables/Recipes.h"
#include "data/tables/SavedSelections.h"

namespace nolvex {

class AppDatabase;

using HabitStacks = std::vector<HabitStack>;
using SavedSelections = std::vector<SavedSelection>;
using ChecklistSnippets = std::vector<ChecklistSnippet>;
using Recipes = std::vector<Recipe>;

// Every delete below leaves a tombstone for cloud sync. Lists without an order are in stored order.
class SavedListQueries {
 public:
  Result<HabitStacks> getAllStacks();
  Status upsertStack(const HabitStacksCompanion& row);
  Status deleteStackRow(const QString& id);

  [[nodiscard]] DatabaseWatch watchSavedSelections(WatchReceiver<SavedSelections> receiver);
  Status upsertSavedSelection(const SavedSelectionsCompanion& row);
  Status deleteSavedSelection(const QString& id);

  [[nodiscard]] DatabaseWatch watchChecklistSnippets(WatchReceiver<ChecklistSnippets> receiver);
  Status upsertChecklistSnippet(const ChecklistSnippetsCompanion& row);
  Status deleteChecklistSnippet(const QString& id);

  Result<std::optional<Recipe>> getRecipe(const QString& id);
  // Oldest created first.
  [[nodiscard]] DatabaseWatch watchRecipes(WatchReceiver<Recipes> receiver);
  Status upsertRecipe(const RecipesCompanion& row);
  Status deleteRecipe(const QString& id);

 protected:
  SavedListQueries() = default;
  ~SavedListQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
