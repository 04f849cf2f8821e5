/*
 * Defines the saved_selections row, partial row, conversion and field-replacing copy.
 */
#include "data/tables/SavedSelections.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kSavedSelectionColumns[] = {
    NOLVEX_SAVED_SELECTIONS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kSavedSelectionKey[] = {"id"};
constexpr TableSpec kSavedSelectionTable{"saved_selections", "SavedSelection",
                                         "SavedSelectionsCompanion", kSavedSelectionColumns,
                                         kSavedSelectionKey};

}  // namespace

NOLVEX_DEFINE_ROW(SavedSelection, kSavedSelectionTable)
NOLVEX_DEFINE_COMPANION(SavedSelectionsCompanion, kSavedSelectionTable)
NOLVEX_DEFINE_TO_COMPANION(SavedSelection, SavedSelectionsCompanion,
                           NOLVEX_SAVED_SELECTIONS_COLUMNS)

SavedSelection SavedSelection::copyWith(const Changes& changes) const {
  // Fields not given keep this row's values. Every column is copyable here, id included, so a copy
  // can become a separate row; updatedAt, ruleJson and lensJson are the ones that can be cleared.
  SavedSelection copy = *this;
  NOLVEX_SAVED_SELECTIONS_COPYABLE(NOLVEX_APPLY_CHANGE)
  return copy;
}

}  // namespace nolvex
