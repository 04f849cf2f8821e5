/*
 * Feeds the views from the repository's database watches. Most cells bind a store's watch method
 * directly; the daily note needs a day for its watch, so it takes that from dailyNoteDayProvider
 * and hands it on.
 */
#include "state/repository/NoteCells.h"

#include "core/Clock.h"
#include "data/SavedListQueries.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRecipeStore.h"

namespace nolvex {

const StreamCell<Pins> pinsProvider{"pinsProvider", watching(&MarkerStore::watchPins)};

// The clock is read and not watched, so midnight passing does not move the day under an open note.
const StateCell<QDateTime> dailyNoteDayProvider{
    "dailyNoteDayProvider",
    [](Ref& ref) { return ref.read(clockProvider)->now().date().startOfDay(); }};

const StreamCell<std::optional<DailyNote>> dailyNoteProvider{
    "dailyNoteProvider", [](Ref& ref, Emitter<std::optional<DailyNote>> out) {
      // Watching the day makes the cell start over with the new day's note whenever the day is
      // set. The feed captures the day by value, as it can run after this function returns.
      const QDateTime day = ref.watch(dailyNoteDayProvider);
      feedFromWatch<std::optional<DailyNote>, std::optional<DailyNote>>(
          ref, out,
          [day](TaskRepository& repository, WatchReceiver<std::optional<DailyNote>> receiver) {
            return repository.markers().watchDailyNote(day, std::move(receiver));
          },
          keepAsIs);
    }};

const StreamCell<Recipes> recipesProvider{"recipesProvider",
                                          watching(&TaskRecipeStore::watchRecipes)};

const StreamCell<SavedSelections> savedSelectionsProvider{
    "savedSelectionsProvider", watching(&MarkerStore::watchSavedSelections), kDropUnwatched};

const StreamCell<ChecklistSnippets> checklistSnippetsProvider{
    "checklistSnippetsProvider", watching(&TaskFieldStore::watchChecklistSnippets)};

}  // namespace nolvex
