/*
 * Builds the search gateway over the task repository. Both searches run during the call and answer
 * before it returns, through the given callback.
 */
#include "state/palette/PaletteSearch.h"

#include "data/TaskQueries.h"
#include "models/links/SearchHit.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSearchStore.h"

namespace nolvex {

const Cell<PaletteSearch> paletteSearchProvider{
    "paletteSearchProvider", [](Ref& ref) {
      // Held weakly so that a gateway kept by a sheet does not keep the repository alive.
      std::weak_ptr<TaskRepository> repository = ref.watch(taskRepositoryProvider);
      return PaletteSearch{
          [repository](const QString& query, const QSet<QString>& unsealedIds,
                       const PaletteSearch::TasksAnswer& answer) {
            const auto live = repository.lock();
            // With the repository gone, the caller still gets an answer: an empty success, not a
            // failure.
            if (!live) return answer(Result<TaskBlocks>::success({}));
            answer(live->taskSearch().search(query, {.unsealedIds = unsealedIds}));
          },
          [repository](const QString& query, const PaletteSearch::HitsAnswer& answer) {
            const auto live = repository.lock();
            if (!live) return answer(Result<std::vector<SearchHit>>::success({}));
            auto hits = live->taskSearch().searchEverything(query);
            // A failed search passes its error on, and returning here keeps the result from being
            // read below.
            if (!hits) return answer(Result<std::vector<SearchHit>>::failure(hits.error()));
            answer(Result<std::vector<SearchHit>>::success(
                std::vector<SearchHit>(hits->begin(), hits->end())));
          }};
    }};

}  // namespace nolvex
