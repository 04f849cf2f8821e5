#include "state/shell/VanishedSelection.h"

#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"

namespace nolvex {

const StreamCell<QStringList> vanishedSelectionProvider{
    "vanishedSelectionProvider",
    [](Ref& ref, Emitter<QStringList> out) {
      // The selection is read at each change to the tasks, not followed: selecting ids is not
      // checked until the tasks change.
      Container& container = ref.container();
      askPerTaskChange<QStringList>(ref, out, [&container](TaskRepository& repository) {
        const QStringList ids = container.read(selectionProvider).state().ids();
        return repository.tasks().goneAmong(ids);
      });
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
