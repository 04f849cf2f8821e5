/*
 * Paints the pond from back to front: still water with pebbles, drifting light patches, each koi
 * with its ripple, then the lily pads over them all. For each fish, bgKoiPond asks the model for a
 * motion and a scaled length, and drawKoi builds one spine and one outline from them. The helpers
 * for tail, fins, markings and head share that spine and draw in the fish's own frame, so they
 * rely on the translation and rotation drawKoi has set. The ripple is drawn in pond coordinates
 * instead.
 */
#include "widgets/scenes/KoiPond.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/KoiLooks.h"
#include "widgets/scenes/KoiModel.h"
#include "widgets/scenes/ParticleScheme.h"
#include "widgets/scenes/SceneDrawings.h"
#include "widgets/scenes/SceneHash.h"
#include "widgets/scenes/SceneShapes.h"

namespace nolvex::scene {

namespace {

constexpr int kKoiLastPoint = kKoiSpinePoints - 1;

// Clamping the index lets callers step past either end of the spine and get the end point.
QPointF koiPoint(const KoiSpine& spine, int i) {
  return spine[static_cast<size_t>(std::clamp(i, 0, kKoiLastPoint))];
}

QPointF koiDirection(double angle) {
  return {std::cos(angle), std::sin(angle)};
}

// Takes the full width and height, not radii.
QRectF koiOvalAt(QPointF centre, double width, double height) {
  return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

// QColor::fromRgba keeps the alpha byte, which the plain QColor(QRgb) constructor ignores.
QColor koiColor(QRgb rgb, double opacity = 1) {
  return atOpacity(QColor::fromRgba(rgb), opacity);
}

void drawKoiTail(DrawCanvas& canvas, const KoiSpine& spine, QColor base, double length,
                 double swimPhase, double burst) {
  const double b = 0.25 * length;
  const QPointF tail = koiPoint(spine, kKoiLastPoint);
  // Measuring over the last two segments, from point 14 to 16, gives the direction in which the
  // body ends, so the fin continues its curve.
  const QPointF along = tail - koiPoint(spine, kKoiLastPoint - 2);
  const double a = std::atan2(along.y(), along.x());
  // The spine's wave has phase swimPhase - 3.2 at its end; the further 0.9 makes the fin lag
  // behind the body. The swing grows from 0.35 radians at rest to 0.7 at the height of a burst.
  const double swish = std::sin(swimPhase - 3.2 - 0.9) * (0.35 + 0.35 * burst);
  const QPointF side(-std::sin(a), std::cos(a));
  const double reach = 0.42 * length;
  const QGradientStops stops{{0.0, atOpacity(base, 0.85)}, {1.0, atOpacity(base, 0.18)}};
  // The gradient ends at the distance of the lobe tips, so the fin thins from 0.85 opacity at its
  // root to 0.18 at the tip.
  const DrawPaint fin = DrawPaint::fill(DrawGradient::radial(tail, reach, stops));
  const DrawPaint ray = DrawPaint::strokeOf(atOpacity(Qt::white, 0.18), 0.6);
  for (int z : {-1, 1}) {
    const double delta = 0.55 * z;
    const QPointF tip = tail + reach * koiDirection(a + delta + swish);
    const QPointF first = tail + 0.55 * reach * koiDirection(a + 0.3 * delta) + 0.55 * b * z * side;
    // This control point does not depend on z, so both lobes share it and meet along the middle of
    // the fin.
    const QPointF second = tail + 0.8 * reach * koiDirection(a + 1.3 * swish);
    DrawPath lobe;
    lobe.moveTo(tail).quadTo(first, tip).quadTo(second, tail).close();
    canvas.drawPath(lobe, fin);
    // The rays end a quarter, a half and three quarters of the way from the shared control point
    // to the tip.
    for (int n = 1; n <= 3; ++n) canvas.drawLine({tail, second + n / 4.0 * (tip - second)}, ray);
  }
}

void drawKoiFins(DrawCanvas& canvas, const KoiSpine& spine, QColor base, double length,
                 double swimPhase, double burst) {
  const double b = 0.25 * length;
  const DrawPaint pectoral = DrawPaint::fill(atOpacity(base, 0.6));
  for (int z : {-1, 1}) {
    const QPointF q = koiPoint(spine, 4) + 0.85 * z * koiHalfWidth(0.22, b) * koiNormal(spine, 4);
    // Half the swim phase makes these fins beat at half the tail's rate, and adding z sets the two
    // of them 2 radians apart. The angle peaks at 0.9 + 0.35 + 0.3 = 1.55, just under a quarter
    // turn, so c stays negative.
    const double alpha = 0.9 + 0.35 * std::sin(0.5 * swimPhase + z) + 0.3 * burst;
    const double c = -std::cos(alpha);
    const double d = z * std::sin(alpha);
    DrawPath fin;
    fin.moveTo(q)
        .quadTo({q.x() + 0.05 * length * c + 0.05 * length, q.y() + 0.2 * length * d},
                {q.x() + 0.2 * length * c, q.y() + 0.2 * length * d})
        .quadTo({q.x() + 0.14 * length * c, q.y() + 0.04 * length * d},
                {q.x() - 0.06 * length, q.y()})
        .close();
    canvas.drawPath(fin, pectoral);
  }
  const DrawPaint pelvic = DrawPaint::fill(atOpacity(base, 0.45));
  for (int z : {-1, 1}) {
    // The oval's centre lies 0.12 b outside the body edge and its half height is 0.14 b, so a thin
    // strip stays tucked under the body, which is painted later.
    const QPointF at = koiPoint(spine, 9) + z * (koiHalfWidth(0.55, b) + 0.12 * b) * koiNormal(spine, 9);
    canvas.drawOval(koiOvalAt(at, 0.1 * length, 0.28 * b), pelvic);
  }
}

// Blotches, accent spots, scales, the back line and the flank shading, clipped to the body.
void drawKoiMarkings(DrawCanvas& canvas, const KoiSpine& spine, const KoiPalette& palette,
                     double length, int number) {
  const double b = 0.25 * length;
  // Maps u to the nearest of the 17 spine points: 0.3 gives 4.8 and so point 5. The width is still
  // taken at the exact u.
  const auto spineIndex = [](double u) {
    return std::clamp(static_cast<int>(std::lround(16 * u)), 0, kKoiLastPoint);
  };
  const DrawPaint blotch = DrawPaint::fill(koiColor(palette.pattern), 0.8);
  for (int j = 0; j < 5; ++j) {
    // A stride of 7 with five slots gives every fish its own hash indices: fish 0 uses 0 to 4,
    // fish 1 uses 7 to 11. The pattern depends on the number alone, so it does not flicker between
    // frames.
    const int i = 7 * number + j;
    // A skipped slot leaves a gap, and the others keep their places because each slot has its own
    // index.
    if (hash(i, 834) < 0.25) continue;
    const double u = 0.08 + 0.17 * j + 0.06 * (hash(i, 830) - 0.5);
    const int kappa = spineIndex(u);
    const double side = 1.3 * (hash(i, 831) - 0.5);
    const QPointF at =
        koiPoint(spine, kappa) + side * koiHalfWidth(u, b) * koiNormal(spine, kappa);
    canvas.drawOval(
        koiOvalAt(at, length * (0.16 + 0.12 * hash(i, 832)), b * (0.9 + 0.6 * hash(i, 833))),
        blotch);
  }
  if (qAlpha(palette.accent) != 0) {
    const DrawPaint spot = DrawPaint::fill(QColor::fromRgba(palette.accent));
    for (int j = 0; j < 3; ++j) {
      const int i = 11 * number + j;
      const double u = 0.25 + 0.2 * j + 0.05 * hash(i, 835);
      const int kappa = spineIndex(u);
      const double side = hash(i, 836) - 0.5;
      const QPointF at =
          koiPoint(spine, kappa) + side * koiHalfWidth(u, b) * koiNormal(spine, kappa);
      canvas.drawOval(koiOvalAt(at, 0.09 * length, 0.5 * b), spot);
    }
  }
  // Half circles open toward the head.
  const DrawPaint scale = DrawPaint::strokeOf(atOpacity(Qt::white, 0.12), 0.5);
  for (int j = 3; j <= 13; j += 2) {
    // The rows sit at every second spine point and scale their offsets by the local half-width, so
    // they narrow with the body and bend with it.
    for (double offset : {-0.45, 0.0, 0.45}) {
      const QPointF at = koiPoint(spine, j) +
                         offset * koiHalfWidth(j / 16.0, b) * koiNormal(spine, j);
      DrawPath arc;
      addArc(arc, at, 0.16 * b, std::numbers::pi / 2, std::numbers::pi);
      canvas.drawPath(arc, scale);
    }
  }
  DrawPaint backLine = DrawPaint::strokeOf(atOpacity(Qt::white, 0.16), 0.35 * b, Qt::RoundCap);
  backLine.blurSigma = 0.2 * b;
  // Points 1 to 13 only, so the line stops short of both nose and tail.
  canvas.drawPath(smoothPath(std::span<const QPointF>(spine).subspan(1, 13)), backLine);
  std::vector<QPointF> left;
  std::vector<QPointF> right;
  for (int i = 0; i < kKoiSpinePoints; ++i) {
    const double u = static_cast<double>(i) / kKoiLastPoint;
    const QPointF offset = koiHalfWidth(u, b) * koiNormal(spine, i);
    left.push_back(koiPoint(spine, i) + offset);
    right.push_back(koiPoint(spine, i) - offset);
  }
  DrawPaint flank = DrawPaint::strokeOf(atOpacity(Qt::black, 0.12), 0.3 * b);
  flank.blurSigma = 0.15 * b;
  // These strokes are centred on the body's edge, and the caller's clip removes the outer half.
  // What remains is a soft shade along the inside of each flank.
  canvas.drawPath(smoothPath(left), flank);
  canvas.drawPath(smoothPath(right), flank);
}

void drawKoiHead(DrawCanvas& canvas, const KoiSpine& spine, QColor base, double length,
                 double swimPhase) {
  const double b = 0.25 * length;
  // The head parts have fixed positions along the length but follow the first spine point
  // sideways, so they sway with the head.
  const double y0 = spine[0].y();
  const DrawPaint eye = DrawPaint::fill(koiColor(kKoiPondLook.eyeColor));
  const DrawPaint glint = DrawPaint::fill(atOpacity(Qt::white, 0.8));
  const DrawPaint barbel = DrawPaint::strokeOf(atOpacity(base, 0.8), 0.8, Qt::RoundCap);
  for (int z : {-1, 1}) {
    canvas.drawCircle({0.4 * length, y0 + 0.5 * z * b}, 0.022 * length, eye);
    canvas.drawCircle({0.406 * length, y0 + 0.5 * z * b - 0.006 * length}, 0.007 * length, glint);
    canvas.drawLine({{0.53 * length, y0 + 0.18 * z * b},
                     {0.6 * length, y0 + 0.42 * z * b + 0.015 * length * std::sin(z + 0.6 * swimPhase)}},
                    barbel);
  }
}

// The ripple a burst leaves behind the fish: it widens and fades over three seconds.
void drawKoiRipple(DrawCanvas& canvas, const KoiMotion& motion, double length) {
  // The ripple's timing is separate from the 1.6 second dart, so it goes on spreading after the
  // fish has slowed.
  if (!(motion.sinceBurst < 3)) return;
  const double rho = std::clamp(motion.sinceBurst / 3, 0.0, 1.0);
  const QPointF centre = motion.position - 0.55 * length * koiDirection(motion.heading);
  // At 1.5 seconds rho is 0.5 and grow 0.6: an oval 1.2 lengths wide and 0.78 high at opacity 0.2.
  // Opacity and line width both reach zero at three seconds, so it ends without a visible cut.
  const double grow = 0.15 + 0.9 * rho;
  canvas.drawOval(koiOvalAt(centre, 2 * grow * length, 1.3 * grow * length),
                  DrawPaint::strokeOf(atOpacity(Qt::white, 0.4 * (1 - rho)), 1.4 * (1 - rho)));
}

// Pad i of the given radius about the origin: its soft shadow, the leaf with its notch and edge,
// and on every few pads a flower.
void drawKoiPad(DrawCanvas& canvas, int i, double radius) {
  const KoiPondLook& look = kKoiPondLook;
  const int seed = look.padSeed;
  const QPointF centre(0, 0);
  // The arc leaves out padNotch radians, and starting at the centre turns that gap into a wedge.
  // The hash turns the wedge differently for each pad, and the shadow uses the same turn as the
  // leaf.
  const auto padPath = [&](QPointF at) {
    DrawPath pad;
    pad.moveTo(at);
    addArc(pad, at, radius, 2 * std::numbers::pi * hash(i, seed + 3) + look.padNotch / 2,
           2 * std::numbers::pi - look.padNotch);
    pad.close();
    return pad;
  };
  canvas.drawPath(padPath(centre + QPointF(0.12 * radius, 0.18 * radius)),
                  DrawPaint::fill(koiColor(look.padShadow, look.padShadowOpacity),
                                  look.padShadowBlur));
  const DrawPath pad = padPath(centre);
  canvas.drawPath(pad, DrawPaint::fill(koiColor(look.padColor)));
  canvas.drawPath(pad, DrawPaint::strokeOf(koiColor(look.padEdge, look.padEdgeOpacity), 1));
  // With six pads and a step of 3, pads 0 and 3 flower.
  if (i % look.flowerEvery != 0) return;
  const DrawPaint petal = DrawPaint::fill(koiColor(look.petalColor, look.petalOpacity));
  for (int j = 0; j < 6; ++j) {
    const QPointF at = centre + 0.22 * radius * koiDirection(2 * std::numbers::pi * j / 6);
    canvas.drawOval(koiOvalAt(at, 0.42 * radius, 0.2 * radius), petal);
  }
  canvas.drawCircle(centre, 0.12 * radius, DrawPaint::fill(koiColor(look.heartColor)));
}

void drawKoiPads(DrawCanvas& canvas, QSizeF size, double t, double k) {
  const KoiPondLook& look = kKoiPondLook;
  const double w = size.width();
  const double h = size.height();
  // Pads use four seeds in a row: x, y, radius and, in drawKoiPad, the notch's turn. Another use
  // of 821 to 823 would tie its values to theirs.
  const int seed = look.padSeed;
  for (int i = 0; i < look.padCount; ++i) {
    // The pads rock sideways by 3 pixels.
    const QPointF centre(w * (0.08 + 0.84 * hash(i, seed)) + 3 * std::sin(i + 0.2 * t),
                         h * (0.1 + 0.8 * hash(i, seed + 1)));
    const double radius = (16 + 14 * hash(i, seed + 2)) * k;
    // A pad only rocks sideways: drawn once about its centre, with room for its soft shadow, and
    // moved there.
    const double reach = 0.25 * radius + 3 * look.padShadowBlur;
    // Restores the canvas at the end of each pass; otherwise every pad would be shifted by all
    // those before it.
    DrawCanvasSave at(canvas);
    canvas.translate(centre.x(), centre.y());
    // The key carries the index because pads differ in radius, notch and flower. For a radius of
    // 20 the reach is 17, which holds the shadow's 3.6 offset plus three blurs of 4.
    canvas.drawStill(QStringLiteral("koiPond/pad%1").arg(i),
                     QRectF(-radius - reach, -radius - reach, 2 * (radius + reach),
                            2 * (radius + reach)),
                     [&](DrawCanvas& still) { drawKoiPad(still, i, radius); });
  }
}

}  // namespace

void drawKoi(DrawCanvas& canvas, QPointF centre, const KoiPalette& palette, double heading,
             double length, double swimPhase, double bend, double burst, int number) {
  DrawCanvasSave saved(canvas);
  canvas.translate(centre.x(), centre.y());
  canvas.rotate(degreesOf(heading));
  // One spine and one outline serve the shadow, the fill, the clip and the attached parts, so they
  // stay aligned within a frame.
  const KoiSpine spine = koiSpine(length, burst, swimPhase, bend);
  const DrawPath body = koiBodyPath(spine, length);
  const QColor base = koiColor(palette.base);
  {
    // The inner save confines the shadow's offset to the shadow.
    DrawCanvasSave shadow(canvas);
    canvas.translate(0.09 * length, 0.14 * length);
    canvas.drawPath(body, DrawPaint::fill(koiColor(kKoiPondLook.shadowColor,
                                                   kKoiPondLook.shadowOpacity),
                                          0.07 * length));
  }
  // Tail and fins come before the body fill so that it covers their roots.
  drawKoiTail(canvas, spine, base, length, swimPhase, burst);
  drawKoiFins(canvas, spine, base, length, swimPhase, burst);
  canvas.drawPath(body, DrawPaint::fill(base));
  {
    // The clip must end before the head is drawn, since the barbels reach 0.6 of the length,
    // beyond the nose at 0.56.
    DrawCanvasSave clipped(canvas);
    canvas.clipPath(body);
    drawKoiMarkings(canvas, spine, palette, length, number);
  }
  drawKoiHead(canvas, spine, base, length, swimPhase);
}

void bgKoiPond(DrawCanvas& canvas, QSizeF size, double t) {
  const KoiPondLook& look = kKoiPondLook;
  const double w = size.width();
  const double h = size.height();
  const double shortest = std::min(w, h);
  // On a shorter side of 390 pixels k is 1.5, so a koi of 50 reference pixels becomes 75 long.
  const double k = shortest / look.referenceSide;
  const QPointF light(look.waterX * w, look.waterY * h);
  // The water and the pebbles on its floor never move: one still picture per size.
  canvas.drawStill(QStringLiteral("koiPond/water"), QRectF(QPointF(0, 0), size), [&](DrawCanvas& floor) {
    QGradientStops water;
    // The loop counts the colours but reads the stops too, so both arrays need the same length.
    for (size_t n = 0; n < look.water.size(); ++n) {
      water.append({look.waterStops[n], QColor::fromRgba(look.water[n])});
    }
    floor.drawRect(QRectF(0, 0, w, h),
                   DrawPaint::fill(DrawGradient::radial(light, look.waterRadius * shortest, water)));
    const DrawPaint pebble = DrawPaint::fill(koiColor(look.pebbleColor, look.pebbleOpacity));
    // Pebbles use pebbleSeed and the two seeds after it, 801 to 803, which is why the patches can
    // start at 804.
    for (int i = 0; i < look.pebbleCount; ++i) {
      floor.drawCircle({hash(i, look.pebbleSeed) * w, hash(i, look.pebbleSeed + 1) * h},
                       2 + 5 * hash(i, look.pebbleSeed + 2), pebble);
    }
  });
  for (int i = 0; i < look.patchCount; ++i) {
    // Sideways a patch takes about 90 seconds for a full swing and up and down about 126, so its
    // track is slow to repeat. Centres stay within the middle 80 percent of the area.
    const QPointF centre(w * (0.1 + 0.8 * (0.5 + 0.5 * std::sin(1.7 * i + 0.07 * t))),
                         h * (0.1 + 0.8 * (0.5 + 0.5 * std::cos(2.3 * i + 0.05 * t))));
    // A patch keeps its size and light and only drifts: one picture, moved.
    const double radius = shortest * (0.18 + 0.1 * hash(i, look.patchSeed));
    DrawCanvasSave at(canvas);
    canvas.translate(centre.x(), centre.y());
    canvas.drawStill(QStringLiteral("koiPond/patch"), QRectF(-radius, -radius, 2 * radius, 2 * radius),
                     [&](DrawCanvas& patch) {
                       softGlow(patch, {0, 0}, QColor::fromRgba(look.patchColor), radius,
                                look.patchOpacity);
                     });
  }
  // Each koi needs its own entry in palettes, so koiCount must not exceed that array's size. Later
  // fish, and their ripples, cover earlier ones.
  for (int c = 0; c < look.koiCount; ++c) {
    const KoiMotion motion = koiMotionAt(c, size, t);
    // koiMotionAt does not return the length, so it is read here with the real scale.
    const double length = koiTraits(c, k).length;
    drawKoiRipple(canvas, motion, length);
    drawKoi(canvas, motion.position, look.palettes[static_cast<size_t>(c)], motion.heading, length,
            motion.swimPhase, motion.bend, motion.burst, c);
  }
  drawKoiPads(canvas, size, t, k);
}

}  // namespace nolvex::scene
