#pragma once
// The read-only miniature of a drawing: its strokes (shapes outlined only), images and texts,
// placed relative to a bounds rectangle. No paper, background, audio, video or artboards.

#include <QHash>
#include <QRectF>
#include <QString>
#include <memory>

#include "models/canvas/CanvasContent.h"
#include "theme/TarpinColors.h"

class QPainter;

namespace nolvex {

class CanvasPicture;

class CanvasSurface {
 public:
  CanvasSurface();
  ~CanvasSurface();

  // Paints with the bounds' top-left corner at the painter's origin, unclipped; pictures are
  // decoded on first use and kept for the next paint.
  void paint(QPainter& painter, const CanvasContent& content, const QRectF& bounds,
             const TarpinColors& colors);

 private:
  const CanvasPicture& pictureFor(const QString& path);

  QHash<QString, std::shared_ptr<CanvasPicture>> pictures_;
};

}  // namespace nolvex
