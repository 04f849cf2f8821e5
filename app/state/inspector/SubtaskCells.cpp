/*
 * Gives each task id its own stream, filled by a repository query that the shared feed helper
 * runs.
 */
#include "state/inspector/SubtaskCells.h"

#include "state/repository/PageStore.h"
#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

const Family<StreamCell<TaskBlocks>, QString> subtasksProvider{
    "subtasksProvider",
    [](Ref& ref, Emitter<TaskBlocks> out, const QString& id) {
      // The query keeps its own copy of the id for later runs.
      askPerTaskChange<TaskBlocks>(
          ref, out, [id](TaskRepository& repository) { return repository.pages().subtasksOf(id); });
    },
    kDropUnwatched};

}  // namespace nolvex
