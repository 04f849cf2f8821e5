#include "state/repository/NoteCells.h"

#include "core/Clock.h"
#include "state/repository/RepositoryFeeds.h"

namespace nolvex {

const StreamCell<Pins> pinsProvider{"pinsProvider", watching(&TaskRepository::watchPins)};

const StateCell<QDateTime> dailyNoteDayProvider{
    "dailyNoteDayProvider",
    [](Ref& ref) { return ref.read(clockProvider)->now().date().startOfDay(); }};

const StreamCell<std::optional<DailyNote>> dailyNoteProvider{
    "dailyNoteProvider", [](Ref& ref, Emitter<std::optional<DailyNote>> out) {
      const QDateTime day = ref.watch(dailyNoteDayProvider);
      feedFromWatch<std::optional<DailyNote>, std::optional<DailyNote>>(
          ref, out,
          [day](TaskRepository& repository, WatchReceiver<std::optional<DailyNote>> receiver) {
            return repository.watchDailyNote(day, std::move(receiver));
          },
          keepAsIs);
    }};

const StreamCell<Recipes> recipesProvider{"recipesProvider",
                                          watching(&TaskRepository::watchRecipes)};

const StreamCell<ChecklistSnippets> checklistSnippetsProvider{
    "checklistSnippetsProvider", watching(&TaskRepository::watchChecklistSnippets)};

}  // namespace nolvex
