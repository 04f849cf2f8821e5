#include "state/palette/PaletteSearch.h"

namespace nolvex {

const Cell<PaletteSearch> paletteSearchProvider{
    "paletteSearchProvider", [](Ref&) {
      return PaletteSearch{
          [](const QString&, const QSet<QString>&, const PaletteSearch::TasksAnswer& answer) {
            answer(Result<TaskBlocks>::success({}));
          },
          [](const QString&, const PaletteSearch::HitsAnswer& answer) {
            answer(Result<std::vector<SearchHit>>::success({}));
          }};
    }};

}  // namespace nolvex
