#include "state/timeline/GapCells.h"

#include <algorithm>

#include "data/DatabaseProvider.h"
#include "data/WatchCell.h"

#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineQueries.h"
#include "state/timeline/TimelineViewportNotifier.h"

namespace nolvex {
namespace {

const TaskBlocks& tasksOrNone(const AsyncValue<TaskBlocks>& value) {
  static const TaskBlocks none;
  return value.hasValue() ? value.value() : none;
}

// The live tasks of any group, read by their own query: the seams watch the gaps all the time,
// and reading every task after each write would cost far more than the few grouped ones.
const StreamCell<TaskBlocks> groupedBlocksProvider{
    "groupedBlocksProvider",
    [](Ref& ref, Emitter<TaskBlocks> out) {
      std::shared_ptr<AppDatabase> db = ref.watch(databaseProvider);
      watchIntoCell<TaskBlocks>(
          ref, *db, {QStringLiteral("task_blocks")}, [db] { return selectGroupedBlocks(*db); },
          std::move(out));
    },
    CellOptions{.autoDispose = true}};

}  // namespace

std::vector<TimeSpan> busySpansExcept(const TaskBlocks& tasks, const QString& placedId) {
  std::vector<TimeSpan> busy;
  for (const TaskBlock& task : tasks) {
    if (task.id == placedId || task.unscheduled) continue;
    busy.push_back({instantFrom(task.start), instantFrom(task.end)});
  }
  return busy;
}

// Each condition is read only once the ones before it hold, so the offers follow the viewport and
// the task list only while the gap finder is in use.
const Cell<std::vector<GapCandidate>> gapCandidatesProvider{
    "gapCandidatesProvider", [](Ref& ref) -> std::vector<GapCandidate> {
      if (ref.watch(timelineToolProvider) != TimelineTool::gapFinder) return {};
      const std::optional<QString> id = ref.watch(selectionProvider).state().soleId();
      if (!id) return {};
      const TaskBlocks& tasks = tasksOrNone(ref.watch(allBlocksProvider));
      const auto placed = std::find_if(tasks.begin(), tasks.end(),
                                       [&](const TaskBlock& task) { return task.id == *id; });
      if (placed == tasks.end()) return {};
      const TimelineViewport& viewport = ref.watch(timelineViewportProvider).state();
      // A task whose end lies before its start has no length to place: findGaps offers nothing.
      const Micros length = instantFrom(placed->end) - instantFrom(placed->start);
      return findGaps(length, viewport.viewStart, viewport.viewEnd(), busySpansExcept(tasks, *id));
    }};

const Cell<std::vector<GroupGap>> groupGapsProvider{
    "groupGapsProvider",
    [](Ref& ref) { return findGroupGaps(tasksOrNone(ref.watch(groupedBlocksProvider))); }};

const Family<Cell<TaskBlocks>, QString> groupSiblingsProvider{
    "groupSiblingsProvider",
    [](Ref& ref, const QString& groupId) {
      TaskBlocks siblings;
      if (groupId.isEmpty()) return siblings;
      // Already by start.
      for (const TaskBlock& task : tasksOrNone(ref.watch(groupedBlocksProvider))) {
        if (task.groupId == groupId) siblings.push_back(task);
      }
      return siblings;
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
