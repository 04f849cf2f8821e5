#pragma once
// The reads, live query and writes over tracks (the timeline's lanes), as members of AppDatabase.

#include <QString>
#include <vector>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "data/tables/Tracks.h"

namespace nolvex {

class AppDatabase;

using Tracks = std::vector<Track>;

class TrackQueries {
 public:
  // Every lane, archived and shared ones included, by position.
  Result<Tracks> getAllTracks();
  [[nodiscard]] DatabaseWatch watchTracks(WatchReceiver<Tracks> receiver);
  Status upsertTrack(const TracksCompanion& row);
  // Sets the present columns of that lane; the number of rows changed.
  Result<int> updateTrackFields(const QString& id, const TracksCompanion& fields);
  // Deletes the lane and leaves a tombstone for cloud sync.
  Status deleteTrackRow(const QString& id);

 protected:
  TrackQueries() = default;
  ~TrackQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
