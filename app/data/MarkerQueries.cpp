/*
 * Reads, watches and writes the markers through the shared query helpers. Each watch runs the
 * matching plain read, so a watched list and a single read give the same rows by time. Markers
 * with an equal time come in no set order.
 */
#include "data/MarkerQueries.h"

#include "data/QuerySupport.h"
#include "data/records/StoredValues.h"

namespace nolvex {

AppDatabase& MarkerQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<Markers> MarkerQueries::getAllMarkers() {
  return selectRowsWhere<Marker>(db(), QStringLiteral("ORDER BY \"time\""));
}

DatabaseWatch MarkerQueries::watchAllMarkers(WatchReceiver<Markers> receiver) {
  return watchTable<Markers>(
      db(), Marker::table(), [this] { return getAllMarkers(); }, std::move(receiver));
}

Result<Markers> MarkerQueries::getMarkersInRange(const QDateTime& from, const QDateTime& to) {
  // A range whose from lies after its to matches nothing.
  return selectRowsWhere<Marker>(db(),
                                 QStringLiteral("WHERE \"time\" BETWEEN ? AND ? ORDER BY \"time\""),
                                 {storedValue(from), storedValue(to)});
}

DatabaseWatch MarkerQueries::watchMarkersInRange(const QDateTime& from, const QDateTime& to,
                                                 WatchReceiver<Markers> receiver) {
  // The range is copied into the query, which can run after this call has returned; this object
  // must still be alive whenever it runs.
  return watchTable<Markers>(
      db(), Marker::table(), [this, from, to] { return getMarkersInRange(from, to); },
      std::move(receiver));
}

Status MarkerQueries::upsertMarker(const MarkersCompanion& row) {
  return db().upsert(row);
}

Result<int> MarkerQueries::updateMarkerFields(const QString& id, const MarkersCompanion& fields) {
  return updateRowById(db(), id, fields);
}

Status MarkerQueries::deleteMarker(const QString& id) {
  return deleteRowWithTombstone(db(), Marker::table(), SyncEntity::markers, id);
}

}  // namespace nolvex
