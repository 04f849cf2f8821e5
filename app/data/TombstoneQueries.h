#pragma once
// Recording deleted synced rows for cloud sync, and wiping all user data, as members of
// AppDatabase.

#include <QString>

#include "core/Result.h"
#include "data/SyncEntity.h"

namespace nolvex {

class AppDatabase;

class TombstoneQueries {
 public:
  // One sync_tombstones row: the entity's text, the row id and now; again for the same row
  // replaces its moment.
  Status recordTombstone(SyncEntity entity, const QString& rowId);
  // In one transaction: empties every table but archived_messages, tombstones included, and puts
  // the default lane back.
  Status wipeAllData();

 protected:
  TombstoneQueries() = default;
  ~TombstoneQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
