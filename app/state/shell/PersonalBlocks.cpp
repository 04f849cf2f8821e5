/*
 * Streams the answer of a repository query, tied to a database watch that names both the task and
 * the track table, so that a write to either one runs the query again.
 */
#include "state/shell/PersonalBlocks.h"

#include <memory>

#include "data/DatabaseProvider.h"
#include "data/tables/Tracks.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

const StreamCell<TaskBlocks> personalBlocksProvider{
    "personalBlocksProvider",
    [](Ref& ref, Emitter<TaskBlocks> out) {
      auto repository = ref.watch(taskRepositoryProvider);
      auto database = ref.watch(databaseProvider);
      auto watch = std::make_shared<DatabaseWatch>(database->watch<TaskBlocks>(
          {QString::fromLatin1(TaskBlock::table().name), QString::fromLatin1(Track::table().name)},
          [repository] { return repository->personalBlocks(); },
          [out](Result<TaskBlocks> blocks) {
            // An error is passed on without a flag that silences later answers, in contrast to
            // askPerTaskChange.
            if (blocks) {
              out.value(std::move(blocks.value()));
            } else {
              out.error(blocks.error());
            }
          }));
      // The callback shares ownership of the watch, which keeps it alive until the cell is
      // disposed.
      ref.onDispose([watch] { watch->cancel(); });
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
