#pragma once
// The tasks of the repository at their core: creating, scheduling, reading, narrow lists and the
// live watches over tasks and lanes. The other task operations live in stores of their own
// (lanes, moving, splitting, trash, fields, completion, recipes, focus, search).

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "data/DatabaseWatch.h"
#include "data/TaskListQueries.h"
#include "data/TaskQueries.h"
#include "data/TrackQueries.h"
#include "data/WatchReceiver.h"
#include "models/task/TaskEnums.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

struct LanePlacement;

// The named choices of createBlock.
struct NewBlockOptions {
  QString title;
  QString trackId = QStringLiteral("default");
  std::optional<quint32> color;  // ARGB; a random automatic colour when absent
  bool unscheduled = false;      // true keeps the lane and times as given, unplaced
};

// The named choices of scheduleBlock.
struct ScheduleOptions {
  std::optional<QDateTime> start;  // the next half-hour mark after now when absent
  std::optional<qint64> seconds;   // the task's own length when absent
};

class TaskStore : private StoreBase {
 public:
  TaskStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskStore();

  // The eight automatic task colours (32-bit ARGB), drawn at random by nextAutoColor.
  static constexpr std::array<quint32, 8> kAutoColors = {0xFF8B5CF6, 0xFF2DD4C7, 0xFF4C8BF5,
                                                         0xFF34D399, 0xFFF5A623, 0xFFEF4A6E,
                                                         0xFF6366F1, 0xFFEC4899};

  // ======================== Core (TaskStore.cpp) ========================

  // A new task placed into a lane ("Create block"); an end not after the start becomes start +
  // 15 minutes.
  Result<TaskBlock> createBlock(const QDateTime& start, const QDateTime& end,
                                const NewBlockOptions& options = {});
  // A one-hour task created now, placed like any new task and put in the tray: one write, one
  // "Create block" step.
  Result<TaskBlock> createUnscheduled(const QString& title = {});

  // Puts a task onto the timeline ("Schedule task"); nothing for an unknown id.
  Result<std::optional<TaskBlock>> scheduleBlock(const QString& id,
                                                 const ScheduleOptions& when = {});
  // Moves a task to the tray, keeping its lane and times ("Unschedule task").
  Result<std::optional<TaskBlock>> unscheduleBlock(const QString& id);

  // One of the automatic colours, uniformly at random.
  quint32 nextAutoColor();

  Result<TaskBlocks> getAllBlocks();
  Result<qint64> countLiveBlocks();
  // The same tasks in runs as they are read (see TaskQueries::forEachLiveRun).
  Status forEachLiveRun(size_t runRows, const std::function<bool(TaskBlocks&&)>& take);
  // Every live task as getAllBlocks gives it, holding only what the printed timeline shows: id,
  // title, start, end, state, rating and whether it is in the tray.
  Result<TaskBlocks> tasksToPrint();
  // The titles of the live tasks that hold the words (ASCII case ignored).
  Result<QStringList> liveTitlesHolding(const QString& words);
  // Those of the ids that name no live task (unknown, deleted for good or in the trash).
  Result<QStringList> goneAmong(const QStringList& ids);
  // The stored row, deleted or not; nothing for an unknown id.
  Result<std::optional<TaskBlock>> getBlock(const QString& id);
  // All live tasks less those on lanes of shared spaces.
  Result<TaskBlocks> personalBlocks();
  // Those of the given live tasks that lie on no lane of a shared space.
  Result<TaskBlocks> personalOf(const TaskBlocks& liveTasks);
  // The personal live scheduled tasks starting within [from, to), by start.
  Result<TaskBlocks> personalStartingWithin(const QDateTime& from, const QDateTime& to);

  // ============ Narrow lists and counts (TaskStoreLists.cpp) ============

  // The ids of the lanes of shared spaces, whose tasks the user's own figures leave out.
  Result<QStringList> sharedLaneIds();
  static QStringList sharedLaneIdsOf(const Tracks& lanes);

  // Live tray tasks (scheduled false) or timeline tasks, optionally ending at or after `from`,
  // starting at or before `to` and in one state: the first `limit` by start as narrow rows (see
  // TaskLines) and how many match in all.
  Result<TaskLines> listLines(bool scheduled, const std::optional<QDateTime>& from,
                              const std::optional<QDateTime>& to, std::optional<BlockState> state,
                              qint64 limit);
  // Live tasks counted for one day [dayStart, dayEnd): scheduled ones overlapping it and those of
  // them completed, scheduled ones missed on any day, and tray tasks.
  struct TaskDayCounts {
    int today = 0;
    int finished = 0;
    int missed = 0;
    int waiting = 0;
  };
  Result<TaskDayCounts> dayCounts(const QDateTime& dayStart, const QDateTime& dayEnd);

  [[nodiscard]] DatabaseWatch watchAll(WatchReceiver<SharedTaskList> receiver);
  // Whether any live task exists, handed over only when that changes.
  [[nodiscard]] DatabaseWatch watchHasLiveBlocks(WatchReceiver<bool> receiver);
  // A tick at once and after each change to the tasks, for readers that run their own reads.
  [[nodiscard]] DatabaseWatch watchTaskChanges(WatchReceiver<quint64> receiver);
  [[nodiscard]] DatabaseWatch watchBlock(const QString& id,
                                         WatchReceiver<std::optional<TaskBlock>> receiver);
  [[nodiscard]] DatabaseWatch watchRange(const QDateTime& from, const QDateTime& to,
                                         WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchUnscheduled(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchDeletedBlocks(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchTracks(WatchReceiver<Tracks> receiver);
  [[nodiscard]] DatabaseWatch watchBlocksWithBoards(WatchReceiver<QSet<QString>> receiver);

 private:
  // Makes and writes the row of a new task at the placement.
  Result<TaskBlock> writeNewTask(WriteStep& step, const LanePlacement& placed,
                                 const NewBlockOptions& options);
};

}  // namespace nolvex
