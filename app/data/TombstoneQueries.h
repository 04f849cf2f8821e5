#pragma once
// Recording deleted synced rows for cloud sync, as a member of AppDatabase.

#include <QString>

#include "data/SyncEntity.h"
#include "utils/Result.h"

namespace nolvex {

class AppDatabase;

class TombstoneQueries {
 public:
  // The sync_tombstones row of the entity's text and the row id, stamped now (a row deleted
  // again keeps one tombstone with the later time).
  Status recordTombstone(SyncEntity entity, const QString& rowId);

 protected:
  TombstoneQueries() = default;
  ~TombstoneQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
