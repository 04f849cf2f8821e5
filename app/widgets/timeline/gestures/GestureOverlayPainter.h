#pragma once
// Paints the previews of gestures in progress over the lanes: the lane a dragged task would land
// in, the span being cut, the task being drawn, the marquee and the magnet's snap guide.

#include <QPainter>

#include "data/tables/TaskBlocks.h"
#include "theme/TarpinColors.h"
#include "widgets/timeline/gestures/GestureScene.h"
#include "widgets/timeline/gestures/GestureState.h"

namespace nolvex {

struct GestureOverlayLook {
  static constexpr double kGhostRadius = 8;
  static constexpr double kGhostBorder = 1.5;
  static constexpr double kGhostAlpha = 0.35;
  static constexpr double kMarqueeRadius = 4;
  static constexpr double kMarqueeFillAlpha = 0.12;
  static constexpr double kMarqueeBorderAlpha = 0.7;
  static constexpr double kDropFillAlpha = 0.1;
  static constexpr double kDropBorderAlpha = 0.6;
  static constexpr double kGuideGlowAlpha = 0.5;
  static constexpr double kGuideGlowWidth = 5;
};

// The colour with red, green and blue each turned to their complement; alpha unchanged.
QColor invertedColor(const QColor& color);

// Paints in canvas coordinates, clipped to the lanes.
void paintGestureOverlays(QPainter& painter, const GestureState& state, const GestureScene& scene,
                          const TimelineViewport& viewport, const TarpinColors& colors);

}  // namespace nolvex
