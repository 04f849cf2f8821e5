#include "data/tables/BoardConnections.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_BOARD_CONNECTIONS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"board_connections", "BoardConnection", "BoardConnectionsCompanion",
                           kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(BoardConnection, kTable)
NOLVEX_DEFINE_COMPANION(BoardConnectionsCompanion, kTable)
NOLVEX_DEFINE_TO_COMPANION(BoardConnection, BoardConnectionsCompanion,
                           NOLVEX_BOARD_CONNECTIONS_COLUMNS)

}  // namespace nolvex
