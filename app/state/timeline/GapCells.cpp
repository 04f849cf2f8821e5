#include "state/timeline/GapCells.h"

#include <algorithm>

#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"
#include "widgets/timeline/model/TimelineViewportNotifier.h"

namespace nolvex {
namespace {

const TaskBlocks& tasksOrNone(const AsyncValue<TaskBlocks>& value) {
  static const TaskBlocks none;
  return value.hasValue() ? value.value() : none;
}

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
    [](Ref& ref) { return findGroupGaps(tasksOrNone(ref.watch(allBlocksProvider))); }};

const Family<Cell<TaskBlocks>, QString> groupSiblingsProvider{
    "groupSiblingsProvider",
    [](Ref& ref, const QString& groupId) {
      TaskBlocks siblings;
      if (groupId.isEmpty()) return siblings;
      for (const TaskBlock& task : tasksOrNone(ref.watch(allBlocksProvider))) {
        if (task.groupId == groupId) siblings.push_back(task);
      }
      std::stable_sort(siblings.begin(), siblings.end(),
                       [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
      return siblings;
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
