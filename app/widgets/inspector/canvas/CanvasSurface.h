#pragma once
// The read-only miniature of a drawing: its strokes (shapes outlined only), images and texts,
// placed relative to a bounds rectangle. No paper, background, audio, video or artboards.

#include <QRectF>

#include "models/canvas/CanvasContent.h"
#include "theme/TarpinColors.h"
#include "widgets/inspector/canvas/CanvasPicture.h"

class QPainter;

namespace nolvex {

class CanvasSurface {
 public:
  // Paints with the bounds' top-left corner at the painter's origin, unclipped; pictures are
  // decoded on first use and kept for the next paint.
  void paint(QPainter& painter, const CanvasContent& content, const QRectF& bounds,
             const TarpinColors& colors);

 private:
  CanvasPictureCache pictures_;
};

}  // namespace nolvex
