#pragma once
// Everything the timeline canvas draws, computed from its size and inputs; painters only draw it.

#include <QRectF>
#include <QSizeF>
#include <vector>

#include "data/tables/Tracks.h"
#include "models/timeline/BlockPlacement.h"
#include "models/timeline/DensityStrip.h"
#include "models/timeline/PlayheadLayout.h"
#include "models/timeline/RulerLayout.h"
#include "models/timeline/TimelineMetrics.h"
#include "models/timeline/TrackBands.h"

namespace nolvex {

// The lane area is never narrower than this.
inline constexpr double kMinLaneAreaWidth = 100;
// Room left under the last lane when the lanes are taller than the pane.
inline constexpr double kLaneAreaBottomRoom = 34;
// Height of the navigator bar that lies over the bottom of the lane column (besides the ruler).
inline constexpr double kNavigatorRoom = 48;

struct CanvasLayoutInput {
  QSizeF size;  // the whole canvas, gutter included
  TimelineMetrics metrics;
  bool gutterCollapsed = true;
  // The viewport as last published; its width may still be the previous layout's.
  TimelineViewport viewport;
  const std::vector<Track>* tracks;     // lanes to draw, ordered by position
  const std::vector<TaskBlock>* tasks;  // the visible window, ordered by start
  Instant now;
  QSet<QString> selectedIds;
  std::optional<BlockDragPreview> drag;
  ActiveGraceDeadline activeGraceDeadline;
  int sharedLaneCount = 0;  // member lanes of a shared space, drawn under the own lanes
};

struct CanvasLayout {
  double gutterWidth;
  double rulerHeight;
  double laneHeight;
  // Width to report to the viewport after this layout.
  double laneAreaWidth;
  // Height of the scrolling lane stack: the pane below the ruler, or the lanes plus room.
  double laneAreaHeight;
  QRectF gutterRect;    // canvas coordinates
  QRectF rulerRect;     // canvas coordinates, viewport-width wide
  QRectF laneViewRect;  // the visible part of the lane area, canvas coordinates
  TrackBands bands;     // lane-area coordinates
  BlockPlacement blocks;
  RulerLayout ruler;
  PlayheadLayout playhead;
  double pastShadeWidth;  // the shading of the past, from the lane area's left edge
  bool densityShown;
  std::vector<DensityMark> density;  // over the lane stack's full height
  bool navigatorShown;
};

CanvasLayout layoutCanvas(const CanvasLayoutInput& input);

}  // namespace nolvex
