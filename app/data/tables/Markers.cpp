/*
 * Defines the markers row, partial row, conversion and field-replacing copy.
 */
#include "data/tables/Markers.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kMarkerColumns[] = {NOLVEX_MARKERS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kMarkerKey[] = {"id"};
constexpr TableSpec kMarkerTable{"markers", "Marker", "MarkersCompanion", kMarkerColumns,
                                 kMarkerKey};

}  // namespace

NOLVEX_DEFINE_ROW(Marker, kMarkerTable)
NOLVEX_DEFINE_COMPANION(MarkersCompanion, kMarkerTable)
NOLVEX_DEFINE_TO_COMPANION(Marker, MarkersCompanion, NOLVEX_MARKERS_COLUMNS)

Marker Marker::copyWith(const Changes& changes) const {
  // Starting from a full copy keeps whatever changes leaves out: changing just label keeps time
  // and notify. Fields outside the copyable list, updatedAt included, carry over as they were.
  Marker copy = *this;
  NOLVEX_MARKERS_COPYABLE(NOLVEX_APPLY_CHANGE)
  return copy;
}

}  // namespace nolvex
