#pragma once
// The habit_stacks table (named habit stacks; members name their stack): its columns, row record
// and partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_HABIT_STACKS_COLUMNS(X)                   \
  X(id, "id", Text, NotNull, nullptr)                    \
  X(name, "name", Text, NotNull, nullptr)                \
  X(createdAt, "created_at", DateTime, NotNull, nullptr) \
  X(updatedAt, "updated_at", DateTime, Nullable, nullptr)

namespace nolvex {

struct HabitStacksCompanion;

struct HabitStack {
  NOLVEX_HABIT_STACKS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(HabitStack, NOLVEX_HABIT_STACKS_COLUMNS)

  // Every column present, a null field as a present NULL: the form of whole-row writes.
  HabitStacksCompanion toCompanion() const;
};
NOLVEX_DECLARE_HASH(HabitStack)

struct HabitStacksCompanion {
  NOLVEX_HABIT_STACKS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(HabitStacksCompanion, NOLVEX_HABIT_STACKS_COLUMNS)
};
NOLVEX_DECLARE_HASH(HabitStacksCompanion)

}  // namespace nolvex
