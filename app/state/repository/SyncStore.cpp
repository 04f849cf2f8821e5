/*
 * Takes pulled cloud rows into the local task table and reads out the rows to push. Each entry of
 * a page is unpacked into an id and a JSON text, checked, and then inserted or used to update the
 * local row. Entries that cannot be used are passed over, while a failing statement ends the page
 * with an error. Notices of the changes are held back meanwhile, so tellAdoptedChanges has to be
 * called after the last page.
 */
#include "state/repository/SyncStore.h"

#include "core/JsonRead.h"
#include "data/AppDatabase.h"
#include "models/sync/SyncScope.h"
#include "models/sync/SyncValues.h"

namespace nolvex {

namespace {

// Adopts one pulled row inside the page's transaction: the adopted updated_at, or none when
// the row is refused or the local row is as new. A failing statement is an error.
Result<std::optional<qint64>> adoptSyncRow(AppDatabase& db, const QString& id,
                                           const QString& data) {
  using Outcome = Result<std::optional<qint64>>;
  const Json object = parseJson(data);
  if (object.is_discarded() || !object.is_object()) return Outcome::success(std::nullopt);
  const Json* named = jsonMember(object, "id");
  // The id inside the data must equal the one the page gave, because the local row is looked up
  // and updated under the latter.
  if (!named || !named->is_string() || fromUtf8(named->get_ref<const std::string&>()) != id) {
    return Outcome::success(std::nullopt);
  }
  const Json* updated = jsonMember(object, "updated_at");
  const std::optional<qint64> remoteSeconds = updated ? syncSecondsOf(*updated) : std::nullopt;
  if (!remoteSeconds) return Outcome::success(std::nullopt);
  SyncRow kept;
  bool deleted = false;
  for (const auto& [key, value] : object.items()) {
    const QString column = fromUtf8(key);
    // Columns outside the sync scope are left out of both the insert and the update, so the update
    // does not carry the remote value of such a column.
    if (!SyncScope::travels(column)) continue;
    if (column == QLatin1String("deleted")) deleted = syncReadsTrue(value);
    kept.emplace_back(column, syncParameterOf(value));
  }
  // Both are looked up among the kept columns, so a missing or null start or end refuses the row
  // before the database is touched.
  const SqlValue* start = syncColumn(kept, "start");
  const SqlValue* end = syncColumn(kept, "end");
  if (!start || start->isNull() || !end || end->isNull()) return Outcome::success(std::nullopt);
  auto local = readSyncUpdatedAt(db, id);
  if (!local) return Outcome::failure(local.error());
  if (!local->has_value()) {
    // A deletion counts only for a row stored here; that one goes through the update below, with
    // the deleted column among those kept.
    if (deleted) return Outcome::success(std::nullopt);
    if (Status inserted = insertSyncRow(db, kept); !inserted) {
      return Outcome::failure(inserted.error());
    }
    return Outcome::success(remoteSeconds);
  }
  // Whole seconds are compared and a tie keeps the local row: with 100 stored, a remote 100 is
  // refused and 101 is adopted.
  if (syncSecondsOfStored(**local) >= *remoteSeconds) return Outcome::success(std::nullopt);
  if (Status updatedRow = updateSyncRow(db, id, kept); !updatedRow) {
    return Outcome::failure(updatedRow.error());
  }
  return Outcome::success(remoteSeconds);
}

}  // namespace

Result<QHash<QString, qint64>> SyncStore::adoptPulledPage(const Json& rows) {
  QHash<QString, qint64> adopted;
  const Status page = runStep(QString(), [&](WriteStep&) -> Status {
    db_->letNoticeWait();
    // The map lives outside the step's body, so each run of the body starts it empty.
    adopted.clear();
    for (const Json& row : rows) {
      if (!row.is_object()) continue;
      const Json* id = jsonMember(row, "id");
      const Json* data = jsonMember(row, "data");
      if (!id || !id->is_string() || !data || !data->is_string()) continue;
      const QString rowId = fromUtf8(id->get_ref<const std::string&>());
      auto seconds = adoptSyncRow(*db_, rowId, fromUtf8(data->get_ref<const std::string&>()));
      // Failing the step here also drops the ids gathered so far: the caller gets the error and no
      // partial map.
      if (!seconds) return Status::failure(seconds.error());
      if (*seconds) adopted.insert(rowId, **seconds);
    }
    return Status::success();
  });
  if (!page) return Result<QHash<QString, qint64>>::failure(page.error());
  return Result<QHash<QString, qint64>>::success(std::move(adopted));
}

void SyncStore::tellAdoptedChanges() {
  db_->sendWaitingNotice();
}

Result<std::vector<SyncRow>> SyncStore::readPushBatch(qint64 updatedAt, const QString& afterId,
                                                      qint64 before, int limit) {
  return readSyncPushBatch(*db_, updatedAt, afterId, before, limit);
}

}  // namespace nolvex
