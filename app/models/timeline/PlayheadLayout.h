#pragma once
// Where the playhead's line, its ruler handle and its time pill go for the present moment.

#include <QRectF>

#include "models/timeline/TimelineMetrics.h"
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

inline constexpr double kPlayheadLineWidth = 2.5;

struct PlayheadLayout {
  double x;           // in lane-area coordinates
  bool lineVisible;   // the line and the handle: x within 2 px of the width
  bool labelInRange;  // the pill: x within 30 px of the width
  QRectF teardrop;    // in ruler-strip coordinates; the tip reaches 3 px below it
  QRectF handleHitBox;
  double stemTop;  // the line continues below the teardrop from here to the strip's bottom
};

PlayheadLayout layoutPlayhead(const TimelineViewport& viewport, Instant now,
                              const TimelineMetrics& metrics, double rulerHeight);

}  // namespace nolvex
