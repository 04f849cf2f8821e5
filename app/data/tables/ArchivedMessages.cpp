#include "data/tables/ArchivedMessages.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_ARCHIVED_MESSAGES_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"archived_messages", "ArchivedMessage", nullptr, kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(ArchivedMessage, kTable)

}  // namespace nolvex
