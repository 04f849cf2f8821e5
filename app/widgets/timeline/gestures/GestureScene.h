#pragma once
// What the gesture rules know of the canvas's last build: its tasks, their rectangles, the lanes,
// the present moment and the vertical scroll of the lanes.

#include <QRectF>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/timeline/CanvasLayout.h"

namespace nolvex {

struct GestureScene {
  const std::vector<TaskBlock>* blocks = nullptr;  // the visible window
  const CanvasLayout* layout = nullptr;            // none until the canvas was laid out
  Instant now;
  double blockEdge = 9;   // width of the zone at each end of a block that resizes it
  double laneScroll = 0;  // how far the lanes are scrolled up

  const TaskBlock* blockById(const QString& id) const;
  // The task's rectangle in lane content coordinates, when it was placed.
  std::optional<QRectF> rectOf(const QString& id) const;
  // Starts and ends of every visible task not excluded, then now; none while magnets are off.
  std::vector<Instant> magnetCandidates(const QSet<QString>& excluded, bool magnetsOff) const;
  // The lane of the band under y (the last band beyond them all), "default" without lanes.
  QString laneForY(double y) const;
  // The topmost placed task under the point, in lane content coordinates.
  std::optional<QString> blockAt(QPointF point) const;
  // Whether a canvas point lies over the lanes, and where in their content.
  bool overLanes(QPointF canvasPoint) const;
  QPointF contentPoint(QPointF canvasPoint) const;
};

}  // namespace nolvex
