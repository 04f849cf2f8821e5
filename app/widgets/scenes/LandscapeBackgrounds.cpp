/*
 * Paints landscape backdrops from look tables, layer by layer from the sky forward, so each layer
 * covers what lies behind it. The three season scenes share drawSeason, differ only in their look
 * and take no time, so they stand still. The other three add shapes that move with t, placed by
 * landscapeDriftX, and draw the near ridge after them so that it hides whatever dips behind it.
 */
#include "widgets/scenes/LandscapeBackgrounds.h"

#include <QColor>
#include <algorithm>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/BackgroundFrame.h"
#include "widgets/scenes/LandscapeLooks.h"
#include "widgets/scenes/LookDrawings.h"
#include "widgets/scenes/SceneDrawings.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex::scene {

namespace {

// The index picks the shape's place in the hash and also adds speedStep to its speed, so with a
// nonzero step the shapes slide past one another instead of moving as a block.
double landscapeDriftX(const DriftLook& drift, int i, double width, double t) {
  return driftX(i, drift.seed, drift.margin, drift.speed + drift.speedStep * i, width, t);
}

void drawSeason(DrawCanvas& canvas, QSizeF size, const SeasonLook& look) {
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  drawGlowLook(canvas, size, look.glow);
  drawRidgeLook(canvas, size, look.farRidge);
  drawRidgeLook(canvas, size, look.nearRidge);
}

void drawBunnyMeadowHatching(DrawCanvas& canvas, QSizeF size) {
  const BunnyMeadowLook& look = kBunnyMeadowLook;
  const double w = size.width();
  const double h = size.height();
  DrawPaint line = DrawPaint::strokeOf(
      atOpacity(QColor::fromRgba(look.hatchColor), look.hatchOpacity), look.hatchWidth);
  // Each line rises to the right by the full height, so the first must start at -h to reach the
  // top left corner. On a 300 by 200 area with a spacing of 50, x runs from -200 to 250, ten
  // lines. The spacing must be positive, or x never reaches w and the loop does not end.
  for (int n = 0;; ++n) {
    const double x = -h + look.hatchSpacing * n;
    if (!(x < w)) break;
    canvas.drawLine({{x, h}, {x + h, 0}}, line);
  }
}

}  // namespace

void bgSpringMeadow(DrawCanvas& canvas, QSizeF size) {
  drawSeason(canvas, size, kSpringMeadowLook);
}

void bgAutumnMaple(DrawCanvas& canvas, QSizeF size) {
  drawSeason(canvas, size, kAutumnMapleLook);
}

void bgWinterSnow(DrawCanvas& canvas, QSizeF size) {
  drawSeason(canvas, size, kWinterSnowLook);
}

void bgGoldenSummer(DrawCanvas& canvas, QSizeF size, double t) {
  const GoldenSummerLook& look = kGoldenSummerLook;
  const double h = size.height();
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  drawGlowLook(canvas, size, look.sun);
  const QColor cloudColor = atOpacity(QColor::fromRgba(look.cloudColor), look.cloudOpacity);
  for (int i = 0; i < kLandscapeDriftCount; ++i) {
    const double x = landscapeDriftX(look.clouds, i, size.width(), t);
    // Here w is the cloud's own width. Its height is a share of that, so wide and narrow clouds
    // keep the same proportions.
    const double w = look.cloudWidth + look.cloudWidthSpread * hash(i, look.cloudWidthSeed);
    // Even and odd clouds take two separate levels, which keeps neighbours in the sequence on
    // different rows.
    const double y = (i % 2 == 0 ? look.evenCloudLevel : look.oddCloudLevel) * h;
    const double ch = look.cloudHeightShare * w;
    canvas.drawOval(QRectF(x - w / 2, y - ch / 2, w, ch),
                    DrawPaint::fill(cloudColor, look.cloudBlur));
  }
  drawRidgeLook(canvas, size, look.farRidge);
  drawRidgeLook(canvas, size, look.nearRidge);
}

void bgBunnyMeadow(DrawCanvas& canvas, QSizeF size, double t) {
  const BunnyMeadowLook& look = kBunnyMeadowLook;
  const double h = size.height();
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky);
  // The hatching goes straight onto the sky, so the sun, clouds and ridges are all painted over
  // it.
  drawBunnyMeadowHatching(canvas, size);
  drawGlowLook(canvas, size, look.sun);
  const DrawPaint puff = DrawPaint::fill(atOpacity(Qt::white, look.cloudOpacity));
  for (int i = 0; i < kLandscapeDriftCount; ++i) {
    const double x = landscapeDriftX(look.clouds, i, size.width(), t);
    const double w = look.cloudSize + look.cloudSizeSpread * hash(i, look.cloudSizeSeed);
    const double c = (look.cloudLevel + look.cloudLevelSpread * hash(i, look.cloudLevelSeed)) * h;
    const QSizeF puffSize(look.puffWidth * w, look.puffHeight * w);
    // One cloud is three equal ovals, the middle one raised. Offsets and sizes are all multiples
    // of w, so the cloud scales as a whole, while only its level depends on the area's height.
    const QPointF centres[] = {
        {x - look.puffOffset * w, c}, {x, c - look.puffRaise * w}, {x + look.puffOffset * w, c}};
    for (const QPointF& centre : centres) {
      canvas.drawOval(QRectF(centre.x() - puffSize.width() / 2, centre.y() - puffSize.height() / 2,
                             puffSize.width(), puffSize.height()),
                      puff);
    }
  }
  drawRidgeLook(canvas, size, look.farRidge);
  drawRidgeLook(canvas, size, look.nearRidge);
}

void bgForestMist(DrawCanvas& canvas, QSizeF size, double t) {
  const ForestMistLook& look = kForestMistLook;
  const double w = size.width();
  const double h = size.height();
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  drawGlowLook(canvas, size, look.moon);
  drawRidgeLook(canvas, size, look.farRidge);
  const DrawPaint band =
      DrawPaint::fill(atOpacity(QColor::fromRgba(look.bandColor), look.bandOpacity), look.bandBlur);
  // All bands share one width, a share of the area, whereas bandHeight is used as a plain length
  // and does not grow with the area.
  const double bandWidth = look.bandWidthShare * w;
  for (int i = 0; i < kLandscapeDriftCount; ++i) {
    const double x = landscapeDriftX(look.mist, i, w, t);
    // Each further band lies bandLevelStep of the height from the one before. They are drawn
    // between the two ridges, so the mist veils the far one and stays behind the near one.
    const double y = (look.bandLevel + look.bandLevelStep * i) * h;
    canvas.drawOval(QRectF(x - bandWidth / 2, y - look.bandHeight / 2, bandWidth, look.bandHeight),
                    band);
  }
  drawRidgeLook(canvas, size, look.nearRidge);
}

}  // namespace nolvex::scene
