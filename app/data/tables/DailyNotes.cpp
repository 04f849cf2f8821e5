/*
 * Defines the daily_notes row and partial row over one table spec.
 */
#include "data/tables/DailyNotes.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kDailyNoteColumns[] = {NOLVEX_DAILY_NOTES_COLUMNS(NOLVEX_COLUMN_SPEC)};
// The key is a date-time, so callers must pass the day's exact local midnight to match its row.
constexpr const char* kDailyNoteKey[] = {"day"};
constexpr TableSpec kDailyNoteTable{"daily_notes", "DailyNote", "DailyNotesCompanion",
                                    kDailyNoteColumns, kDailyNoteKey};

}  // namespace

NOLVEX_DEFINE_ROW(DailyNote, kDailyNoteTable)
NOLVEX_DEFINE_COMPANION(DailyNotesCompanion, kDailyNoteTable)

}  // namespace nolvex
