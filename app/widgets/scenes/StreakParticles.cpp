/*
 * Draws falling rain as a function of the time t and the area's size; these functions keep nothing
 * between calls. Each particle is worked out from its index and the look's seed, moved along by t
 * and wrapped back to the top. Three of the entry points only choose a look for drawRainStreaks,
 * while ptNeonRain draws its streaks first so that its drops lie over them.
 */
#include "widgets/scenes/StreakParticles.h"

#include <QColor>
#include <cmath>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/ParticleLooks.h"
#include "widgets/scenes/ParticleScheme.h"

namespace nolvex::scene {

void drawRainStreaks(DrawCanvas& canvas, QSizeF size, double t, const StreakLook& look) {
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    // Slots 1 to 6 each feed a separate trait: speed, length, x, starting height, opacity and
    // width. Reusing a slot would tie two traits together, such as long streaks also being the
    // fast ones.
    const ParticleValues r(i, look.seed);
    const double length = look.lengthBase + look.lengthSpread * r(2);
    // The top end; the streak enters fully above the area and leaves fully below it.
    const double y = wrapInto(r(4) * h + (look.speedBase + look.speedSpread * r(1)) * t, h + length) -
                     length;
    // The lower a streak, the further left.
    const double x = r(3) * (w + look.span) - look.span / 2 - look.lean * y;
    const QPointF top(x, y);
    // Uses the same slope as x above, so a streak points along its own path: with a lean of 0.2,
    // falling 10 moves it 2 to the left.
    const QPointF bottom(x - look.lean * length, y + length);
    // The cycle must be above zero and no larger than the number of colors.
    const QColor color = QColor::fromRgba(look.colors[static_cast<size_t>(i % look.cycle)]);
    const double strength = look.opacityBase + look.opacitySpread * r(5);
    const double width = look.widthBase + look.widthSpread * r(6);
    if (look.fades) {
      const QGradientStops stops{{0.0, atOpacity(color, 0)}, {1.0, atOpacity(color, strength)}};
      canvas.drawLine({top, bottom}, DrawPaint::strokeOf(DrawGradient::linear(top, bottom, stops),
                                                         width, Qt::RoundCap));
    } else {
      canvas.drawLine({top, bottom},
                      DrawPaint::strokeOf(atOpacity(color, strength), width, Qt::RoundCap));
    }
  }
}

void ptStormRain(DrawCanvas& canvas, QSizeF size, double t) {
  drawRainStreaks(canvas, size, t, kStormRainStreaks);
}

void ptNoirRain(DrawCanvas& canvas, QSizeF size, double t) {
  drawRainStreaks(canvas, size, t, kNoirRainStreaks);
}

void ptGothamSignal(DrawCanvas& canvas, QSizeF size, double t) {
  drawRainStreaks(canvas, size, t, kSkylineRainStreaks);
}

void ptNeonRain(DrawCanvas& canvas, QSizeF size, double t) {
  drawRainStreaks(canvas, size, t, kNeonRainStreaks);
  const NeonDropsLook& look = kNeonDropsLook;
  const double w = size.width();
  const double h = size.height();
  const DrawPaint drop = particleFill(look.color, look.opacity);
  const DrawPaint gloss = particleFill(0xFFFFFFFF, look.glossOpacity);
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues q(i, look.seed);
    // Runs from -8 to h + 8. A drop with q(4) at 1 has a radius of 4.2, so it is out of sight when
    // it jumps back to the top.
    const double y = wrapInto(q(3) * h + (4 + 9 * q(2)) * t, h + 16) - 8;
    // A slight wobble as it falls.
    const double x = q(1) * w + 2 * std::sin(0.04 * y + i);
    const double radius = 1.6 + 2.6 * q(4);
    canvas.drawCircle({x, y}, radius, drop);
    const double offset = look.glossOffset * radius;
    canvas.drawCircle({x - offset, y - offset}, look.glossScale * radius, gloss);
  }
}

}  // namespace nolvex::scene
