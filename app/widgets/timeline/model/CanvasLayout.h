#pragma once
// Everything the timeline canvas draws, computed from its size and inputs; painters only draw it.

#include <QRectF>
#include <QSizeF>
#include <vector>

#include "data/tables/Tracks.h"
#include "theme/UiMetrics.h"
#include "widgets/timeline/model/BlockPlacement.h"
#include "widgets/timeline/model/DensityStrip.h"
#include "widgets/timeline/model/PlayheadLayout.h"
#include "widgets/timeline/model/RulerLayout.h"
#include "widgets/timeline/model/TrackBands.h"

namespace nolvex {

// The lane area is never narrower than this.
inline constexpr double kMinLaneAreaWidth = 100;
// Room left under the last lane when the lanes are taller than the pane.
inline constexpr double kLaneAreaBottomRoom = 34;
// Height of the navigator bar that lies over the bottom of the lane column (besides the ruler).
inline constexpr double kNavigatorRoom = 48;

struct CanvasLayoutInput {
  QSizeF size;  // the whole canvas, gutter included
  const UiMetrics* metrics;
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
