#pragma once
// Recording deleted synced rows for cloud sync, as a member of AppDatabase.

#include <QString>

#include "data/SyncEntity.h"
#include "utils/Result.h"

namespace nolvex {

class AppDatabase;

class TombstoneQueries {
 public:
  // One sync_tombstones row: the entity's text, the row id and now.
  Status recordTombstone(SyncEntity entity, const QString& rowId);

 protected:
  TombstoneQueries() = default;
  ~TombstoneQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
