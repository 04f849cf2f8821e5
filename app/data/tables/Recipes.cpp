#include "data/tables/Recipes.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_RECIPES_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"recipes", "Recipe", "RecipesCompanion", kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(Recipe, kTable)
NOLVEX_DEFINE_COMPANION(RecipesCompanion, kTable)

RecipesCompanion RecipesCompanion::insert(QString id, QString name, QString stepsJson,
                                          QDateTime createdAt, Slot<QDateTime> updatedAt) {
  RecipesCompanion row;
  row.id = std::move(id);
  row.name = std::move(name);
  row.stepsJson = std::move(stepsJson);
  row.createdAt = std::move(createdAt);
  row.updatedAt = std::move(updatedAt);
  return row;
}

}  // namespace nolvex
