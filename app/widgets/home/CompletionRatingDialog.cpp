/*
 * Builds the rating popover for one task and binds its answer to the repository: the rating is
 * stored first, then the task's state changes, and a failure of either goes to diagnostics.
 */
#include "widgets/home/CompletionRatingDialog.h"

#include "core/Diagnostics.h"
#include "data/TaskQueries.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/common/toolbar/AbovePopover.h"

namespace nolvex {

QPointer<CompletionRatingPopover> showCompletionRatingDialog(Container& container, QWidget* control,
                                                             const TaskBlock& task, bool finished) {
  // The callback outlives this call, so it holds its own copy of the id instead of the task
  // reference.
  const QString id = task.id;
  auto* popover = new CompletionRatingPopover(
      container, completionRatingCopy(TaskPriorityX::fromName(task.priority), finished),
      [&container, id, finished](int stars) {
        auto repository = container.read(taskRepositoryProvider);
        // A failed rating ends here, so the task is not completed or marked missed without one.
        if (auto rated = repository->fields().setRating(id, stars); !rated) {
          printDiagnostic(QStringLiteral("could not rate the task"), rated.error());
          return;
        }
        auto changed = finished ? repository->completion().complete(id)
                                : repository->completion().markMissed(id);
        if (!changed) printDiagnostic(QStringLiteral("could not change the task"), changed.error());
      });
  QPointer<CompletionRatingPopover> shown(popover);
  if (!showAbovePopover(container, control, popover, kRatingPopoverLift)) return nullptr;
  return shown;
}

}  // namespace nolvex
