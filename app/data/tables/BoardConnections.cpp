/*
 * Defines the row, partial row and conversion between them for board_connections, all from one
 * column list.
 */
#include "data/tables/BoardConnections.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kBoardConnectionColumns[] = {
    NOLVEX_BOARD_CONNECTIONS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kBoardConnectionKey[] = {"id"};
constexpr TableSpec kBoardConnectionTable{"board_connections", "BoardConnection",
                                          "BoardConnectionsCompanion", kBoardConnectionColumns,
                                          kBoardConnectionKey};

}  // namespace

// toCompanion marks each column present, so SQL defaults such as 'bezier' for style do not apply
// to rows written that way.
NOLVEX_DEFINE_ROW(BoardConnection, kBoardConnectionTable)
NOLVEX_DEFINE_COMPANION(BoardConnectionsCompanion, kBoardConnectionTable)
NOLVEX_DEFINE_TO_COMPANION(BoardConnection, BoardConnectionsCompanion,
                           NOLVEX_BOARD_CONNECTIONS_COLUMNS)

}  // namespace nolvex
