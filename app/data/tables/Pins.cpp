#include "data/tables/Pins.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_PINS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"pins", "Pin", "PinsCompanion", kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(Pin, kTable)
NOLVEX_DEFINE_COMPANION(PinsCompanion, kTable)
NOLVEX_DEFINE_TO_COMPANION(Pin, PinsCompanion, NOLVEX_PINS_COLUMNS)

}  // namespace nolvex
