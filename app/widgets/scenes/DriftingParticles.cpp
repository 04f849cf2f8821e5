/*
 * Paints particle layers without storing a particle: every frame derives each one again from its
 * index, the layer's look and the scene time t. A ParticleValues built from index and seed
 * supplies the numbers that vary a particle's start, speed and size, and adding the index to a
 * sine's phase keeps neighbours out of step. Travel is start plus speed times t, folded back by
 * wrapInto. Where the wrap period is longer than the area and the result is shifted, the jump back
 * happens outside the edges. Within a particle, soft glows are drawn before the solid core so that
 * the core stays on top.
 */
#include "widgets/scenes/DriftingParticles.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/ParticleLooks.h"
#include "widgets/scenes/ParticleScheme.h"
#include "widgets/scenes/SceneShapes.h"

namespace nolvex::scene {

namespace {

// A closed petal of size s pointing up and down along the y axis.
DrawPath sakuraPetalPath(double s) {
  // Two curves mirrored about the y axis run from the top point to the bottom and back, so the
  // petal turns about its own middle.
  DrawPath petal;
  petal.moveTo({0, -s})
      .cubicTo({0.85 * s, -0.75 * s}, {0.9 * s, 0.55 * s}, {0, s})
      .cubicTo({-0.9 * s, 0.55 * s}, {-0.85 * s, -0.75 * s}, {0, -s})
      .close();
  return petal;
}

// A ten-point maple leaf of size s, its tip up.
DrawPath mapleLeafPath(double s) {
  // Corners for a leaf of size 1, with y pointing down: tips and notches alternate clockwise from
  // the top, and the left half mirrors the right. Multiplying by s gives the real size.
  constexpr std::array<QPointF, 10> kMapleLeafPoints{{{0, -1},
                                                      {0.35, -0.35},
                                                      {0.95, -0.15},
                                                      {0.45, 0.25},
                                                      {0.55, 0.85},
                                                      {0, 0.5},
                                                      {-0.55, 0.85},
                                                      {-0.45, 0.25},
                                                      {-0.95, -0.15},
                                                      {-0.35, -0.35}}};
  DrawPath leaf;
  leaf.moveTo(kMapleLeafPoints[0] * s);
  for (size_t k = 1; k < kMapleLeafPoints.size(); ++k) leaf.lineTo(kMapleLeafPoints[k] * s);
  leaf.close();
  return leaf;
}

// Draws a tumbling shape at (x, y): turned by `turn` radians and squeezed vertically by
// `squeeze`, so that it seems to turn over as it falls.
void drawTumbling(DrawCanvas& canvas, double x, double y, double turn, double squeeze,
                  const DrawPath& shape, const DrawPaint& paint) {
  // Restores the canvas at the end of the scope; otherwise each particle's move and turn would add
  // to the next one's. Translating first makes (x, y) the point the shape turns about.
  DrawCanvasSave saved(canvas);
  canvas.translate(x, y);
  canvas.rotate(degreesOf(turn));
  canvas.scale(1, squeeze);
  canvas.drawPath(shape, paint);
}

// Glow and core are tested separately, because at a low strength one may be too faint to show
// while the other still does. Both sizes are multiples of the same `size`, so their proportions
// hold for every particle.
void drawGlowAndCore(DrawCanvas& canvas, QPointF centre, double size, double strength,
                     const GlowCoreLook& look) {
  const double glow = look.glowOpacity * strength;
  if (particleShows(glow)) {
    canvas.drawCircle(centre, look.glowRadius * size,
                      particleFill(look.glowColor, glow, look.glowBlur));
  }
  const double core = look.coreOpacity * strength;
  if (particleShows(core)) {
    canvas.drawCircle(centre, look.coreRadius * size, particleFill(look.coreColor, core));
  }
}

}  // namespace

void ptSakuraPetals(DrawCanvas& canvas, QSizeF size, double t) {
  const SakuraPetalsLook& look = kSakuraPetalsLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    // Each index of r serves one purpose here: 1 and 2 the speeds, 3 and 4 the start, 5 the size,
    // 6 the turning. Using one twice would link two traits, such as large petals that always fall
    // fast.
    const ParticleValues r(i, look.seed);
    // The period is 60 wider than the area and the result is shifted by 30, so x runs from −30 to
    // w + 30 and the wrap is out of sight. For w = 800, a sum of 870 wraps to 10 and is drawn at
    // −20.
    const double x =
        wrapInto(r(3) * (w + 60) + (18 + 26 * r(1)) * t + 18 * std::sin(1.1 * t + i), w + 60) - 30;
    const double y = wrapInto(r(4) * (h + 40) + (14 + 22 * r(2)) * t, h + 40) - 20;
    const DrawPaint paint = particleFill(look.colors[static_cast<size_t>(i % 3)], look.opacity);
    // The squeeze stays between 0.45 and 1, so the petal never collapses to a line or flips over.
    // The added i starts each petal one radian further round than the one before.
    drawTumbling(canvas, x, y, (0.7 + 1.1 * r(6)) * t + i,
                 0.45 + 0.55 * std::abs(std::cos(1.3 * i + 1.6 * t)),
                 sakuraPetalPath(3.2 + 4.2 * r(5)), paint);
  }
}

// The same motion as the petals with slower travel and turning and a wider sway. The colour index
// cycles through four, so look.colors needs at least that many.
void ptMapleLeaves(DrawCanvas& canvas, QSizeF size, double t) {
  const MapleLeavesLook& look = kMapleLeavesLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    const double x =
        wrapInto(r(3) * (w + 60) + (14 + 20 * r(1)) * t + 22 * std::sin(0.9 * t + i), w + 60) - 30;
    const double y = wrapInto(r(4) * (h + 40) + (12 + 18 * r(2)) * t, h + 40) - 20;
    const DrawPaint paint = particleFill(look.colors[static_cast<size_t>(i % 4)], look.opacity);
    drawTumbling(canvas, x, y, (0.6 + 0.9 * r(6)) * t + i,
                 0.45 + 0.55 * std::abs(std::cos(i + 1.3 * t)), mapleLeafPath(4 + 4.5 * r(5)),
                 paint);
  }
}

void ptSnowflakes(DrawCanvas& canvas, QSizeF size, double t) {
  const SnowflakesLook& look = kSnowflakesLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    // The last term carries all flakes right at 5 pixels a second. The sway is faster than that at
    // its middle, so a flake swings both ways and gains ground only on average.
    const double x = wrapInto(r(3) * w + 22 * std::sin((0.6 + 0.7 * r(2)) * t + 1.9 * i) + 5 * t, w);
    // y runs from −12 to h + 12, so a flake leaves below the bottom edge before it returns above
    // the top.
    const double y = wrapInto(r(4) * (h + 24) + (14 + 28 * r(1)) * t, h + 24) - 12;
    const double radius = 1.1 + 2.8 * r(5);
    const double opacity = 0.32 + 0.56 * r(6);
    // Only the larger flakes get a halo, which goes under the flake and fades with its opacity.
    if (radius > look.haloFrom) {
      canvas.drawCircle({x, y}, look.haloScale * radius,
                        particleFill(look.haloColor, look.haloOpacity * opacity, look.haloBlur));
    }
    canvas.drawCircle({x, y}, radius, particleFill(look.flakeColor, opacity));
  }
}

void ptDandelions(DrawCanvas& canvas, QSizeF size, double t) {
  const DandelionsLook& look = kDandelionsLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    const double x = wrapInto(r(1) * (w + 40) + (12 + 14 * r(2)) * t, w + 40) - 20;
    // Seeds travel sideways only: the height sways by 18 pixels about a fixed start.
    const double y = wrapInto(r(3) * h + 18 * std::sin(1.4 * i + 0.9 * t), h);
    const double strength = 0.5 + 0.35 * pulse(i + 1.1 * t);
    const double s = 2 + 2.8 * r(4);
    // The stem starts at the head's centre and is about 2.06 × s long, so the head, drawn after it
    // with radius s, hides roughly the inner half.
    canvas.drawLine({{x, y}, {x - 0.5 * s, y + 2 * s}},
                    DrawPaint::strokeOf(atOpacity(QColor::fromRgba(look.stemColor),
                                                  look.stemOpacity * strength),
                                        look.stemWidth, Qt::RoundCap));
    canvas.drawCircle({x, y}, s, particleFill(look.headColor, strength));
  }
}

// Pollen drifts right at its own speed and bobs 14 pixels up and down. The pulse goes in as
// strength, so glow and core brighten together while the grain's size stays fixed.
void ptGoldenPollen(DrawCanvas& canvas, QSizeF size, double t) {
  const GoldenPollenLook& look = kGoldenPollenLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    const double x = wrapInto(r(1) * w + (9 + 10 * r(2)) * t, w);
    const double y = wrapInto(r(3) * h + 14 * std::sin(0.8 * t + i), h);
    drawGlowAndCore(canvas, {x, y}, 1.4 + 2.4 * r(4), 0.4 + 0.6 * pulse(i + 1.2 * t), look.grain);
  }
}

void ptCandySparkles(DrawCanvas& canvas, QSizeF size, double t) {
  const CandySparklesLook& look = kCandySparklesLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    // Height climbed, not y: it is subtracted from h + 16 below, so y goes from h + 16 up to −16.
    // With h = 600, a rise of 632 is the top end at −16, and the wrap restarts at 616.
    const double rise = wrapInto(r(2) * (h + 32) + (12 + 18 * r(1)) * t, h + 32);
    const QPointF at(wrapInto(r(3) * w + 16 * std::sin(1.4 * i + 0.9 * t), w), h + 16 - rise);
    const QRgb color = look.colors[static_cast<size_t>(i % 5)];
    const double s = 2.6 + 4.4 * r(4);
    // Cases 2 and 3 both fall to the default, so half the particles are glossy dots. Colours cycle
    // by five and shapes by four, so a pairing repeats only after 20 particles.
    switch (i % 4) {
      case 0:
        // The star shrinks through nothing and grows again, turned, while the factor is negative.
        drawFourPointStar(canvas, at, particleFill(color, look.starOpacity),
                          look.starScale * s * (0.45 + 0.55 * std::sin(i + 1.8 * t)));
        break;
      case 1:
        drawMiniHeart(canvas, at, particleFill(color, look.heartOpacity), look.heartScale * s);
        break;
      default:
        canvas.drawCircle(at, s, particleFill(color, look.dotOpacity));
        canvas.drawCircle(at - QPointF(look.glossOffset * s, look.glossOffset * s),
                          look.glossScale * s, particleFill(0xFFFFFFFF, look.glossOpacity));
        break;
    }
  }
}

void ptPastelHearts(DrawCanvas& canvas, QSizeF size, double t) {
  const PastelHeartsLook& look = kPastelHeartsLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    // The same climb as the candy sparkles with a margin of 20, so y goes from h + 20 to −20.
    const double rise = wrapInto(r(2) * (h + 40) + (10 + 18 * r(1)) * t, h + 40);
    const QPointF at(wrapInto(r(3) * w + 16 * std::sin(0.8 * t + i), w), h + 20 - rise);
    const QRgb color = look.colors[static_cast<size_t>(i % 4)];
    const double opacity = 0.28 + 0.3 * pulse(i + 1.4 * t);
    const double s = 3.2 + 4.8 * r(4);
    // Three shapes against four colours give twelve pairings before the pattern repeats. All three
    // shapes take the same pulsing opacity, scaled for stars and dots.
    switch (i % 3) {
      case 0:
        drawMiniHeart(canvas, at, particleFill(color, opacity), s);
        break;
      case 1:
        drawFourPointStar(canvas, at, particleFill(color, look.starOpacity * opacity),
                          look.starScale * s);
        break;
      default:
        canvas.drawCircle(at, look.dotScale * s,
                          particleFill(color, look.dotOpacity * opacity, look.dotBlur));
        break;
    }
  }
}

void ptPearlBubbles(DrawCanvas& canvas, QSizeF size, double t) {
  const PearlBubblesLook& look = kPearlBubblesLook;
  const double w = size.width();
  const double h = size.height();
  // These three paints do not depend on the particle, so they are built once before the loop.
  const DrawPaint bubble = particleFill(look.bubbleColor, look.bubbleOpacity);
  const DrawPaint ring = DrawPaint::strokeOf(
      atOpacity(QColor::fromRgba(look.ringColor), look.ringOpacity), look.ringWidth);
  const DrawPaint highlight = particleFill(0xFFFFFFFF, look.highlightOpacity);
  for (int i = 0; i < look.bubbleCount; ++i) {
    const ParticleValues r(i, look.bubbleSeed);
    const double rise = wrapInto(r(2) * (h + 32) + (14 + 26 * r(1)) * t, h + 32);
    const QPointF at(wrapInto(r(3) * w + 14 * std::sin(1.7 * i + 1.1 * t), w), h + 16 - rise);
    const double radius = 2.4 + 5.6 * r(4);
    canvas.drawCircle(at, radius, bubble);
    canvas.drawCircle(at, radius, ring);
    // The offset applies to both axes, which puts the highlight up and to the left at a fixed
    // share of the radius, whatever the bubble's size.
    const double offset = look.highlightOffset * radius;
    canvas.drawCircle(at - QPointF(offset, offset), look.highlightScale * radius, highlight);
  }
  // Glints use their own seed and do not rise: they sway about a fixed place, 18 pixels sideways
  // and 12 up and down.
  for (int i = 0; i < look.glintCount; ++i) {
    const ParticleValues q(i, look.glintSeed);
    const QPointF at(wrapInto(q(1) * w + 18 * std::cos(0.3 * t + i), w),
                     wrapInto(q(2) * h + 12 * std::sin(0.4 * t + i), h));
    canvas.drawCircle(at, look.glintRadius,
                      particleFill(look.glintColor,
                                   look.glintOpacity * (0.3 + 0.7 * pulse(i + 1.4 * t))));
  }
}

void ptEmbers(DrawCanvas& canvas, QSizeF size, double t) {
  const EmbersLook& look = kEmbersLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    // The start spreads over the height, the period is 24 pixels longer.
    const double rise = wrapInto(r(2) * h + (14 + 32 * r(1)) * t, h + 24);
    // 0 at the bottom and 1 at the top; the sway, heat and size below all follow it. The clamp
    // keeps rounding from pushing it past either end, where the sine of the heat would turn
    // negative.
    const double life = std::clamp(rise / (h + 24), 0.0, 1.0);
    const QPointF at(
        wrapInto(r(4) * w + std::sin((0.9 + r(3)) * t + 2.1 * i) * (16 + 24 * life), w),
        h + 12 - rise);
    // Heat is 0 at both ends of the climb, so an ember fades out before it wraps and fades in
    // afterwards. At life 0.5 it is at full heat, with 0.775 of its starting radius and a sway of
    // 28 pixels.
    const double heat = look.heat * std::sin(std::numbers::pi * life);
    const double radius = (1.2 + 2.2 * r(5)) * (1 - 0.45 * life);
    const QRgb color = i % 3 == 0 ? look.paleColor : look.hotColor;
    canvas.drawCircle(at, look.glowScale * radius,
                      particleFill(color, look.glowOpacity * heat, look.glowBlur));
    canvas.drawCircle(at, radius, particleFill(color, heat));
  }
}

void ptCrystalDust(DrawCanvas& canvas, QSizeF size, double t) {
  const CrystalDustLook& look = kCrystalDustLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    // Time is subtracted from y, so the dust rises. The sum turns negative in the long run and
    // relies on wrapInto to bring it back between 0 and h.
    const QPointF at(wrapInto(r(1) * w + 14 * std::sin(0.35 * t + i), w),
                     wrapInto(r(2) * h - (4 + 8 * r(3)) * t, h));
    const double twinkle = 0.25 + 0.75 * pulse((1.2 + 2 * r(4)) * t + i);
    const double s = 1.6 + 3.8 * r(5);
    const QRgb color = look.colors[static_cast<size_t>(i % 4)];
    // Every third particle is a star whose twinkle scales both size and opacity; the others keep
    // their size and change only in opacity.
    if (i % 3 == 0) {
      drawFourPointStar(canvas, at, particleFill(color, look.starOpacity * twinkle),
                        look.starScale * s * twinkle);
    } else {
      canvas.drawCircle(at, look.glowScale * s,
                        particleFill(color, look.glowOpacity * twinkle, look.glowBlur));
      canvas.drawCircle(at, look.coreScale * s, particleFill(color, look.coreOpacity * twinkle));
    }
  }
}

void ptWarmDust(DrawCanvas& canvas, QSizeF size, double t) {
  const WarmDustLook& look = kWarmDustLook;
  const double w = size.width();
  const double h = size.height();
  for (int i = 0; i < look.count; ++i) {
    const ParticleValues r(i, look.seed);
    // The sway peaks at about 6.2 pixels a second against a steady 2.5 to the right, so motes
    // wander back and forth while the layer slowly moves right.
    const QPointF at(wrapInto(r(1) * w + 22 * std::sin(1.4 * i + 0.28 * t) + 2.5 * t, w),
                     wrapInto(r(2) * h - (3.5 + 5.5 * r(3)) * t, h));
    drawGlowAndCore(canvas, at, 1.2 + 2.4 * r(4), 0.32 + 0.68 * pulse(2.1 * i + 0.9 * t),
                    look.mote);
  }
}

}  // namespace nolvex::scene
