#pragma once
// What a task drag in progress asks the placement to draw: the previewed range and lane.

#include <QSet>
#include <QString>
#include <optional>

#include "models/timeline/Instant.h"

namespace nolvex {

enum class BlockDragMode { move, resizeLeft, resizeRight };

struct BlockDragPreview {
  QString blockId;
  BlockDragMode mode = BlockDragMode::move;
  std::optional<Instant> originStart;
  std::optional<Instant> previewStart;
  std::optional<Instant> previewEnd;
  // Other selected tasks that move along; none when the dragged task moves alone.
  std::optional<QSet<QString>> groupIds;
  // Later tasks of the lane that follow a Shift move.
  std::optional<QSet<QString>> rippleIds;
  // The lane the dragged task would land in.
  std::optional<QString> targetLaneId;
};

}  // namespace nolvex
