#pragma once
// The recipes table (named lists of bulk edits): its columns, row record and partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_RECIPES_COLUMNS(X)                        \
  X(id, "id", Text, NotNull, nullptr)                    \
  X(name, "name", Text, NotNull, nullptr)                \
  X(stepsJson, "steps_json", Text, NotNull, nullptr)     \
  X(createdAt, "created_at", DateTime, NotNull, nullptr) \
  X(updatedAt, "updated_at", DateTime, Nullable, nullptr)

namespace nolvex {

struct Recipe {
  NOLVEX_RECIPES_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(Recipe, NOLVEX_RECIPES_COLUMNS)
};
NOLVEX_DECLARE_HASH(Recipe)

struct RecipesCompanion {
  NOLVEX_RECIPES_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(RecipesCompanion, NOLVEX_RECIPES_COLUMNS)

  // The columns an insert requires as plain values; the rest absent unless given.
  static RecipesCompanion insert(QString id, QString name, QString stepsJson, QDateTime createdAt,
                                 Slot<QDateTime> updatedAt = {});
};
NOLVEX_DECLARE_HASH(RecipesCompanion)

}  // namespace nolvex
