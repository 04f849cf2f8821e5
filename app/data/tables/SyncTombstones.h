#pragma once
// The sync_tombstones table (deletions to tell the cloud copy): its columns, row record and partial
// row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_SYNC_TOMBSTONES_COLUMNS(X)     \
  X(entity, "entity", Text, NotNull, nullptr) \
  X(rowId, "row_id", Text, NotNull, nullptr)  \
  X(deletedAt, "deleted_at", DateTime, NotNull, nullptr)

namespace nolvex {

struct SyncTombstone {
  NOLVEX_SYNC_TOMBSTONES_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(SyncTombstone, NOLVEX_SYNC_TOMBSTONES_COLUMNS)
};
NOLVEX_DECLARE_HASH(SyncTombstone)

struct SyncTombstonesCompanion {
  NOLVEX_SYNC_TOMBSTONES_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(SyncTombstonesCompanion, NOLVEX_SYNC_TOMBSTONES_COLUMNS)

  // The columns an insert requires as plain values; the rest absent unless given.
  static SyncTombstonesCompanion insert(QString entity, QString rowId, QDateTime deletedAt);
};
NOLVEX_DECLARE_HASH(SyncTombstonesCompanion)

}  // namespace nolvex
