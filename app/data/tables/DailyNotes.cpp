#include "data/tables/DailyNotes.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_DAILY_NOTES_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"day"};
constexpr TableSpec kTable{"daily_notes", "DailyNote", "DailyNotesCompanion", kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(DailyNote, kTable)
NOLVEX_DEFINE_COMPANION(DailyNotesCompanion, kTable)

}  // namespace nolvex
