#include "data/TombstoneQueries.h"

#include "data/AppDatabase.h"
#include "data/tables/SyncTombstones.h"
#include "state/Clock.h"

namespace nolvex {

AppDatabase& TombstoneQueries::db() { return static_cast<AppDatabase&>(*this); }

Status TombstoneQueries::recordTombstone(SyncEntity entity, const QString& rowId) {
  return db().upsert(
      SyncTombstonesCompanion::insert(syncEntityName(entity), rowId, db().clock().now()));
}

}  // namespace nolvex
