#pragma once
// The two searches the quick sheets run while the user types, as a replaceable gateway: each
// answers through its callback, now or later, so that a sheet must tell stale answers apart.

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "core/Result.h"
#include "core/cells/Cells.h"
#include "data/TaskQueries.h"
#include "models/links/SearchHit.h"

namespace nolvex {

struct PaletteSearch {
  using TasksAnswer = std::function<void(Result<TaskBlocks>)>;
  using HitsAnswer = std::function<void(Result<std::vector<SearchHit>>)>;

  // The tasks whose text holds every word of the query, newest start first; sealed tasks only
  // when their id is in the unsealed set.
  std::function<void(const QString& query, const QSet<QString>& unsealedIds, TasksAnswer)> tasks;
  // Tasks, files, pins, daily notes and board notes matching the query.
  std::function<void(const QString& query, HitsAnswer)> everything;
};

// The repository's searches, answered at once.
extern const Cell<PaletteSearch> paletteSearchProvider;

}  // namespace nolvex
