#pragma once
// A repository over a fresh database in a temporary folder, with the fixed test clock, and small
// helpers to lay out lanes and tasks.

#include <functional>

#include "data/DatabaseProvider.h"
#include "data/TaskQueries.h"
#include "data/TrackQueries.h"
#include "state/repository/BoardStore.h"
#include "state/repository/HabitStore.h"
#include "state/repository/ImportStore.h"
#include "state/repository/MaintenanceStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"

namespace nolvex::testing {

class RepositoryFixture : public AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  UndoManager& undo() { return container().read(undoManagerProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }

  // Local 2025-06-10 at that clock time.
  static QDateTime at(int hour, int minute = 0) {
    return QDateTime(QDate(2025, 6, 10), QTime(hour, minute));
  }

  // A lane written directly (no placement, no undo).
  Track lane(const QString& id, const QString& name, qint64 position,
             std::optional<QString> cospaceId = std::nullopt, bool archived = false);
  // A task written directly on a lane, outside the undo history.
  TaskBlock task(const QString& trackId, const QDateTime& start, const QDateTime& end,
                 bool unscheduled = false, bool deleted = false);
  // An hour's task from `start` on the default lane with that title and `change` made, written
  // directly.
  TaskBlock titled(const QString& title, const QDateTime& start,
                   const std::function<void(TaskBlock&)>& change = {});
  TaskBlock stored(const QString& id);
  Tracks lanes();
};

}  // namespace nolvex::testing
