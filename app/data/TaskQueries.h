#pragma once
// The reads, live queries and writes over task_blocks, as members of AppDatabase (which derives
// from this class): filters and orders only, no planner logic.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "data/DatabaseWatch.h"
#include "data/tables/TaskBlocks.h"
#include "utils/Result.h"

namespace nolvex {

class AppDatabase;

// The receiver of a live query's results: the first at once, then one after each write turn.
template <class T>
using WatchReceiver = std::function<void(Result<T>)>;

using TaskBlocks = std::vector<TaskBlock>;

class TaskQueries {
 public:
  // "Live" below means not in the trash (deleted = 0).

  // The row with that id, live or deleted.
  Result<std::optional<TaskBlock>> getBlock(const QString& id);
  // Every live row, by start.
  Result<TaskBlocks> getAllBlocks();
  // Every row in the trash, most recently updated first.
  Result<TaskBlocks> getDeletedBlocks();
  // The number of live rows on that lane (tray tasks included).
  Result<int> countBlocksInTrack(const QString& trackId);

  // Insert, or set the present columns of the row with the same id.
  Status upsertBlock(const TaskBlocksCompanion& row);
  // Removes the row for good (no trash, no tombstone); the number of rows removed.
  Result<int> hardDeleteBlock(const QString& id);

  [[nodiscard]] DatabaseWatch watchAll(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchBlock(const QString& id,
                                         WatchReceiver<std::optional<TaskBlock>> receiver);
  // Live scheduled rows with start <= to and end >= from, by start.
  [[nodiscard]] DatabaseWatch watchBlocksInRange(const QDateTime& from, const QDateTime& to,
                                                 WatchReceiver<TaskBlocks> receiver);
  // Live tray rows, oldest created first.
  [[nodiscard]] DatabaseWatch watchUnscheduled(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchDeletedBlocks(WatchReceiver<TaskBlocks> receiver);
  // The ids of the tasks that own at least one board card.
  [[nodiscard]] DatabaseWatch watchBlocksWithBoards(WatchReceiver<QSet<QString>> receiver);

 protected:
  TaskQueries() = default;
  ~TaskQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
