#include "data/tables/HabitStacks.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_HABIT_STACKS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"habit_stacks", "HabitStack", "HabitStacksCompanion", kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(HabitStack, kTable)
NOLVEX_DEFINE_COMPANION(HabitStacksCompanion, kTable)
NOLVEX_DEFINE_TO_COMPANION(HabitStack, HabitStacksCompanion, NOLVEX_HABIT_STACKS_COLUMNS)

}  // namespace nolvex
