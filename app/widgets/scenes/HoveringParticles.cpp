/*
 * Paints particle layers that mostly hold their place: stars, fireflies and mist motes twinkle,
 * sway or creep slowly rather than cross the scene. As nothing is stored, each frame works out
 * position and brightness from index, seed and scene time t. Layers with two kinds of particle
 * give each kind its own seed and draw the second over the first. The shooting star is a single
 * event timed by t alone, painted over the star field.
 */
#include "widgets/scenes/HoveringParticles.h"

#include <QColor>
#include <cmath>
#include <numbers>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/ParticleLooks.h"
#include "widgets/scenes/ParticleScheme.h"
#include "widgets/scenes/SceneShapes.h"

namespace nolvex::scene {

namespace {

// One shooting star every 1/rate scene seconds, from the upper left toward the lower right,
// its head fading in and out.
void drawShootingStar(DrawCanvas& canvas, QSizeF size, double t) {
  const StarlightLook& look = kStarlightLook;
  // Position within the current period, from 0 to 1. The star shows only in the first shootShare
  // of it, and u stretches that part to 0 … 1.
  const double m = wrapInto(look.shootRate * t, 1);
  if (!(m < look.shootShare)) return;
  const double u = m / look.shootShare;
  // At u = 0.5 the head is at 0.395 of the width and 0.27 of the height, where the sine below
  // gives its full opacity. At both ends that sine is 0, so the star neither pops in nor cuts off.
  const QPointF head(size.width() * (0.12 + 0.55 * u), size.height() * (0.1 + 0.34 * u));
  // The tail lags by a fixed number of pixels, while the head's path scales with the area.
  const QPointF tail = head - QPointF(look.shootTailX, look.shootTailY);
  const QGradientStops stops{
      {0.0, atOpacity(QColor::fromRgba(look.shootHead),
                      look.shootHeadOpacity * std::sin(std::numbers::pi * u))},
      {1.0, atOpacity(QColor::fromRgba(look.shootTail), 0)}};
  canvas.drawLine({head, tail}, DrawPaint::strokeOf(DrawGradient::linear(head, tail, stops),
                                                    look.shootWidth, Qt::RoundCap));
}

}  // namespace

void ptStarlight(DrawCanvas& canvas, QSizeF size, double t) {
  const StarlightLook& look = kStarlightLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    const QPointF at(wrapInto(r(1) * w + (2 + 5 * r(2)) * t, w), 0.88 * h * r(3));
    // Runs from −0.16 to 1. The dot's opacity is offset to allow for the negative part, but the
    // glint uses the value directly for opacity and size, hence the test for twinkle > 0 below.
    const double twinkle = 0.42 + 0.58 * std::sin((0.9 + 2.2 * r(4)) * t + i);
    const QRgb color = look.colors[static_cast<size_t>(i % 4)];
    const double radius = 0.7 + 1.8 * r(5);
    // Never below 0.18: the dot stays visible through the whole twinkle.
    canvas.drawCircle(at, radius, particleFill(color, 0.28 + 0.62 * twinkle));
    if (i % look.glintEvery == 0 && twinkle > 0) {
      drawFourPointStar(canvas, at, particleFill(color, look.glintOpacity * twinkle),
                        look.glintScale * radius * twinkle);
    }
  }
  drawShootingStar(canvas, size, t);
}

void ptLanternFireflies(DrawCanvas& canvas, QSizeF size, double t) {
  const LanternFirefliesLook& look = kLanternFirefliesLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.dotCount; ++i) {
    const ParticleValues r(i, look.dotSeed);
    // Dark for part of its cycle, when the twinkle takes the opacity below 0.
    const double opacity =
        look.dotOpacity * (0.35 + 0.65 * std::sin((1.2 + 1.8 * r(3)) * t + i));
    // The opacity is negative while the sine is below about −0.54, roughly a third of each cycle;
    // nothing is drawn then.
    if (!particleShows(opacity)) continue;
    canvas.drawCircle({r(1) * w, 0.56 * h * r(2)}, 0.9 + 1.1 * r(4),
                      particleFill(look.dotColor, opacity));
  }
  for (int i = 0; i < look.lanternCount; ++i) {
    const ParticleValues q(i, look.lanternSeed);
    // x wraps at the width, but y is only a bob of 14 pixels about a fixed height, so a lantern
    // never jumps from top to bottom.
    const QPointF at(wrapInto(q(1) * w + 26 * std::sin(1.7 * i + 0.4 * t), w),
                     (0.42 + 0.5 * q(2)) * h + 14 * std::cos(2.3 * i + 0.55 * t));
    const double strength = 0.3 + 0.7 * pulse(2 * i + 1.5 * t);
    const QRgb color = i % 3 == 0 ? look.greenColor : look.goldColor;
    canvas.drawCircle(at, look.glowRadius,
                      particleFill(color, look.glowOpacity * strength, look.glowBlur));
    canvas.drawCircle(at, look.coreRadius, particleFill(color, look.coreOpacity * strength));
  }
}

void ptForestFireflies(DrawCanvas& canvas, QSizeF size, double t) {
  const ForestFirefliesLook& look = kForestFirefliesLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    const QPointF at(wrapInto(r(1) * w + 28 * std::sin(1.9 * i + 0.38 * t), w),
                     (0.28 + 0.64 * r(2)) * h + 16 * std::cos(2.4 * i + 0.45 * t));
    // r(3) varies the rate, so these fireflies keep shifting against each other, whereas the
    // lanterns above share one rate and differ only in phase.
    const double strength = 0.2 + 0.8 * pulse((1 + r(3)) * t + 2 * i);
    const QRgb color = i % 3 == 0 ? look.greenColor : look.yellowColor;
    canvas.drawCircle(at, look.glowRadius,
                      particleFill(color, look.glowOpacity * strength, look.glowBlur));
    canvas.drawCircle(at, look.coreRadius, particleFill(color, look.coreOpacity * strength));
  }
}

void ptMoonMist(DrawCanvas& canvas, QSizeF size, double t) {
  const MoonMistLook& look = kMoonMistLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.starCount; ++i) {
    const ParticleValues r(i, look.starSeed);
    canvas.drawCircle(
        {r(1) * w, 0.65 * h * r(2)}, 0.8 + 1.1 * r(3),
        particleFill(look.starColor, look.starOpacity * (0.25 + 0.75 * pulse(1.8 * i + 0.6 * t))));
  }
  // One paint serves all the motes, as they do not pulse. They rise together at 2.8 pixels a
  // second, about 214 seconds for a height of 600, and only their sway differs in phase.
  const DrawPaint mote = particleFill(look.moteColor, look.moteOpacity, look.moteBlur);
  for (int i = 0; i < look.moteCount; ++i) {
    const ParticleValues q(i, look.moteSeed);
    canvas.drawCircle({wrapInto(q(1) * w + 16 * std::sin(i + 0.22 * t), w),
                       wrapInto(q(2) * h - 2.8 * t, h)},
                      look.moteRadius, mote);
  }
}

}  // namespace nolvex::scene
