/*
 * Draws one frame of touch feedback from the clock and the stored records, keeping no animation
 * state between frames. paint() lays down the bubbles, turns each effect's birth time into an age
 * in seconds and picks a drawing by the painter's kind. Except for the thunder flash, the drawings
 * turn that age into a progress from 0 to 1 that moves and fades them, and stop at 1. Their
 * variety comes from touchHash() with the effect's seed, so a particle keeps its own course from
 * frame to frame.
 */
#include "widgets/hero/TouchPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "widgets/common/StandardCurves.h"
#include "widgets/common/draw/DrawCanvas.h"

namespace nolvex {

namespace {

constexpr double kTouchPi = std::numbers::pi;
// The lives are in seconds and none exceeds the 1.6 that TouchEffect::lifetime() gives an effect
// without a flash, so a drawing has ended by the time its record expires.
constexpr double kPopLife = 0.45;
constexpr double kRingLife = 1.4;
constexpr double kSplashLife = 0.5;
constexpr double kSparkLife = 1.4;
constexpr double kSnowLife = 1.6;
constexpr double kStarLife = 1.3;
constexpr QRgb kFlashColour = 0xFFDCE8FF;
constexpr QRgb kSparkGlow = 0xFFFFA040;
constexpr QRgb kSparkHot = 0xFFFFE08A;
constexpr QRgb kSparkCool = 0xFFFF6A2A;

double touchEaseOut(double p) {
  return easeOutCurve().valueForProgress(p);
}
double touchEaseOutCubic(double p) {
  return easeOutCubicCurve().valueForProgress(p);
}

// The clamp holds an age beyond the life at exactly 1, which the callers take as finished.
double touchProgress(double age, double life) {
  return std::clamp(age / life, 0.0, 1.0);
}

// rgb() leaves the colour's own alpha out of the comparison, so a translucent white counts as
// white too.
bool isWhiteTint(const QColor& color) {
  return color.rgb() == qRgb(255, 255, 255);
}

// Mixes channel by channel: t = 0 gives a, t = 1 gives b. The alpha of both is dropped and the
// result is opaque, so callers set the opacity afterwards.
QColor blendTouch(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

void TouchPainter::paint(DrawCanvas& canvas, QSizeF size, double now,
                         std::span<const TouchEffect> effects,
                         std::span<const TouchBubble> bubbles) const {
  for (const TouchBubble& bubble : bubbles) drawBubble(canvas, {bubble.x, bubble.y}, bubble.radius);
  for (const TouchEffect& effect : effects) {
    const double age = now - effect.born;
    // An effect may be born slightly in the future. Without this check the clamped progress would
    // show its first frame too early, and the sparks would compute positions from a negative age.
    if (age < 0) continue;
    switch (kind_) {
      case AsmrTouch::bubble:
        drawBubblePop(canvas, effect, age);
        break;
      case AsmrTouch::rain:
        // The flash mark changes the drawing only in the rain family; the other families draw such
        // an effect like any other.
        if (effect.flash) {
          drawThunderFlash(canvas, size, age);
        } else {
          drawRipple(canvas, effect, age);
        }
        break;
      case AsmrTouch::fire:
        drawSparks(canvas, effect, age);
        break;
      case AsmrTouch::snow:
        drawSnowPuff(canvas, effect, age);
        break;
      case AsmrTouch::sparkle:
        drawStarBurst(canvas, effect, age);
        break;
    }
  }
}

bool TouchPainter::shouldRepaint(const TouchPainter& old) const {
  return old.kind_ != kind_ || old.tint_ != tint_;
}

void TouchPainter::drawBubble(DrawCanvas& canvas, QPointF centre, double radius) const {
  // The gradient's centre sits up and to the left of the bubble's: -0.3 and -0.35 of the half
  // side in alignment units.
  const QPointF focus = centre + QPointF(-0.3 * radius, -0.35 * radius);
  const QGradientStops stops{{0, atOpacity(Qt::white, 0.05)},
                             {0.75, atOpacity(tint_, 0.1)},
                             {1, atOpacity(Qt::white, 0.32)}};
  // The focus lies about 0.46 radii from the centre, so the lower right rim is up to 1.46 radii
  // away from it, past the last stop.
  canvas.drawCircle(centre, radius, DrawPaint::fill(DrawGradient::radial(focus, radius, stops)));
  canvas.drawCircle(centre, radius, DrawPaint::strokeOf(atOpacity(Qt::white, 0.45), 1));
  // The highlight stays inside the bubble: its centre is about 0.53 radii out and its own radius
  // is 0.18, which reaches 0.71.
  canvas.drawCircle(centre + QPointF(-0.35 * radius, -0.4 * radius), 0.18 * radius,
                    DrawPaint::fill(atOpacity(Qt::white, 0.7)));
}

void TouchPainter::drawBubblePop(DrawCanvas& canvas, const TouchEffect& effect, double age) {
  const double p = touchProgress(age, kPopLife);
  if (p >= 1) return;
  const double s = effect.scale;
  const QPointF c = effect.position;
  // The ring grows from 14 to 40 pixels, times the scale, while its line thins and fades to
  // nothing.
  canvas.drawCircle(c, (14 + 26 * touchEaseOut(p)) * s,
                    DrawPaint::strokeOf(atOpacity(effect.tint, 0.7 * (1 - p)), 1.5 * (1 - p)));
  for (int k = 0; k < 9; ++k) {
    // Nine droplets start 40 degrees apart, and the hash turns each by up to one radian so that
    // the burst looks uneven.
    const double a = 2 * kTouchPi * k / 9 + touchHash(effect.seed, k);
    // The offset of 20 keeps the distance from reusing a hash that set an angle. At the end of the
    // pop the droplets are between 30.4 and 50.8 pixels out, times the scale.
    const double d = (10 + 34 * touchEaseOut(p) * (0.6 + 0.6 * touchHash(effect.seed, k + 20))) * s;
    canvas.drawCircle({c.x() + std::cos(a) * d, c.y() + std::sin(a) * d + 30 * p * p},
                      0.4 + 2.2 * (1 - p) * s,
                      DrawPaint::fill(atOpacity(effect.tint, 0.8 * (1 - p))));
  }
}

// Rings and splash run on separate clocks: the rings need the effect's mark and last 1.4 seconds,
// while the seven drops fly for any effect drawn here and end after 0.5.
void TouchPainter::drawRipple(DrawCanvas& canvas, const TouchEffect& effect, double age) {
  const QPointF c = effect.position;
  const double s = effect.scale;
  const double p = touchProgress(age, kRingLife);
  if (effect.rings && p < 1) {
    for (int j = 0; j < 3; ++j) {
      // Each ring trails the one before by 0.12 of the life, about 0.17 seconds. At p = 0.2 the
      // first ring is at 0.2, the second at 0.08 and the third has not begun.
      const double f = std::clamp(p - 0.12 * j, 0.0, 1.0);
      if (f <= 0 || f >= 1) continue;
      const double r = (6 + 60 * touchEaseOut(f)) * s;
      // The oval is 0.45 times as high as it is wide, so the ring seems to lie on a flat water
      // surface.
      canvas.drawOval(QRectF(c.x() - r, c.y() - 0.45 * r, 2 * r, 0.9 * r),
                      DrawPaint::strokeOf(atOpacity(effect.tint, 0.55 * (1 - f)), 1.4 * (1 - f)));
    }
  }
  const double q = touchProgress(age, kSplashLife);
  if (q >= 1) return;
  for (int k = 0; k < 7; ++k) {
    // Negative angles point up, as y grows downward. The drops fan from 27 to 153 degrees above
    // the horizontal, with k = 3 going straight up.
    const double a = -kTouchPi * (0.15 + 0.7 * k / 6);
    // The reach is in pixels over the whole splash, not per second, because it is multiplied by q.
    const double v = 40 + 30 * touchHash(effect.seed, k);
    canvas.drawCircle({c.x() + std::cos(a) * v * q, c.y() + std::sin(a) * v * q + 40 * q * q}, 1.8,
                      DrawPaint::fill(atOpacity(effect.tint, 0.7 * (1 - q))));
  }
}

double TouchPainter::thunderStrength(double age) {
  // Both flashes fade linearly over 0.12 seconds: age 0.06 gives 0.5, and age 0.28 gives 0.6 × 0.5
  // = 0.3. The gap from 0.12 to 0.22 gives 0.
  if (age >= 0 && age < 0.12) return 1 - age / 0.12;
  if (age > 0.22 && age < 0.34) return 0.6 * (1 - (age - 0.22) / 0.12);
  return 0;
}

void TouchPainter::drawThunderFlash(DrawCanvas& canvas, QSizeF size, double age) {
  const double k = thunderStrength(age);
  if (k <= 0) return;
  // The flash covers the whole layer whatever the touch position, at an opacity of 0.22 at most.
  canvas.drawRect(QRectF(QPointF(0, 0), size),
                  DrawPaint::fill(atOpacity(QColor::fromRgba(kFlashColour), 0.22 * k)));
}

void TouchPainter::drawSparks(DrawCanvas& canvas, const TouchEffect& effect, double age) {
  const double p = touchProgress(age, kSparkLife);
  if (p >= 1) return;
  const QPointF c = effect.position;
  canvas.drawCircle(c, 30 * (1 - p),
                    DrawPaint::fill(atOpacity(QColor::fromRgba(kSparkGlow), 0.25 * (1 - p)), 12));
  // An untinted spark cools from the hot to the cool colour over its life; a tinted one keeps its
  // tint.
  const QColor colour = isWhiteTint(effect.tint) ? blendTouch(QColor::fromRgba(kSparkHot),
                                                              QColor::fromRgba(kSparkCool), p)
                                                 : effect.tint;
  for (int k = 0; k < 14; ++k) {
    // The sparks leave within 0.8 radians, about 46 degrees, either side of straight up.
    const double a = (touchHash(effect.seed, k) - 0.5) * 1.6 - kTouchPi / 2;
    const double v = 60 + 90 * touchHash(effect.seed, k + 30);
    // Motion uses the age in seconds rather than p, so v is a speed of 60 to 150 pixels a second.
    // A spark going straight up at 60 is 60 − 40 = 20 pixels above its start after one second, as
    // the fall grows with the square of the age.
    const QPointF at(c.x() + std::cos(a) * v * age + 6 * std::sin(k + 6 * age),
                     c.y() + std::sin(a) * v * age + 40 * age * age);
    const double opacity = (0.5 + 0.5 * touchHash(effect.seed, k + 60)) * (1 - p);
    canvas.drawCircle(at, 1.6 + 1.2 * touchHash(effect.seed, k + 90),
                      DrawPaint::fill(atOpacity(colour, opacity)));
  }
}

void TouchPainter::drawSnowPuff(DrawCanvas& canvas, const TouchEffect& effect, double age) {
  const double p = touchProgress(age, kSnowLife);
  if (p >= 1) return;
  const QPointF c = effect.position;
  // The puff spreads during the first 0.4 seconds; after that the flakes just sway and sink at 26
  // pixels a second while they fade.
  const double e = touchEaseOut(std::clamp(age / 0.4, 0.0, 1.0));
  for (int k = 0; k < 16; ++k) {
    const double a = 2 * kTouchPi * touchHash(effect.seed, k);
    const double d = 30 * e * (0.4 + touchHash(effect.seed, k + 10));
    const QPointF at(c.x() + std::cos(a) * d + 5 * std::sin(k + 2 * age),
                     c.y() + 0.6 * std::sin(a) * d + 26 * age);
    canvas.drawCircle(at, 1.5 + 2 * touchHash(effect.seed, k + 40),
                      DrawPaint::fill(atOpacity(effect.tint, 0.85 * (1 - p))));
  }
}

void TouchPainter::drawStarBurst(DrawCanvas& canvas, const TouchEffect& effect, double age) const {
  const double p = touchProgress(age, kStarLife);
  if (p >= 1) return;
  const QPointF c = effect.position;
  // White stands for no tint of the effect's own, so the painter's tint takes its place.
  const QColor tone = isWhiteTint(effect.tint) ? tint_ : effect.tint;
  canvas.drawCircle(c, 4 + 22 * (1 - p), DrawPaint::fill(atOpacity(tone, 0.25 * (1 - p)), 10));
  const QColor starColour = atOpacity(blendTouch(Qt::white, tone, 0.55), 0.9 * (1 - p));
  for (int k = 0; k < 10; ++k) {
    const double a = 2 * kTouchPi * k / 10 + touchHash(effect.seed, k);
    const double d =
        50 * effect.scale * touchEaseOutCubic(p) * (0.5 + touchHash(effect.seed, k + 5));
    const double x = c.x() + std::cos(a) * d;
    const double y = c.y() + std::sin(a) * d + 18 * p * p;
    const double l = 0.6 + 3.2 * (1 - p);
    // The tips lie four times as far out along each axis as the notches do, which gives a thin
    // four-pointed star. Both shrink with l, from 3.8 to 0.6.
    const double m = 1.6 * l;
    const double n = 0.4 * l;
    DrawPath star;
    star.moveTo({x, y - m})
        .lineTo({x + n, y - n})
        .lineTo({x + m, y})
        .lineTo({x + n, y + n})
        .lineTo({x, y + m})
        .lineTo({x - n, y + n})
        .lineTo({x - m, y})
        .lineTo({x - n, y - n})
        .close();
    canvas.drawPath(star, DrawPaint::fill(starColour));
  }
}

}  // namespace nolvex
