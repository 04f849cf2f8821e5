#include "models/timeline/BlockPlacement.h"

#include <algorithm>

#include "models/task/TaskBlockX.h"

namespace nolvex {
namespace {

struct DrawnRange {
  Instant start;
  Instant end;
  Instant storedEnd;
  bool carried;  // by a drag in progress
};

// 0 for a task that stays put, 1 for one carried along, 2 for the dragged task itself.
int dragLayerOf(const PlacedBlock& block, const BlockPlacementInput& input) {
  if (!block.preview) return 0;
  const TaskBlock& task = (*input.tasks)[static_cast<size_t>(block.taskIndex)];
  return input.drag && input.drag->blockId == task.id ? 2 : 1;
}

std::optional<Micros> moveDeltaOf(const std::optional<BlockDragPreview>& drag) {
  if (!drag || drag->mode != BlockDragMode::move || !drag->previewStart || !drag->originStart) {
    return std::nullopt;
  }
  return *drag->previewStart - *drag->originStart;
}

bool holds(const std::optional<QSet<QString>>& ids, const QString& id) {
  return ids && ids->contains(id);
}

DrawnRange drawnRangeOf(const TaskBlock& task, const BlockPlacementInput& input,
                        const std::optional<Micros>& moveDelta) {
  const Instant start = instantFrom(task.start);
  const Instant end = instantFrom(task.end);
  const auto& drag = input.drag;
  if (drag && drag->blockId == task.id) {
    return {drag->previewStart.value_or(start), drag->previewEnd.value_or(end), end, true};
  }
  if (moveDelta && (holds(drag->groupIds, task.id) || holds(drag->rippleIds, task.id))) {
    return {start + *moveDelta, end + *moveDelta, end, true};
  }
  const auto deadline = input.activeGraceDeadline ? input.activeGraceDeadline(task) : std::nullopt;
  return {start, drawnEnd(end, deadline, input.now), end, false};
}

// The band a block is drawn in: its lane's, or the first; a lone task moved over another lane
// is drawn in the lane it would land in.
const TrackBand* bandOf(const TaskBlock& task, const BlockPlacementInput& input) {
  const TrackBands& bands = *input.bands;
  const auto& drag = input.drag;
  if (drag && drag->blockId == task.id && drag->mode == BlockDragMode::move && !drag->groupIds &&
      drag->targetLaneId && *drag->targetLaneId != task.trackId) {
    if (const TrackBand* target = bands.bandForTrackId(*drag->targetLaneId)) return target;
  }
  if (const TrackBand* own = bands.bandForTrackId(task.trackId)) return own;
  return bands.bands.empty() ? nullptr : &bands.bands.front();
}

// Wall-clock milliseconds of a date-time as it reads (its date and time of day), with no zone
// conversion: the cheap part of where a task lies.
qint64 wallMillisOf(const QDateTime& time) {
  return time.date().toJulianDay() * qint64{86'400'000} + time.time().msecsSinceStartOfDay();
}

// The canvas's placing span as wall-clock milliseconds, widened by two days: more than any zone's
// offset, so a task whose own wall-clock times lie wholly outside it is off the canvas. A read
// around the view holds far more tasks than it shows, and converting each one's times to an
// instant costs most of placing them: those lying well outside are passed over first.
struct WallSpan {
  qint64 from = 0;
  qint64 to = 0;

  explicit WallSpan(const TimelineViewport& viewport) {
    constexpr qint64 kTwoDays = qint64{2} * 86'400'000;
    from = wallMillisOf(toLocalDateTime(viewport.timeForX(-kPlacementMargin))) - kTwoDays;
    to = wallMillisOf(toLocalDateTime(viewport.timeForX(viewport.viewportWidth + kPlacementMargin))) +
         kTwoDays;
  }

  // Whether the task is surely drawn off the canvas: it starts after the span, or ends before it
  // with no grace deadline to draw it on toward the present.
  bool leavesOut(const TaskBlock& task, const BlockPlacementInput& input) const {
    if (!task.start.isValid() || !task.end.isValid()) return false;
    if (wallMillisOf(task.start) > to) return true;
    return wallMillisOf(task.end) < from &&
           !(input.activeGraceDeadline && input.activeGraceDeadline(task));
  }
};

// Whether the pointer is carrying the task, so that it is drawn somewhere else than its times.
bool carried(const TaskBlock& task, const std::optional<BlockDragPreview>& drag) {
  return drag && (drag->blockId == task.id || holds(drag->groupIds, task.id) ||
                  holds(drag->rippleIds, task.id));
}

}  // namespace

std::optional<Instant> activeGraceDeadlineOf(const TaskBlock& task) {
  if (TaskBlockX::blockState(task) != BlockState::active) return std::nullopt;
  return instantFrom(TaskBlockX::graceDeadline(task));
}

Instant drawnEnd(Instant end, std::optional<Instant> activeGraceDeadline, Instant now) {
  if (!activeGraceDeadline || !(now > end)) return end;
  const Instant t = now < *activeGraceDeadline ? now : *activeGraceDeadline;
  return t > end ? t : end;
}

BlockPlacement placeBlocks(const BlockPlacementInput& input) {
  BlockPlacement placement;
  const TimelineViewport& viewport = input.viewport;
  const std::optional<Micros> moveDelta = moveDeltaOf(input.drag);
  const double blockHeight = input.laneHeight - 2 * kBlockInset;
  const auto& tasks = *input.tasks;
  placement.blocks.reserve(tasks.size());
  placement.rects.reserve(static_cast<qsizetype>(tasks.size()));
  const WallSpan span(viewport);
  for (int i = 0; i < static_cast<int>(tasks.size()); ++i) {
    const TaskBlock& task = tasks[i];
    if (!carried(task, input.drag) && span.leavesOut(task, input)) continue;
    const DrawnRange range = drawnRangeOf(task, input, moveDelta);
    const double x = viewport.xFor(range.start);
    const double xEnd = viewport.xFor(range.end);
    if (xEnd < -kPlacementMargin || x > viewport.viewportWidth + kPlacementMargin) continue;
    const TrackBand* band = bandOf(task, input);
    if (!band) continue;
    const double w = std::max(xEnd - x, kMinBlockWidth);
    std::optional<double> realEndWidth;
    if (range.storedEnd < range.end) {
      realEndWidth = std::clamp(viewport.xFor(range.storedEnd) - x, 0.0, w);
    }
    const QRectF rect(x, band->top + kBlockInset, w, blockHeight);
    const bool selected = input.selectedIds.contains(task.id);
    std::optional<PreviewRange> preview;
    if (range.carried) preview = PreviewRange{range.start, range.end};
    placement.blocks.push_back(
        {i, rect, realEndWidth, selected, !input.selectedIds.isEmpty() && !selected, preview});
    placement.rects.insert(task.id, rect);
  }
  // What the pointer holds is drawn over the tasks it passes, so their text never shows through.
  if (input.drag) {
    std::stable_sort(placement.blocks.begin(), placement.blocks.end(),
                     [&](const PlacedBlock& a, const PlacedBlock& b) {
                       return dragLayerOf(a, input) < dragLayerOf(b, input);
                     });
  }
  return placement;
}

}  // namespace nolvex
