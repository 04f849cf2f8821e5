#pragma once
// The reads, live queries and writes over markers (moments flagged on the timeline), as members of
// AppDatabase.

#include <QDateTime>
#include <QString>
#include <vector>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "data/tables/Markers.h"

namespace nolvex {

class AppDatabase;

using Markers = std::vector<Marker>;

class MarkerQueries {
 public:
  // Every marker, by time.
  Result<Markers> getAllMarkers();
  [[nodiscard]] DatabaseWatch watchAllMarkers(WatchReceiver<Markers> receiver);
  // The markers from `from` to `to`, both ends included, by time.
  Result<Markers> getMarkersInRange(const QDateTime& from, const QDateTime& to);
  [[nodiscard]] DatabaseWatch watchMarkersInRange(const QDateTime& from, const QDateTime& to,
                                                  WatchReceiver<Markers> receiver);
  Status upsertMarker(const MarkersCompanion& row);
  // Sets the present columns of that marker; the number of rows changed.
  Result<int> updateMarkerFields(const QString& id, const MarkersCompanion& fields);
  // Deletes the marker and leaves a tombstone for cloud sync.
  Status deleteMarker(const QString& id);

 protected:
  MarkerQueries() = default;
  ~MarkerQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
