#include "data/tables/BoardItems.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_BOARD_ITEMS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"board_items", "BoardItem", "BoardItemsCompanion", kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(BoardItem, kTable)
NOLVEX_DEFINE_COMPANION(BoardItemsCompanion, kTable)
NOLVEX_DEFINE_TO_COMPANION(BoardItem, BoardItemsCompanion, NOLVEX_BOARD_ITEMS_COLUMNS)

}  // namespace nolvex
