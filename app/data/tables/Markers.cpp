#include "data/tables/Markers.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_MARKERS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"markers", "Marker", "MarkersCompanion", kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(Marker, kTable)
NOLVEX_DEFINE_COMPANION(MarkersCompanion, kTable)
NOLVEX_DEFINE_TO_COMPANION(Marker, MarkersCompanion, NOLVEX_MARKERS_COLUMNS)

Marker Marker::copyWith(const Changes& changes) const {
  Marker copy = *this;
  NOLVEX_MARKERS_COPYABLE(NOLVEX_APPLY_CHANGE)
  return copy;
}

}  // namespace nolvex
