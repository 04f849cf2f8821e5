/*
 * Applies the active timeline tool to a block, either as a tap or as a drag that cuts out a
 * stretch. A tap turns its x into a time and hands it to the tool in use. A cut runs from cutStart
 * through cutUpdate to cutEnd, keeps its range in the shared GestureState and reaches the
 * repository only at the end.
 */
#include "widgets/timeline/gestures/BlockToolController.h"

#include <algorithm>

#include "core/Diagnostics.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/timeline/gestures/TimelineTaps.h"

namespace nolvex {

void BlockToolController::tap(const GestureScene& scene, const QString& id, double localDx,
                              GestureModifiers modifiers) {
  const auto rect = scene.rectOf(id);
  const TimelineViewport& viewport = container_.read(timelineViewportProvider).state();
  // localDx counts from the block's left edge, so that edge is added to get a lane-area x.
  const Instant t = viewport.timeForX((rect ? rect->left() : 0) + localDx);
  switch (container_.read(timelineToolProvider)) {
    case TimelineTool::select:
      return tapBlock(container_, id, modifiers.ctrl);
    case TimelineTool::split:
      return razorSplit(scene, id, t);
    case TimelineTool::ping:
      return placePingAt(container_, t);
    case TimelineTool::cut:
    case TimelineTool::gapFinder:
      // These tools treat a tap as a plain selection tap and ignore Ctrl.
      return tapBlock(container_, id, false);
  }
}

void BlockToolController::razorSplit(const GestureScene& scene, const QString& id, Instant t) {
  const TaskBlock* task = scene.blockById(id);
  // The time must lie strictly inside the task, so neither piece is empty: a tap at exactly 10:00
  // on a task from 10:00 to 11:00 does nothing.
  if (!task || !(instantFrom(task->start) < t && t < instantFrom(task->end))) return;
  const auto pieces =
      container_.read(taskRepositoryProvider)->splits().splitBlock(id, toLocalDateTime(t));
  if (!pieces) printDiagnostic(QStringLiteral("could not split the task"), pieces.error());
}

void BlockToolController::cutStart(const GestureScene& scene, const QString& id, double localX,
                                   QPointF global) {
  const auto rect = scene.rectOf(id);
  if (container_.read(timelineLockedProvider) || !rect) return;
  const TimelineViewport& viewport = container_.read(timelineViewportProvider).state();
  const Instant t = viewport.timeForX(rect->left() + localX);
  state_.cut = CutDrag{id, t, t, global.x()};
}

void BlockToolController::cutUpdate(QPointF global) {
  if (!state_.cut) return;
  const double pps = container_.read(timelineViewportProvider).state().pixelsPerSecond;
  // Counted from the press, and it may run backwards: at 0.1 pixels per second, 60 px to the left
  // put currentTime ten minutes before originTime. cutEnd sorts the two.
  state_.cut->currentTime =
      state_.cut->originTime + roundedMillis((global.x() - state_.cut->originX) / pps * 1000);
}

void BlockToolController::cutEnd(const GestureScene& scene) {
  if (!state_.cut) return;
  const CutDrag cut = *state_.cut;
  // Cleared first, so each early return below also ends the cut.
  state_.cut.reset();
  const TaskBlock* task = scene.blockById(cut.blockId);
  if (!task) return;
  const Instant from = std::min(cut.originTime, cut.currentTime);
  const Instant to = std::max(cut.originTime, cut.currentTime);
  // Both ends must lie strictly inside the task, so something remains on either side of the cut.
  if (to - from < kMinCut || !(instantFrom(task->start) < from) || !(to < instantFrom(task->end))) {
    return;
  }
  const auto pieces = container_.read(taskRepositoryProvider)
                          ->splits()
                          .cutBlock(cut.blockId, toLocalDateTime(from), toLocalDateTime(to));
  if (!pieces) {
    printDiagnostic(QStringLiteral("could not cut the task"), pieces.error());
    return;
  }
  // Only a successful cut returns to the select tool; after a short, misplaced or failed one the
  // tool stays for another try.
  container_.set(timelineToolProvider, TimelineTool::select);
}

}  // namespace nolvex
