/*
 * Drags a task's block to move or resize it. start records the original range and who moves along,
 * update recomputes a preview from the original values on each pointer move, and end writes the
 * result and clears the drag. The drag and the snap guide are kept in the shared GestureState, and
 * the repository is not touched before release. A move is written in one of three ways, as a
 * ripple, a group or a single task, and only a single task can change lanes or join a group.
 */
#include "widgets/timeline/gestures/BlockDragController.h"

#include <algorithm>
#include <cmath>

#include "core/Diagnostics.h"
#include "data/TaskQueries.h"
#include "models/timeline/GroupGaps.h"
#include "models/timeline/Magnets.h"
#include "models/timeline/ZoomScale.h"
#include "state/companion/CompanionController.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/GapCells.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"

namespace nolvex {
namespace {

// The tasks that move with the drag must not act as magnets for it, or it would catch on their old
// edges.
QSet<QString> excludedIds(const BlockDrag& drag) {
  QSet<QString> excluded{drag.blockId};
  if (drag.groupIds) excluded.unite(*drag.groupIds);
  if (drag.rippleIds) excluded.unite(*drag.rippleIds);
  return excluded;
}

// Taken from the snapped preview and not from the pointer, so the tasks are written where the
// preview showed them.
TaskMoveStore::Shift shiftOf(const BlockDrag& drag) {
  return std::chrono::duration_cast<TaskMoveStore::Shift>(drag.previewStart - drag.originStart);
}

}  // namespace

BlockDragMode BlockDragController::modeForLocalX(double x, double width, double edge) {
  // Both borders belong to the edge zones: on a block 100 wide with edges of 8, x = 8 resizes
  // left, 92 resizes right and 50 moves.
  if (x <= edge) return BlockDragMode::resizeLeft;
  if (x >= width - edge) return BlockDragMode::resizeRight;
  return BlockDragMode::move;
}

void BlockDragController::start(const GestureScene& scene, const QString& id, BlockDragMode mode,
                                QPointF global, GestureModifiers modifiers) {
  const TaskBlock* task = scene.blockById(id);
  if (!task || container_.read(timelineLockedProvider) ||
      container_.read(timelineToolProvider) != TimelineTool::select) {
    return;
  }
  const Instant start = instantFrom(task->start);
  const Instant end = instantFrom(task->end);
  // A finished task cannot be dragged, but one that ends exactly now still can.
  if (scene.now > end) return;

  BlockDrag drag;
  drag.blockId = id;
  drag.mode = mode;
  drag.originStart = drag.previewStart = start;
  drag.originEnd = drag.previewEnd = end;
  drag.origin = global;
  drag.originLaneId = task->trackId.isEmpty() ? QStringLiteral("default") : task->trackId;
  drag.targetLaneId = drag.originLaneId;
  const auto rect = scene.rectOf(id);
  // update picks the target lane from the block's centre, so the centre is kept as it was at the
  // start.
  drag.originCentreY = rect ? rect->center().y() : 0;

  SelectionNotifier& selection = container_.read(selectionProvider);
  const SelectionState& selected = selection.state();
  // Dragging one of several selected tasks moves them together and leaves the selection as it is.
  // This is tested before Shift, so a drag never has both a group and ripple followers.
  if (mode == BlockDragMode::move && selected.isSelected(id) && selected.isMulti()) {
    QSet<QString> group;
    for (const QString& other : selected.ids()) {
      const TaskBlock* member = scene.blockById(other);
      // Members that ended before now stay behind. A selected id without a block in the scene is
      // kept, since its end is not known here.
      if (!member || !(instantFrom(member->end) < scene.now)) group.insert(other);
    }
    drag.groupIds = group;
    state_.drag = drag;
    return;
  }
  if (mode == BlockDragMode::move && modifiers.shift) {
    QSet<QString> followers = TaskMoveStore::rippleFollowers(*task, *scene.blocks);
    for (const TaskBlock& other : *scene.blocks) {
      // Followers already over are dropped from the set, which update uses to leave tasks out of
      // the magnets. endMove passes only the dragged id and the shift to rippleMove, not this set.
      if (scene.now > instantFrom(other.end)) followers.remove(other.id);
    }
    drag.rippleIds = followers;
  }
  state_.drag = drag;
  if (!selected.isSelected(id)) selection.selectOnly(id);
}

void BlockDragController::update(const GestureScene& scene, QPointF global,
                                 GestureModifiers modifiers) {
  if (!state_.drag) return;
  BlockDrag& drag = *state_.drag;
  const TimelineViewport& viewport = container_.read(timelineViewportProvider).state();
  // Measured from the press each time, so rounding and snapping do not add up over many updates.
  // At 0.05 pixels per second, 30 px to the right are 600 seconds, or ten minutes.
  const Micros delta =
      roundedMillis((global.x() - drag.origin.x()) / viewport.pixelsPerSecond * 1000);
  const Micros unit = snapUnitForZoom(viewport.pixelsPerSecond);
  const std::vector<Instant> candidates = scene.magnetCandidates(excludedIds(drag), modifiers.alt);

  switch (drag.mode) {
    case BlockDragMode::resizeRight: {
      const SnappedTime end = snapDraggedEdge(candidates, drag.originEnd + delta, unit, viewport);
      drag.previewStart = drag.originStart;
      // An end dragged to the start or past it is put one unit after the start: for a task from
      // 10:00 with a 15-minute unit, an end at 9:50 becomes 10:15. The left edge mirrors this.
      drag.previewEnd = end.time > drag.originStart ? end.time : drag.originStart + unit;
      state_.snapGuideTime = end.guide;
      break;
    }
    case BlockDragMode::resizeLeft: {
      const SnappedTime start =
          snapDraggedEdge(candidates, drag.originStart + delta, unit, viewport);
      drag.previewStart = start.time < drag.originEnd ? start.time : drag.originEnd - unit;
      drag.previewEnd = drag.originEnd;
      state_.snapGuideTime = start.guide;
      break;
    }
    case BlockDragMode::move: {
      const Micros length = drag.originEnd - drag.originStart;
      const SnappedTime start =
          snapMovedStart(candidates, drag.originStart + delta, length, unit, viewport);
      drag.previewStart = start.time;
      // The end follows from the snapped start, so a move never changes the length.
      drag.previewEnd = start.time + length;
      state_.snapGuideTime = start.guide;
      // Groups and ripples keep their lanes, so their target stays the origin lane.
      if (!drag.groupIds && !drag.rippleIds && scene.layout) {
        const TrackBands& bands = scene.layout->bands;
        const double y = drag.originCentreY + (global.y() - drag.origin.y());
        // Below the last lane the last one is used, and above the first y is raised to 0. If no
        // band is found the target is empty, and endMove falls back to the origin lane.
        const TrackBand* band = y >= bands.totalHeight
                                    ? (bands.bands.empty() ? nullptr : &bands.bands.back())
                                    : bands.bandForY(std::max(y, 0.0));
        drag.targetLaneId =
            band ? std::optional<QString>(band->track.id) : std::optional<QString>();
      }
      break;
    }
  }
}

void BlockDragController::end(const GestureScene&) {
  if (!state_.drag) return;
  const BlockDrag drag = *state_.drag;
  if (drag.mode == BlockDragMode::move) {
    endMove(drag);
  } else {
    endResize(drag);
  }
  // Runs after the write whether it succeeded or not, so a refused drop also clears the preview.
  cancel();
}

void BlockDragController::endResize(const BlockDrag& drag) {
  TaskRepository& repository = *container_.read(taskRepositoryProvider);
  const bool left = drag.mode == BlockDragMode::resizeLeft;
  // Only the dragged edge comes from the preview; the other keeps its original time.
  const QDateTime start = toLocalDateTime(left ? drag.previewStart : drag.originStart);
  const QDateTime end = toLocalDateTime(left ? drag.originEnd : drag.previewEnd);
  const auto lane =
      repository.lanes().resolveTrackForRange(start, end, drag.originLaneId, drag.blockId);
  if (!lane || !lane.value()) return sayWhenRefused(lane && lane.value(), lane.error());
  // The longer range may have been given another lane. The task is then relocated with both ends,
  // while on its own lane just the dragged edge is written.
  if (*lane.value() != drag.originLaneId) {
    const auto moved = repository.moves().relocateBlock(drag.blockId, start, end, *lane.value());
    if (!moved) printDiagnostic(QStringLiteral("could not move the task"), moved.error());
    return;
  }
  const auto resized = repository.moves().resizeBlock(
      drag.blockId, left ? std::optional<QDateTime>(start) : std::nullopt,
      left ? std::nullopt : std::optional<QDateTime>(end));
  if (!resized) printDiagnostic(QStringLiteral("could not resize the task"), resized.error());
}

void BlockDragController::endMove(const BlockDrag& drag) {
  TaskRepository& repository = *container_.read(taskRepositoryProvider);
  const TaskMoveStore::Shift shift = shiftOf(drag);
  if (drag.rippleIds) {
    const auto rippled = repository.moves().rippleMove(drag.blockId, shift);
    return sayWhenRefused(rippled && rippled.value(), rippled.error());
  }
  // With fewer than two ids left after finished members were dropped, the task goes on as a single
  // move. It still asks for its origin lane, because update chose no target for a group drag.
  if (drag.groupIds && drag.groupIds->size() >= 2) {
    const auto moved = repository.moves().moveMany(*drag.groupIds, shift);
    return sayWhenRefused(moved && moved.value(), moved.error());
  }
  const QDateTime start = toLocalDateTime(drag.previewStart);
  const QDateTime end = toLocalDateTime(drag.previewEnd);
  const QString wanted = drag.targetLaneId.value_or(drag.originLaneId);
  const auto lane = repository.lanes().resolveTrackForRange(start, end, wanted, drag.blockId);
  if (!lane || !lane.value()) return sayWhenRefused(lane && lane.value(), lane.error());
  // A drop at the same time on the same lane writes no move, but still goes on to the group check.
  if (*lane.value() != drag.originLaneId || shift.count() != 0) {
    const auto moved =
        *lane.value() == drag.originLaneId
            ? repository.moves().moveBlock(drag.blockId, shift)
            : repository.moves().relocateBlock(drag.blockId, start, end, *lane.value());
    if (!moved) {
      printDiagnostic(QStringLiteral("could not move the task"), moved.error());
      return;
    }
  }
  // Uses the lane the task really got, which may differ from the one under the pointer. A failed
  // move has returned by now, so a task never joins a group for a place it did not reach.
  joinGroupAround(drag, *lane.value());
}

void BlockDragController::joinGroupAround(const BlockDrag& drag, const QString& laneId) {
  // A task dropped into the stretch between two tasks of one group joins that group, even when
  // the drop moved nothing.
  const auto gap = groupGapContaining(container_.read(groupGapsProvider), drag.previewStart,
                                      drag.previewEnd, laneId);
  if (!gap) return;
  const auto joined =
      container_.read(taskRepositoryProvider)->splits().joinGroup(drag.blockId, gap->groupId);
  if (!joined) printDiagnostic(QStringLiteral("could not join the group"), joined.error());
}

void BlockDragController::sayWhenRefused(bool ok, const QString& error) {
  if (ok) return;
  // An error text means the write failed and goes to the log; an empty one means a refusal, which
  // the companion tells the user.
  if (!error.isEmpty()) {
    printDiagnostic(QStringLiteral("could not move the task"), error);
    return;
  }
  container_.read(companionControllerProvider).remark(QString::fromUtf8(kSlotFullRemark));
}

// Leaves the repository alone, so calling it in the middle of a drag simply drops the preview.
void BlockDragController::cancel() {
  state_.drag.reset();
  state_.snapGuideTime.reset();
}

}  // namespace nolvex
