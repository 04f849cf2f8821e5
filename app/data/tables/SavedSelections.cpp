#include "data/tables/SavedSelections.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_SAVED_SELECTIONS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"saved_selections", "SavedSelection", "SavedSelectionsCompanion",
                           kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(SavedSelection, kTable)
NOLVEX_DEFINE_COMPANION(SavedSelectionsCompanion, kTable)
NOLVEX_DEFINE_TO_COMPANION(SavedSelection, SavedSelectionsCompanion,
                           NOLVEX_SAVED_SELECTIONS_COLUMNS)

SavedSelection SavedSelection::copyWith(const Changes& changes) const {
  SavedSelection copy = *this;
  NOLVEX_SAVED_SELECTIONS_COPYABLE(NOLVEX_APPLY_CHANGE)
  return copy;
}

}  // namespace nolvex
