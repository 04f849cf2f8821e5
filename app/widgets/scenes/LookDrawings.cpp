/*
 * Turns looks, whose positions and sizes are mostly shares of the area, into pixels and passes
 * them to the shared drawing helpers. Nothing is stored, so a cloud's place follows from its
 * index, its look, the size and t alone.
 */
#include "widgets/scenes/LookDrawings.h"

#include <QColor>
#include <algorithm>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/BackgroundFrame.h"
#include "widgets/scenes/LandscapeLooks.h"
#include "widgets/scenes/SceneDrawings.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex::scene {

void drawGlowLook(DrawCanvas& canvas, QSizeF size, const GlowLook& glow, double strength,
                  double grow) {
  const double shortest = std::min(size.width(), size.height());
  softGlow(canvas, {glow.x * size.width(), glow.y * size.height()}, QColor::fromRgba(glow.color),
           glow.radius * shortest * grow, glow.opacity * strength);
}

// Ignores the look's own x and y, so a caller can move a glow each frame while its colour, radius
// and opacity stay as data.
void drawGlowLookAt(DrawCanvas& canvas, QSizeF size, const GlowLook& glow, QPointF centre,
                    double strength) {
  const double shortest = std::min(size.width(), size.height());
  softGlow(canvas, centre, QColor::fromRgba(glow.color), glow.radius * shortest,
           glow.opacity * strength);
}

void drawRidgeLook(DrawCanvas& canvas, QSizeF size, const RidgeLook& ridge) {
  drawMountainRidge(canvas, size, atOpacity(QColor::fromRgba(ridge.color), ridge.opacity),
                    ridge.seed, ridge.amplitude, ridge.base);
}

// Uses three consecutive seeds: the look's own for the drift, the next for the level and the one
// after for the width. Layers whose seeds lie closer than three apart would share values.
OvalCloud ovalCloudAt(const OvalCloudLook& look, int i, QSizeF size, double t) {
  const double x =
      driftX(i, look.seed, look.margin, look.speed + look.speedStep * i, size.width(), t);
  // With level 0.2, spread 0.3 and a hash of 0.5, the centre lies at 0.35 of the height.
  const double y = (look.level + look.levelSpread * hash(i, look.seed + 1)) * size.height();
  return {{x, y}, look.width + look.widthSpread * hash(i, look.seed + 2)};
}

void drawOvalClouds(DrawCanvas& canvas, QSizeF size, double t, const OvalCloudLook& look) {
  const DrawPaint paint =
      DrawPaint::fill(atOpacity(QColor::fromRgba(look.color), look.opacity), look.blur);
  for (int i = 0; i < look.count; ++i) {
    const OvalCloud cloud = ovalCloudAt(look, i, size, t);
    // The height follows each cloud's own width, so all clouds keep one shape: at a share of 0.32,
    // a width of 200 gives 64.
    const double height = look.heightShare * cloud.width;
    canvas.drawOval(QRectF(cloud.centre.x() - cloud.width / 2, cloud.centre.y() - height / 2,
                           cloud.width, height),
                    paint);
  }
}

}  // namespace nolvex::scene
