/*
 * Defines the row, partial row and conversion for pins.
 */
#include "data/tables/Pins.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kPinColumns[] = {NOLVEX_PINS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kPinKey[] = {"id"};
// The row and partial row share this spec, so both use the same columns and key.
constexpr TableSpec kPinTable{"pins", "Pin", "PinsCompanion", kPinColumns, kPinKey};

}  // namespace

NOLVEX_DEFINE_ROW(Pin, kPinTable)
NOLVEX_DEFINE_COMPANION(PinsCompanion, kPinTable)
NOLVEX_DEFINE_TO_COMPANION(Pin, PinsCompanion, NOLVEX_PINS_COLUMNS)

}  // namespace nolvex
