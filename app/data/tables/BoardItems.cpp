/*
 * Defines the row, partial row and conversion for board_items over one shared table spec.
 */
#include "data/tables/BoardItems.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kBoardItemColumns[] = {NOLVEX_BOARD_ITEMS_COLUMNS(NOLVEX_COLUMN_SPEC)};
// Key entries are SQL column names, not field names, and must match the column list.
constexpr const char* kBoardItemKey[] = {"id"};
constexpr TableSpec kBoardItemTable{"board_items", "BoardItem", "BoardItemsCompanion",
                                    kBoardItemColumns, kBoardItemKey};

}  // namespace

NOLVEX_DEFINE_ROW(BoardItem, kBoardItemTable)
NOLVEX_DEFINE_COMPANION(BoardItemsCompanion, kBoardItemTable)
NOLVEX_DEFINE_TO_COMPANION(BoardItem, BoardItemsCompanion, NOLVEX_BOARD_ITEMS_COLUMNS)

}  // namespace nolvex
