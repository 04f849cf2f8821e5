/*
 * Defines the row, partial row and conversion for habit_stacks over one shared table spec.
 */
#include "data/tables/HabitStacks.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

// This array, the row fields and the companion slots expand the same list, which keeps their
// column order equal.
constexpr ColumnSpec kHabitStackColumns[] = {NOLVEX_HABIT_STACKS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kHabitStackKey[] = {"id"};
constexpr TableSpec kHabitStackTable{"habit_stacks", "HabitStack", "HabitStacksCompanion",
                                     kHabitStackColumns, kHabitStackKey};

}  // namespace

NOLVEX_DEFINE_ROW(HabitStack, kHabitStackTable)
NOLVEX_DEFINE_COMPANION(HabitStacksCompanion, kHabitStackTable)
NOLVEX_DEFINE_TO_COMPANION(HabitStack, HabitStacksCompanion, NOLVEX_HABIT_STACKS_COLUMNS)

}  // namespace nolvex
