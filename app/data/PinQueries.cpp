/*
 * Reads, watches and writes the pins through the shared query helpers; the live query runs
 * getAllPins, so both list the pins by position.
 */
#include "data/PinQueries.h"

#include "data/QuerySupport.h"

namespace nolvex {

AppDatabase& PinQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<Pins> PinQueries::getAllPins() {
  return selectRowsWhere<Pin>(db(), QStringLiteral("ORDER BY \"position\""));
}

DatabaseWatch PinQueries::watchPins(WatchReceiver<Pins> receiver) {
  // The query keeps a pointer to this object, which must therefore be alive whenever it runs.
  return watchTable<Pins>(
      db(), Pin::table(), [this] { return getAllPins(); }, std::move(receiver));
}

Status PinQueries::upsertPin(const PinsCompanion& row) {
  return db().upsert(row);
}

Result<int> PinQueries::updatePinFields(const QString& id, const PinsCompanion& fields) {
  return updateRowById(db(), id, fields);
}

Status PinQueries::deletePinRow(const QString& id) {
  return deleteRowWithTombstone(db(), Pin::table(), SyncEntity::pins, id);
}

}  // namespace nolvex
