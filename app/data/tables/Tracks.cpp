/*
 * Binds the tracks column list to its TableSpec, from which the row, the partial row and their
 * conversion are defined.
 */
#include "data/tables/Tracks.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kTrackColumns[] = {NOLVEX_TRACKS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kTrackKey[] = {"id"};
constexpr TableSpec kTrackTable{"tracks", "Track", "TracksCompanion", kTrackColumns, kTrackKey};

}  // namespace

NOLVEX_DEFINE_ROW(Track, kTrackTable)
NOLVEX_DEFINE_COMPANION(TracksCompanion, kTrackTable)
NOLVEX_DEFINE_TO_COMPANION(Track, TracksCompanion, NOLVEX_TRACKS_COLUMNS)

Track Track::copyWith(const Changes& changes) const {
  Track copy = *this;
  // Only name and archivedAt can change here; archivedAt given as a present NULL clears the
  // archive time.
  NOLVEX_TRACKS_COPYABLE(NOLVEX_APPLY_CHANGE)
  return copy;
}

// updatedAt, cospaceId and archivedAt stay absent; all three are nullable.
TracksCompanion TracksCompanion::insert(QString id, QString name, qint64 position,
                                        QDateTime createdAt) {
  TracksCompanion row;
  row.id = std::move(id);
  row.name = std::move(name);
  row.position = position;
  row.createdAt = std::move(createdAt);
  return row;
}

}  // namespace nolvex
