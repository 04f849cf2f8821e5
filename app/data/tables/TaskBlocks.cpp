/*
 * Ties the task_blocks column list to its TableSpec and defines the row, its partial row and the
 * conversion between them from that one description.
 */
#include "data/tables/TaskBlocks.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kTaskBlockColumns[] = {NOLVEX_TASK_BLOCKS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kTaskBlockKey[] = {"id"};
// Marks seal_code_hash as secret in the table spec.
constexpr const char* kSecret[] = {"seal_code_hash"};
constexpr TableSpec kTaskBlockTable{"task_blocks",     "TaskBlock",   "TaskBlocksCompanion",
                                    kTaskBlockColumns, kTaskBlockKey, kSecret};

}  // namespace

NOLVEX_DEFINE_ROW(TaskBlock, kTaskBlockTable)
NOLVEX_DEFINE_COMPANION(TaskBlocksCompanion, kTaskBlockTable)
NOLVEX_DEFINE_TO_COMPANION(TaskBlock, TaskBlocksCompanion, NOLVEX_TASK_BLOCKS_COLUMNS)

TaskBlock TaskBlock::copyWith(const Changes& changes) const {
  TaskBlock copy = *this;
  // Fields outside the copyable list keep the values copied from *this.
  NOLVEX_TASK_BLOCKS_COPYABLE(NOLVEX_APPLY_CHANGE)
  return copy;
}

}  // namespace nolvex
