#include "data/tables/TaskBlocks.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_TASK_BLOCKS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr const char* kSecret[] = {"seal_code_hash"};
constexpr TableSpec kTable{"task_blocks", "TaskBlock", "TaskBlocksCompanion",
                           kColumns,      kKey,        kSecret};

}  // namespace

NOLVEX_DEFINE_ROW(TaskBlock, kTable)
NOLVEX_DEFINE_COMPANION(TaskBlocksCompanion, kTable)
NOLVEX_DEFINE_TO_COMPANION(TaskBlock, TaskBlocksCompanion, NOLVEX_TASK_BLOCKS_COLUMNS)

TaskBlock TaskBlock::copyWith(const Changes& changes) const {
  TaskBlock copy = *this;
  NOLVEX_TASK_BLOCKS_COPYABLE(NOLVEX_APPLY_CHANGE)
  return copy;
}

}  // namespace nolvex
