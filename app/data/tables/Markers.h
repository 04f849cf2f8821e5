#pragma once
// The markers table (pings and occasions on the time axis): its columns, row record and partial
// row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_MARKERS_COLUMNS(X)                         \
  X(id, "id", Text, NotNull, nullptr)                     \
  X(time, "time", DateTime, NotNull, nullptr)             \
  X(label, "label", Text, NotNull, "''")                  \
  X(notify, "notify", Boolean, NotNull, "1")              \
  X(createdAt, "created_at", DateTime, NotNull, nullptr)  \
  X(updatedAt, "updated_at", DateTime, Nullable, nullptr) \
  X(recurrence, "recurrence", Text, NotNull, "'none'")    \
  X(leadDays, "lead_days", Integer, NotNull, "0")

// The fields copyWith may replace.
#define NOLVEX_MARKERS_COPYABLE(X) X(time) X(label) X(notify)

namespace nolvex {

struct MarkersCompanion;

struct Marker {
  NOLVEX_MARKERS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(Marker, NOLVEX_MARKERS_COLUMNS)

  // Every column present, a null field as a present NULL: the form of whole-row writes.
  MarkersCompanion toCompanion() const;

  struct Changes {
    NOLVEX_MARKERS_COPYABLE(NOLVEX_CHANGE_FIELD)
  };
  // A copy with the given fields replaced; a nullable one given as a present NULL is cleared.
  Marker copyWith(const Changes& changes) const;
};
NOLVEX_DECLARE_HASH(Marker)

struct MarkersCompanion {
  NOLVEX_MARKERS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(MarkersCompanion, NOLVEX_MARKERS_COLUMNS)
};
NOLVEX_DECLARE_HASH(MarkersCompanion)

}  // namespace nolvex
