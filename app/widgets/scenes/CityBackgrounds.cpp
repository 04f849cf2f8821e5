/*
 * Paints three night scenes back to front, so the order of the calls is the order of depth: sky
 * first, then glows and beams, clouds or towers, and whatever stands in front last. Colours and
 * proportions come from constant looks, while the sways and pulses are sines of the scene time t
 * written here, so no state is kept between frames. The neon scene also splits its layers into
 * still pictures, drawn through drawStill under a name, and moving ones painted directly between
 * them. Code inside a still's callback must therefore not depend on t.
 */
#include "widgets/scenes/CityBackgrounds.h"

#include <QColor>
#include <algorithm>
#include <cmath>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/BackgroundFrame.h"
#include "widgets/scenes/CityLooks.h"
#include "widgets/scenes/LookDrawings.h"
#include "widgets/scenes/SceneDrawings.h"
#include "widgets/scenes/SceneHash.h"
#include "widgets/scenes/SceneShapes.h"

namespace nolvex::scene {

namespace {

// With a rate of 0.14 and a threshold of 0.94, a flash comes about every 7.1 scene seconds and
// lasts the final 6% of that period, about 0.43 seconds.
void drawCityFlash(DrawCanvas& canvas, QSizeF size, double t, const FlashLook& flash) {
  drawGlowLook(canvas, size, flash.glow, flashStrength(flash.rate, flash.threshold, t));
}

void drawCitySkyline(DrawCanvas& canvas, QSizeF size, double t, const CitySkylineLook& look) {
  drawSkyline(canvas, size, QColor::fromRgba(look.farColor), look.spires,
              QColor::fromRgba(look.nearColor), t, look.salt, QColor::fromRgba(look.windowColor));
}

// A beam from its foot to the head, widening from the foot's half-width to the head's, filled
// with a gradient that fades from the foot to the head.
void drawCityBeam(DrawCanvas& canvas, QSizeF size, const BeamLook& look, QPointF head) {
  // The head's half-width scales with the shorter side, but the foot's is in pixels and stays put.
  // On an 800-pixel side a headHalfWidth of 0.22 gives 176 pixels either side of the head, against
  // 16 at the foot.
  const double shortest = std::min(size.width(), size.height());
  const QPointF foot(look.footX * size.width(), look.footY * size.height());
  const double headHalf = look.headHalfWidth * shortest;
  DrawPath beam;
  beam.moveTo({foot.x() - look.footHalfWidth, foot.y()})
      .lineTo({head.x() - headHalf, head.y()})
      .lineTo({head.x() + headHalf, head.y()})
      .lineTo({foot.x() + look.footHalfWidth, foot.y()})
      .close();
  const QColor color = QColor::fromRgba(look.color);
  const QGradientStops stops{{0.0, atOpacity(color, look.footOpacity)},
                             {1.0, atOpacity(color, look.headOpacity)}};
  // The gradient's axis runs from foot to head, so the fade follows the beam as its head sways.
  canvas.drawPath(beam, DrawPaint::fill(DrawGradient::linear(foot, head, stops)));
}

// A glow that only drifts keeps its look: one still picture under the name, moved to centre.
void drawDriftingGlow(DrawCanvas& canvas, QSizeF size, const GlowLook& glow, const QString& name,
                      QPointF centre) {
  const double radius = glow.radius * std::min(size.width(), size.height());
  DrawCanvasSave at(canvas);
  canvas.translate(centre.x(), centre.y());
  // The picture is drawn around the origin, and the translation above carries the movement. Using
  // the centre inside the callback would tie the still to one position.
  canvas.drawStill(name, QRectF(-radius, -radius, 2 * radius, 2 * radius),
                   [&](DrawCanvas& still) { drawGlowLookAt(still, size, glow, {0, 0}); });
}

void drawNeonTowers(DrawCanvas& canvas, QSizeF size, const NeonTokyoLook& look) {
  const double w = size.width();
  const double h = size.height();
  // 23 points make 22 spans, which puts the first point on the left edge and the last on the
  // right. It takes at least two points, or the division below is by zero.
  const int spans = look.towerPoints - 1;
  DrawPath towers;
  towers.moveTo({0, h});
  for (int k = 0; k < look.towerPoints; ++k) {
    // The next seed decides tallness separately from the height. y grows downward, so subtracting
    // raises the tower: a height hash of 0.5 gives 0.58 + 0.12 = 0.70 of h, or 0.56 when tall.
    const double tall = hash(k, look.towerSeed + 1) > look.tallThreshold ? look.tallTower : 0.0;
    towers.lineTo({static_cast<double>(k) / spans * w,
                   (look.towerBase + look.towerSpread * hash(k, look.towerSeed) - tall) * h});
  }
  towers.lineTo({w, h}).close();
  canvas.drawPath(towers, DrawPaint::fill(atOpacity(QColor::fromRgba(look.towerColor),
                                                    look.towerOpacity),
                                          look.towerBlur));
}

void drawNeonLights(DrawCanvas& canvas, QSizeF size, double t, const NeonTokyoLook& look) {
  const double w = size.width();
  const double h = size.height();
  // Offsets 0 to 4 from this seed give each light its own place, size, rate and brightness. With
  // 101 here and 111 for the streaks, offsets from 10 up would repeat the streaks' values.
  const int seed = look.lightSeed;
  for (int i = 0; i < look.lightCount; ++i) {
    const QPointF centre(hash(i, seed) * w + 4 * std::sin(i + 0.18 * t),
                         (0.36 + 0.56 * hash(i, seed + 1)) * h);
    const double radius = 8 + 26 * hash(i, seed + 2);
    // Each light twinkles from its own phase, so they differ already at t = 0.
    const double opacity = (0.06 + 0.13 * hash(i, seed + 4)) *
                           (0.68 + 0.32 * std::sin((0.4 + 0.9 * hash(i, seed + 3)) * t + i));
    // The 6 must match the length of look.neon; it cycles the lights through the colours in order.
    const QColor color = QColor::fromRgba(look.neon[static_cast<size_t>(i % 6)]);
    canvas.drawCircle(centre, radius,
                      DrawPaint::fill(atOpacity(color, opacity), look.lightBlur * radius));
    // Index 0 counts, so lights 0, 3, 6 and so on wear a ring. At 0.72 of the radius it lies
    // inside the light's disc, and it twinkles along because its opacity is a multiple of the
    // light's.
    if (i % look.ringEvery == 0) {
      DrawPaint ring =
          DrawPaint::strokeOf(atOpacity(color, look.ringOpacity * opacity), look.ringWidth);
      ring.blurSigma = look.ringBlur;
      canvas.drawCircle(centre, look.ringScale * radius, ring);
    }
  }
}

void drawNeonStreaks(DrawCanvas& canvas, QSizeF size, double t, const NeonTokyoLook& look) {
  const double w = size.width();
  const double h = size.height();
  const int seed = look.streakSeed;
  for (int i = 0; i < look.streakCount; ++i) {
    // A hash of 0.5 gives 18 + 27 = 45 pixels. The rectangle below spreads that equally to both
    // sides of the centre, so the sway moves the whole streak.
    const double length = 18 + 54 * hash(i, seed + 2);
    const QPointF centre(hash(i, seed) * w + 5 * std::sin(1.4 * i + 0.8 * t),
                         (0.83 + 0.14 * hash(i, seed + 1)) * h);
    const QRectF rect(centre.x() - length / 2, centre.y() - look.streakHeight / 2, length,
                      look.streakHeight);
    canvas.drawPath(
        roundedRectPath(rect, look.streakCorner),
        DrawPaint::fill(atOpacity(QColor::fromRgba(look.neon[static_cast<size_t>(i % 6)]),
                                  look.streakOpacity),
                        look.streakBlur));
  }
}

}  // namespace

// The city glow breathes between 0.5 and 1 of its strength, once in about 29 scene seconds. The
// skyline comes last, so the glow, clouds and flash all stay behind the buildings.
void bgNoirRain(DrawCanvas& canvas, QSizeF size, double t) {
  const NoirRainLook& look = kNoirRainLook;
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  drawGlowLook(canvas, size, look.cityGlow, 0.75 + 0.25 * std::sin(0.22 * t));
  drawOvalClouds(canvas, size, t, look.clouds);
  // The flash lights the clouds from in front.
  drawCityFlash(canvas, size, t, look.lightning);
  drawCitySkyline(canvas, size, t, look.skyline);
}

void bgGothamSignal(DrawCanvas& canvas, QSizeF size, double t) {
  const GothamSignalLook& look = kGothamSignalLook;
  const double w = size.width();
  const double h = size.height();
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  // The signal's head sweeps slowly from side to side.
  const QPointF signal((look.signal.x + 0.05 * std::sin(0.2 * t)) * w, look.signal.y * h);
  // Beam and glow take the same point, so the signal stays on the end of its beam. Its x sways
  // between 0.51 and 0.61 of the width, while the beam's foot stands still.
  drawCityBeam(canvas, size, look.signalBeam, signal);
  drawGlowLookAt(canvas, size, look.signal, signal, 0.82 + 0.18 * std::sin(0.3 * t));
  // The slower rate and the 1.7 phase keep the searchlight from swinging in step with the signal.
  // Its head moves between 0.34 and 0.46 of the width.
  drawCityBeam(canvas, size, look.searchlight,
               {(look.searchX + 0.06 * std::sin(0.16 * t + 1.7)) * w, look.searchY * h});
  // Clouds go over both beams and the signal, and under the flash that lights them.
  drawOvalClouds(canvas, size, t, look.clouds);
  drawCityFlash(canvas, size, t, look.lightning);
  drawCitySkyline(canvas, size, t, look.skyline);
}

void bgNeonTokyo(DrawCanvas& canvas, QSizeF size, double t) {
  const NeonTokyoLook& look = kNeonTokyoLook;
  const double w = size.width();
  const double h = size.height();
  // The sky, the street's glow with the towers, and the haze stand still between the drifting
  // glows, lights and streaks: each is one still picture per size.
  canvas.drawStill(QStringLiteral("neonTokyo/sky"), QRectF(QPointF(0, 0), size), [&](DrawCanvas& still) {
    fillSky(still, size, SkyDirection::topLeftToBottomRight, look.sky, look.skyStops);
  });
  // Only the x moves, between 0.20 and 0.28 of the width. The cyan glow below uses a cosine and a
  // slower rate, so the two do not sway together.
  drawDriftingGlow(canvas, size, look.magenta, QStringLiteral("neonTokyo/magenta"),
                   {(look.magenta.x + 0.04 * std::sin(0.14 * t)) * w, look.magenta.y * h});
  drawDriftingGlow(canvas, size, look.cyan, QStringLiteral("neonTokyo/cyan"),
                   {(look.cyan.x + 0.04 * std::cos(0.12 * t)) * w, look.cyan.y * h});
  canvas.drawStill(QStringLiteral("neonTokyo/towers"), QRectF(QPointF(0, 0), size), [&](DrawCanvas& still) {
    // softGlow is called directly because this radius is a share of the width. The towers follow
    // in the same still and stand dark against the glow.
    softGlow(still, {look.street.x * w, look.street.y * h}, QColor::fromRgba(look.street.color),
             look.street.radius * w, look.street.opacity);
    drawNeonTowers(still, size, look);
  });
  drawNeonLights(canvas, size, t, look);
  canvas.drawStill(QStringLiteral("neonTokyo/haze"), QRectF(QPointF(0, 0), size), [&](DrawCanvas& still) {
    // Starting fully transparent leaves no visible edge where the haze begins, at 0.78 of the
    // height. Its middle stop falls at 0.89.
    const QGradientStops haze{
        {0.0, QColor(Qt::transparent)},
        {0.5, atOpacity(QColor::fromRgba(look.hazeMiddle), look.hazeMiddleOpacity)},
        {1.0, atOpacity(QColor::fromRgba(look.hazeBottom), look.hazeBottomOpacity)}};
    still.drawRect(QRectF(QPointF(0, look.hazeTop * h), QPointF(w, h)),
                   DrawPaint::fill(DrawGradient::linear({0, look.hazeTop * h}, {0, h}, haze)));
  });
  // Streaks come after the haze, so unlike the lights they are not veiled by it.
  drawNeonStreaks(canvas, size, t, look);
}

}  // namespace nolvex::scene
