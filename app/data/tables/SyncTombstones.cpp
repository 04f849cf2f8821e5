/*
 * Describes the sync_tombstones table once, as a TableSpec built from the header's column list,
 * and passes it to the macros that define the row and the partial row. insert() starts from an
 * empty partial row and fills its three columns.
 */
#include "data/tables/SyncTombstones.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kSyncTombstoneColumns[] = {NOLVEX_SYNC_TOMBSTONES_COLUMNS(NOLVEX_COLUMN_SPEC)};
// The key spans both columns, so equal row ids under different entities are separate rows.
constexpr const char* kSyncTombstoneKey[] = {"entity", "row_id"};
constexpr TableSpec kSyncTombstoneTable{"sync_tombstones", "SyncTombstone",
                                        "SyncTombstonesCompanion", kSyncTombstoneColumns,
                                        kSyncTombstoneKey};

}  // namespace

NOLVEX_DEFINE_ROW(SyncTombstone, kSyncTombstoneTable)
NOLVEX_DEFINE_COMPANION(SyncTombstonesCompanion, kSyncTombstoneTable)

SyncTombstonesCompanion SyncTombstonesCompanion::insert(QString entity, QString rowId,
                                                        QDateTime deletedAt) {
  SyncTombstonesCompanion row;
  row.entity = std::move(entity);
  row.rowId = std::move(rowId);
  row.deletedAt = std::move(deletedAt);
  return row;
}

}  // namespace nolvex
