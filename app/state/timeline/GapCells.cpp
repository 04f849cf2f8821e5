#include "state/timeline/GapCells.h"

#include <algorithm>

#include "data/DatabaseProvider.h"
#include "data/WatchCell.h"

#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineQueries.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "state/timeline/VisibleWindow.h"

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
// the tasks only while the gap finder is in use. Only the placed task and the tasks of the
// visible window are read: a task outside the window cannot narrow a gap inside it.
const Cell<std::vector<GapCandidate>> gapCandidatesProvider{
    "gapCandidatesProvider", [](Ref& ref) -> std::vector<GapCandidate> {
      if (ref.watch(timelineToolProvider) != TimelineTool::gapFinder) return {};
      const std::optional<QString> id = ref.watch(selectionProvider).state().soleId();
      if (!id) return {};
      const auto& placed = ref.watch(blockStreamProvider(*id));
      if (!placed.hasValue() || !placed.value() || placed.value()->deleted) return {};
      const TimelineViewport& viewport = ref.watch(timelineViewportProvider).state();
      const auto& window = ref.watch(visibleBlocksProvider(blockRangeKeyFor(viewport)));
      if (!window.hasValue()) return {};
      const TaskBlock& task = *placed.value();
      // A task whose end lies before its start has no length to place: findGaps offers nothing.
      const Micros length = instantFrom(task.end) - instantFrom(task.start);
      return findGaps(length, viewport.viewStart, viewport.viewEnd(),
                      busySpansExcept(window.value(), *id));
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
