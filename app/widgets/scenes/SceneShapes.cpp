#include "widgets/scenes/SceneShapes.h"

#include "widgets/common/draw/DrawCanvas.h"

namespace nolvex::scene {

void drawMiniHeart(DrawCanvas& canvas, QPointF centre, const DrawPaint& paint, double s) {
  const double cx = centre.x();
  const double cy = centre.y();
  DrawPath heart;
  heart.moveTo({cx, cy + 0.85 * s})
      .cubicTo({cx - 1.5 * s, cy - 0.15 * s}, {cx - 0.6 * s, cy - 1.2 * s}, {cx, cy - 0.3 * s})
      .cubicTo({cx + 0.6 * s, cy - 1.2 * s}, {cx + 1.5 * s, cy - 0.15 * s}, {cx, cy + 0.85 * s})
      .close();
  canvas.drawPath(heart, paint);
}

void drawFourPointStar(DrawCanvas& canvas, QPointF centre, const DrawPaint& paint, double s) {
  const double cx = centre.x();
  const double cy = centre.y();
  const double k = 0.16 * s;
  DrawPath star;
  star.moveTo({cx, cy - s})
      .quadTo({cx + k, cy - k}, {cx + s, cy})
      .quadTo({cx + k, cy + k}, {cx, cy + s})
      .quadTo({cx - k, cy + k}, {cx - s, cy})
      .quadTo({cx - k, cy - k}, {cx, cy - s})
      .close();
  canvas.drawPath(star, paint);
}

}  // namespace nolvex::scene
