/*
 * Computes the canvas geometry in one pass without keeping state between calls. Column widths and
 * lane bands come first, because block placement and the lane area's height build on them; ruler,
 * playhead, past shading and density strip are then laid out from the viewport.
 */
#include "models/timeline/CanvasLayout.h"

#include <algorithm>

namespace nolvex {
namespace {

// Space the navigator needs under the ruler before it lies over the lane column.
double navigatorThreshold(const TimelineMetrics& metrics) {
  return metrics.rulerHeight + (metrics.touch ? 26 : 18) + kNavigatorRoom;
}

}  // namespace

CanvasLayout layoutCanvas(const CanvasLayoutInput& input) {
  const TimelineMetrics& metrics = input.metrics;
  const TimelineViewport& viewport = input.viewport;
  const double width = input.size.width();
  const double height = input.size.height();

  CanvasLayout layout;
  layout.gutterWidth =
      input.gutterCollapsed ? metrics.laneGutterCollapsedWidth : metrics.laneGutterWidth;
  layout.rulerHeight = metrics.rulerHeight;
  layout.laneHeight = metrics.laneHeight;
  layout.laneAreaWidth = std::max(width - layout.gutterWidth, kMinLaneAreaWidth);
  layout.bands = TrackBands::compute(*input.tracks, metrics.laneHeight);
  // The pane wins while the lanes fit: 560 under the ruler against 540 of lanes plus 34 of room
  // gives 574, so the stack scrolls.
  layout.laneAreaHeight =
      std::max(height - metrics.rulerHeight, input.sharedLaneCount * metrics.laneHeight +
                                                 layout.bands.totalHeight + kLaneAreaBottomRoom);
  const double columnHeight = std::max(height, metrics.rulerHeight);
  layout.gutterRect = QRectF(0, 0, layout.gutterWidth, columnHeight);
  // Uses the published viewport width, which can differ from laneAreaWidth until the new width is
  // reported back.
  layout.rulerRect = QRectF(layout.gutterWidth, 0, viewport.viewportWidth, metrics.rulerHeight);
  layout.laneViewRect = QRectF(layout.gutterWidth, metrics.rulerHeight, layout.laneAreaWidth,
                               std::max(height - metrics.rulerHeight, 0.0));

  layout.blocks =
      placeBlocks({input.tasks, &layout.bands, viewport, metrics.laneHeight, input.selectedIds,
                   input.now, input.drag, input.activeGraceDeadline});
  layout.ruler = layoutRuler(viewport);
  layout.playhead = layoutPlayhead(viewport, input.now, metrics, metrics.rulerHeight);
  // Zero when now lies left of the view, the full width when it lies right of it.
  layout.pastShadeWidth = std::clamp(viewport.xFor(input.now), 0.0, viewport.viewportWidth);
  layout.densityShown = densityStripShown(viewport);
  // Day counts are built only when the strip shows; otherwise density stays empty.
  if (layout.densityShown) {
    layout.density = layoutDensityStrip(viewport, buildDayDensities(*input.tasks),
                                        viewport.viewportWidth, layout.laneAreaHeight);
  }
  layout.navigatorShown = columnHeight >= navigatorThreshold(metrics);
  return layout;
}

}  // namespace nolvex
