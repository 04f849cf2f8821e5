#include "widgets/home/CompletionRatingDialog.h"

#include "core/Diagnostics.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "widgets/common/toolbar/AbovePopover.h"

namespace nolvex {

QPointer<CompletionRatingPopover> showCompletionRatingDialog(Container& container, QWidget* control,
                                                             const TaskBlock& task, bool finished) {
  const QString id = task.id;
  auto* popover = new CompletionRatingPopover(
      container, completionRatingCopy(TaskPriorityX::fromName(task.priority), finished),
      [&container, id, finished](int stars) {
        auto repository = container.read(taskRepositoryProvider);
        if (auto rated = repository->tasks().setRating(id, stars); !rated) {
          printDiagnostic(QStringLiteral("could not rate the task"), rated.error());
          return;
        }
        auto changed =
            finished ? repository->tasks().complete(id) : repository->tasks().markMissed(id);
        if (!changed) printDiagnostic(QStringLiteral("could not change the task"), changed.error());
      });
  QPointer<CompletionRatingPopover> shown(popover);
  if (!showAbovePopover(container, control, popover, kRatingPopoverLift)) return nullptr;
  return shown;
}

}  // namespace nolvex
