#pragma once
// The tracks table (the lanes of the timeline): its columns, row record and partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_TRACKS_COLUMNS(X)                          \
  X(id, "id", Text, NotNull, nullptr)                     \
  X(name, "name", Text, NotNull, nullptr)                 \
  X(position, "position", Integer, NotNull, nullptr)      \
  X(createdAt, "created_at", DateTime, NotNull, nullptr)  \
  X(updatedAt, "updated_at", DateTime, Nullable, nullptr) \
  X(cospaceId, "cospace_id", Text, Nullable, nullptr)     \
  X(archivedAt, "archived_at", DateTime, Nullable, nullptr)

// The fields copyWith may replace.
#define NOLVEX_TRACKS_COPYABLE(X) X(name) X(archivedAt)

namespace nolvex {

struct TracksCompanion;

struct Track {
  NOLVEX_TRACKS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(Track, NOLVEX_TRACKS_COLUMNS)

  // Every column present, a null field as a present NULL: the form of whole-row writes.
  TracksCompanion toCompanion() const;

  struct Changes {
    NOLVEX_TRACKS_COPYABLE(NOLVEX_CHANGE_FIELD)
  };
  // A copy with the given fields replaced; a nullable one given as a present NULL is cleared.
  Track copyWith(const Changes& changes) const;
};
NOLVEX_DECLARE_HASH(Track)

struct TracksCompanion {
  NOLVEX_TRACKS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(TracksCompanion, NOLVEX_TRACKS_COLUMNS)

  // The columns an insert requires as plain values; the rest absent unless given.
  static TracksCompanion insert(QString id, QString name, qint64 position, QDateTime createdAt);
};
NOLVEX_DECLARE_HASH(TracksCompanion)

}  // namespace nolvex
