#pragma once
// The daily_notes table (one note per calendar day, keyed by its local midnight): its columns, row
// record and partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_DAILY_NOTES_COLUMNS(X)                       \
  X(day, "day", DateTime, NotNull, nullptr)                 \
  X(description, "description", Text, NotNull, "''")        \
  X(checklistJson, "checklist_json", Text, NotNull, "'[]'") \
  X(updatedAt, "updated_at", DateTime, NotNull, nullptr)

namespace nolvex {

struct DailyNote {
  NOLVEX_DAILY_NOTES_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(DailyNote, NOLVEX_DAILY_NOTES_COLUMNS)
};
NOLVEX_DECLARE_HASH(DailyNote)

struct DailyNotesCompanion {
  NOLVEX_DAILY_NOTES_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(DailyNotesCompanion, NOLVEX_DAILY_NOTES_COLUMNS)
};
NOLVEX_DECLARE_HASH(DailyNotesCompanion)

}  // namespace nolvex
