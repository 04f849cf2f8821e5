/*
 * Binds the archived_messages columns to the ArchivedMessage row type through one table spec.
 */
#include "data/tables/ArchivedMessages.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kArchivedMessageColumns[] = {
    NOLVEX_ARCHIVED_MESSAGES_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kArchivedMessageKey[] = {"id"};
// The null third entry stands where other tables name their partial-row type.
constexpr TableSpec kArchivedMessageTable{"archived_messages", "ArchivedMessage", nullptr,
                                          kArchivedMessageColumns, kArchivedMessageKey};

}  // namespace

NOLVEX_DEFINE_ROW(ArchivedMessage, kArchivedMessageTable)

}  // namespace nolvex
