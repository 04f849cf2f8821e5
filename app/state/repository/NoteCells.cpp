#include "state/repository/NoteCells.h"

#include "state/Clock.h"
#include "state/repository/RepositoryFeeds.h"

namespace nolvex {

namespace {

const auto kIdentity = [](auto value) { return value; };

}  // namespace

const StreamCell<Pins> pinsProvider{"pinsProvider", [](Ref& ref, Emitter<Pins> out) {
                                      feedFromWatch<Pins, Pins>(
                                          ref, out,
                                          [](TaskRepository& repository, WatchReceiver<Pins> r) {
                                            return repository.watchPins(std::move(r));
                                          },
                                          kIdentity);
                                    }};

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
          kIdentity);
    }};

const StreamCell<Recipes> recipesProvider{
    "recipesProvider", [](Ref& ref, Emitter<Recipes> out) {
      feedFromWatch<Recipes, Recipes>(
          ref, out,
          [](TaskRepository& repository, WatchReceiver<Recipes> receiver) {
            return repository.watchRecipes(std::move(receiver));
          },
          kIdentity);
    }};

const StreamCell<ChecklistSnippets> checklistSnippetsProvider{
    "checklistSnippetsProvider", [](Ref& ref, Emitter<ChecklistSnippets> out) {
      feedFromWatch<ChecklistSnippets, ChecklistSnippets>(
          ref, out,
          [](TaskRepository& repository, WatchReceiver<ChecklistSnippets> receiver) {
            return repository.watchChecklistSnippets(std::move(receiver));
          },
          kIdentity);
    }};

}  // namespace nolvex
