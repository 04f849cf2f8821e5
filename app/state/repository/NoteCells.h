#pragma once
// Live cells of the notes around the tasks: pins, the daily note of the chosen day, recipes and
// saved checklists.

#include <QDateTime>
#include <optional>

#include "core/cells/Cells.h"
#include "data/PinQueries.h"
#include "data/SavedListQueries.h"
#include "data/tables/DailyNotes.h"

namespace nolvex {

// The pinned notes by position.
extern const StreamCell<Pins> pinsProvider;
// The day whose daily note is shown: local midnight of today when first read; it moves only when
// a view sets it.
extern const StateCell<QDateTime> dailyNoteDayProvider;
// The daily note of that day, if written.
extern const StreamCell<std::optional<DailyNote>> dailyNoteProvider;
extern const StreamCell<Recipes> recipesProvider;
extern const StreamCell<ChecklistSnippets> checklistSnippetsProvider;
// The saved selections and smart views; dropped when nobody watches.
extern const StreamCell<SavedSelections> savedSelectionsProvider;

}  // namespace nolvex
