/*
 * Reads, watches and writes the tracks table by handing SQL or companions to the AppDatabase this
 * class is a base of.
 */
#include "data/TrackQueries.h"

#include "data/AppDatabase.h"

namespace nolvex {

AppDatabase& TrackQueries::db() { return static_cast<AppDatabase&>(*this); }

Result<Tracks> TrackQueries::getAllTracks() {
  return db().selectRows<Track>(QStringLiteral(R"(SELECT * FROM "tracks" ORDER BY "position")"));
}

DatabaseWatch TrackQueries::watchTracks(WatchReceiver<Tracks> receiver) {
  // The query captures this object, so the database must outlive the watch.
  return db().watch<Tracks>(
      {QStringLiteral("tracks")}, [this] { return getAllTracks(); }, std::move(receiver));
}

Status TrackQueries::upsertTrack(const TracksCompanion& row) { return db().upsert(row); }

Result<int> TrackQueries::updateTrackFields(const QString& id, const TracksCompanion& fields) {
  return db().update(fields, QStringLiteral(R"("id" = ?)"), {id});
}

Status TrackQueries::deleteTrackRow(const QString& id) {
  // One transaction ties the delete to its tombstone. The number of rows deleted is not looked at,
  // so an id without a row gets a tombstone too.
  return db().transaction([&] {
    if (auto deleted = db().execute(QStringLiteral(R"(DELETE FROM "tracks" WHERE "id" = ?)"), {id});
        !deleted) {
      return Status::failure(deleted.error());
    }
    return db().recordTombstone(SyncEntity::tracks, id);
  });
}

}  // namespace nolvex
