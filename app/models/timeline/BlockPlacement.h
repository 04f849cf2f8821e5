#pragma once
// Places the tasks of the visible window as blocks in their lane bands, with drag previews.

#include <QHash>
#include <QRectF>
#include <QSet>
#include <functional>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/timeline/BlockDragPreview.h"
#include "models/timeline/TimelineViewport.h"
#include "models/timeline/TrackBands.h"

namespace nolvex {

// Blocks further than this outside the visible width are not placed.
inline constexpr double kPlacementMargin = 200;
inline constexpr double kMinBlockWidth = 2;
// Space left above and below a block inside its band.
inline constexpr double kBlockInset = 3;

// The grace deadline of a task that is active by its state, none for any other task.
using ActiveGraceDeadline = std::function<std::optional<Instant>(const TaskBlock&)>;

// The grace deadline of a task whose stored state is active (its end plus the grace of its
// priority for its length); none for any other task.
std::optional<Instant> activeGraceDeadlineOf(const TaskBlock& task);

// How far a task is drawn: an active task past its end grows with now until its grace deadline.
Instant drawnEnd(Instant end, std::optional<Instant> activeGraceDeadline, Instant now);

// The start and end a drag in progress proposes for a task it carries.
struct PreviewRange {
  Instant start;
  Instant end;
  bool operator==(const PreviewRange&) const = default;
};

struct PlacedBlock {
  int taskIndex;  // position in the task list given to the placement
  QRectF rect;    // in lane-area coordinates
  // Offset of the stored end inside a block drawn past it.
  std::optional<double> realEndWidth;
  bool selected;
  bool dimmed;
  // Set while a drag carries the task: its face shows these times instead of the stored ones.
  std::optional<PreviewRange> preview;
};

struct BlockPlacementInput {
  const std::vector<TaskBlock>* tasks;  // ordered by start: a later start lies on top
  const TrackBands* bands;
  TimelineViewport viewport;
  double laneHeight;
  QSet<QString> selectedIds;
  Instant now;
  std::optional<BlockDragPreview> drag;
  ActiveGraceDeadline activeGraceDeadline;  // absent: every task is drawn to its end
};

struct BlockPlacement {
  // In drawing order: the task order, except that the tasks a drag carries lie above the rest
  // and the dragged task above everything.
  std::vector<PlacedBlock> blocks;
  QHash<QString, QRectF> rects;  // task id → rectangle of every placed task
};

BlockPlacement placeBlocks(const BlockPlacementInput& input);

}  // namespace nolvex
