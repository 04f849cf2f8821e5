/*
 * Defines the recipes row and partial row over one table spec, and builds inserts.
 */
#include "data/tables/Recipes.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kRecipeColumns[] = {NOLVEX_RECIPES_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kRecipeKey[] = {"id"};
constexpr TableSpec kRecipeTable{"recipes", "Recipe", "RecipesCompanion", kRecipeColumns,
                                 kRecipeKey};

}  // namespace

NOLVEX_DEFINE_ROW(Recipe, kRecipeTable)
NOLVEX_DEFINE_COMPANION(RecipesCompanion, kRecipeTable)

RecipesCompanion RecipesCompanion::insert(QString id, QString name, QString stepsJson,
                                          QDateTime createdAt, Slot<QDateTime> updatedAt) {
  // Slots start absent; the plain parameters cover the NotNull columns, none of which has an SQL
  // default.
  RecipesCompanion row;
  row.id = std::move(id);
  row.name = std::move(name);
  row.stepsJson = std::move(stepsJson);
  row.createdAt = std::move(createdAt);
  // Left absent when the caller omits it, not set to NULL.
  row.updatedAt = std::move(updatedAt);
  return row;
}

}  // namespace nolvex
