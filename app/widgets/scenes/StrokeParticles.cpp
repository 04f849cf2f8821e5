/*
 * Draws three animated layers from the time t and the area's size, keeping nothing between calls.
 * Each particle gets its traits from its index, most of them through seeded values, and is drawn
 * as soon as it is placed. Steady travel is wrapped around the area, while sways and wing beats
 * are sines shifted by the index so that neighbours do not move in step.
 */
#include "widgets/scenes/StrokeParticles.h"

#include <QColor>
#include <algorithm>
#include <cmath>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/ParticleLooks.h"
#include "widgets/scenes/ParticleScheme.h"

namespace nolvex::scene {

void ptSummerBreeze(DrawCanvas& canvas, QSizeF size, double t) {
  const SummerBreezeLook& look = kSummerBreezeLook;
  const double w = size.width();
  const double h = size.height();
  const DrawPaint bird = DrawPaint::strokeOf(
      atOpacity(QColor::fromRgba(look.birdColor), look.birdOpacity), look.birdWidth, Qt::RoundCap);
  for (int i = 0; i < look.birdCount; ++i) {
    const ParticleValues r(i, look.birdSeed);
    // The 40 of margin on each side hides the jump from right to left. Later birds are faster:
    // bird 0 moves 16 per unit of t, bird 4 moves 26.
    const double x = wrapInto(r(1) * (w + 80) + (16 + 2.5 * i) * t, w + 80) - 40;
    const double y = (0.14 + 0.3 * r(2)) * h + 7 * std::sin(1.4 * t + i);
    const double b = 5.5 + 3.5 * r(3);
    const double flap = std::sin(1.7 * i + 4.2 * t);
    DrawPath wings;
    // Two curves meet at the body (x, y). Only the tips beat: a flap of 1 lifts both by 3.5, and
    // -1 drops them by 3.5.
    wings.moveTo({x - b, y - 3.5 * flap})
        .quadTo({x - 0.4 * b, y - 3.5}, {x, y})
        .quadTo({x + 0.4 * b, y - 3.5}, {x + b, y - 3.5 * flap});
    canvas.drawPath(wings, bird);
  }
  const DrawPaint dot = particleFill(look.dotColor, look.dotOpacity);
  for (int j = 0; j < look.dotCount; ++j) {
    const ParticleValues q(j, look.dotSeed);
    canvas.drawCircle({wrapInto(q(1) * w + 14 * t, w), q(2) * h + 10 * std::sin(j + t)},
                      1.5 + 1.8 * q(3), dot);
  }
}

void ptKoiRipples(DrawCanvas& canvas, QSizeF size, double t) {
  const KoiRipplesLook& look = kKoiRipplesLook;
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    const double period = 6 + 5 * r(1);
    // The seeded offset starts each source at a different point of its own period, so the sources
    // do not pulse together.
    const double phase = wrapInto(r(2) * period + t, period);
    const QPointF centre(r(3) * size.width(), r(4) * size.height());
    for (int j = 0; j < look.ringsPerSource; ++j) {
      // Progress of ring j, each ring trailing the one before by ringLag. With a phase of 3 in a
      // period of 6 and a lag of 0.2, rings 0, 1 and 2 stand at 0.5, 0.3 and 0.1.
      const double e = std::clamp(phase / period - look.ringLag * j, 0.0, 1.0);
      // A ring that has not started is clamped to 0 and is skipped.
      if (!(e > 0 && e < 1)) continue;
      const double halfWidth = 6 + 50 * e;
      const double halfHeight = 0.6 * halfWidth;
      canvas.drawOval(QRectF(centre.x() - halfWidth, centre.y() - halfHeight, 2 * halfWidth,
                             2 * halfHeight),
                      DrawPaint::strokeOf(atOpacity(QColor::fromRgba(look.color),
                                                    look.opacity * (1 - e)),
                                          look.width * (1 - e)));
    }
  }
}

void ptCafeSteam(DrawCanvas& canvas, QSizeF size, double t) {
  const CafeSteamLook& look = kCafeSteamLook;
  const double w = size.width();
  const double h = size.height();
  const QColor wispColor = atOpacity(QColor::fromRgba(look.wispColor), look.wispOpacity);
  for (int k = 0; k < look.wispCount; ++k) {
    DrawPath wisp;
    // As t grows, a crest of the sine moves to higher n, so the sway climbs the wisp. The height
    // reaches 0.4 at n = 10, since 0.98 - 0.58 = 0.4.
    for (int n = 0; n < look.wispPoints; ++n) {
      // From just above the bottom edge up to 0.4 of the height.
      const QPointF point((0.14 + 0.15 * k) * w + 18 * std::sin(0.45 * n - 0.7 * t + 1.3 * k),
                          (0.98 - 0.058 * n) * h);
      if (n == 0) {
        wisp.moveTo(point);
      } else {
        wisp.lineTo(point);
      }
    }
    // Widths repeat as 10, 14 and 18 from wisp to wisp.
    DrawPaint paint = DrawPaint::strokeOf(wispColor, 10 + 4 * (k % 3), Qt::RoundCap);
    paint.blurSigma = look.wispBlur;
    canvas.drawPath(wisp, paint);
  }
  const DrawPaint speck = particleFill(look.speckColor, look.speckOpacity);
  const DrawPaint gloss = particleFill(0xFFFFFFFF, look.glossOpacity);
  for (int i = 0; i < look.speckCount; ++i) {
    const ParticleValues r(i, look.speckSeed);
    const double x = r(1) * w;
    const double y = wrapInto(r(2) * h + (5 + 8 * r(3)) * t, h + 16) - 8;
    const double radius = 1.5 + 2.4 * r(4);
    canvas.drawCircle({x, y}, radius, speck);
    const double offset = look.glossOffset * radius;
    canvas.drawCircle({x - offset, y - offset}, look.glossScale * radius, gloss);
  }
}

}  // namespace nolvex::scene
