#pragma once
// The saved_selections table (frozen selections and smart views): its columns, row record and
// partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_SAVED_SELECTIONS_COLUMNS(X)                  \
  X(id, "id", Text, NotNull, nullptr)                       \
  X(name, "name", Text, NotNull, nullptr)                   \
  X(blockIdsJson, "block_ids_json", Text, NotNull, nullptr) \
  X(createdAt, "created_at", DateTime, NotNull, nullptr)    \
  X(updatedAt, "updated_at", DateTime, Nullable, nullptr)   \
  X(ruleJson, "rule_json", Text, Nullable, nullptr)         \
  X(lensJson, "lens_json", Text, Nullable, nullptr)

// The fields copyWith may replace.
#define NOLVEX_SAVED_SELECTIONS_COPYABLE(X) \
  X(id) X(name) X(blockIdsJson) X(createdAt) X(updatedAt) X(ruleJson) X(lensJson)

namespace nolvex {

struct SavedSelectionsCompanion;

struct SavedSelection {
  NOLVEX_SAVED_SELECTIONS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(SavedSelection, NOLVEX_SAVED_SELECTIONS_COLUMNS)

  // Every column present, a null field as a present NULL: the form of whole-row writes.
  SavedSelectionsCompanion toCompanion() const;

  struct Changes {
    NOLVEX_SAVED_SELECTIONS_COPYABLE(NOLVEX_CHANGE_FIELD)
  };
  // A copy with the given fields replaced; a nullable one given as a present NULL is cleared.
  SavedSelection copyWith(const Changes& changes) const;
};
NOLVEX_DECLARE_HASH(SavedSelection)

struct SavedSelectionsCompanion {
  NOLVEX_SAVED_SELECTIONS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(SavedSelectionsCompanion, NOLVEX_SAVED_SELECTIONS_COLUMNS)
};
NOLVEX_DECLARE_HASH(SavedSelectionsCompanion)

}  // namespace nolvex
