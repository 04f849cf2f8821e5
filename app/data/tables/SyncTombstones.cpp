#include "data/tables/SyncTombstones.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_SYNC_TOMBSTONES_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"entity", "row_id"};
constexpr TableSpec kTable{"sync_tombstones", "SyncTombstone", "SyncTombstonesCompanion", kColumns,
                           kKey};

}  // namespace

NOLVEX_DEFINE_ROW(SyncTombstone, kTable)
NOLVEX_DEFINE_COMPANION(SyncTombstonesCompanion, kTable)

SyncTombstonesCompanion SyncTombstonesCompanion::insert(QString entity, QString rowId,
                                                        QDateTime deletedAt) {
  SyncTombstonesCompanion row;
  row.entity = std::move(entity);
  row.rowId = std::move(rowId);
  row.deletedAt = std::move(deletedAt);
  return row;
}

}  // namespace nolvex
