#include "data/TrackQueries.h"

#include "data/QuerySupport.h"

namespace nolvex {

AppDatabase& TrackQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<Tracks> TrackQueries::getAllTracks() {
  return selectRowsWhere<Track>(db(), QStringLiteral("ORDER BY \"position\""));
}

DatabaseWatch TrackQueries::watchTracks(WatchReceiver<Tracks> receiver) {
  return watchTable<Tracks>(
      db(), Track::table(), [this] { return getAllTracks(); }, std::move(receiver));
}

Status TrackQueries::upsertTrack(const TracksCompanion& row) {
  return db().upsert(row);
}

Result<int> TrackQueries::updateTrackFields(const QString& id, const TracksCompanion& fields) {
  return updateRowById(db(), id, fields);
}

Status TrackQueries::deleteTrackRow(const QString& id) {
  return deleteRowWithTombstone(db(), Track::table(), SyncEntity::tracks, id);
}

}  // namespace nolvex
