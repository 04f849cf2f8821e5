#pragma once
// Focus sessions in the repository: their tasks, their progress and the one running now.

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

#include "data/TaskQueries.h"
#include "models/palette/FocusTemplate.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class TaskFocusStore : private StoreBase {
 public:
  TaskFocusStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskFocusStore();

  struct FocusProgress {
    int done = 0;
    int total = 0;
  };
  struct LiveFocusSession {
    int done = 0;
    QString label;
    int total = 0;
  };
  // The template's rounds and breaks as one group of tasks, placed as a whole from the start on
  // lane "default" (or where it fits), recorded as one step "Start <name> session".
  Result<TaskBlocks> createFocusSession(const QDateTime& start, const FocusTemplate& shape,
                                        const std::optional<QString>& title = {});
  // Completes a timed session's task up to the end ("Focus session · <length>"); an end not after
  // the start makes a 60-second session. No undo step.
  Status finalizeFocusSession(const QString& id, const QDateTime& end);
  // Removes the task for good: no trash, no tombstone, no undo step.
  Status discardFocusSession(const QString& id);
  // Moves a live task's end; an end not after its start is ignored.
  Status extendFocusSession(const QString& id, const QDateTime& end);
  // The group's tasks other than breaks: how many are completed, how many there are.
  Result<FocusProgress> focusSessionProgress(const QString& groupId);
  // The grouped task running now and its group's progress, or none.
  Result<std::optional<LiveFocusSession>> liveFocusSession();
};

}  // namespace nolvex
