/*
 * Paints the pieces that scenes are put together from: radial glows, hill outlines, rows of
 * buildings, clouds and bands of light. What looks random comes from hash() on an index and a salt
 * or seed, so the same arguments give the same picture and nothing is kept between frames. The
 * skyline runs in levels: two rows, each walked building by building, with every building's box
 * handed on to the roof and window helpers. Depth comes from paint order alone, later shapes
 * covering earlier ones.
 */
#include "widgets/scenes/SceneDrawings.h"

#include <array>
#include <cmath>
#include <numbers>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex::scene {

namespace {

struct CloudPuff {
  double dx, dy, r;
};

// In cloud units: one unit is a logical pixel at scale 1.
constexpr std::array<CloudPuff, 5> kCloudPuffs{{
    {-54, 12, 34},
    {-24, -6, 44},
    {16, -14, 50},
    {52, 4, 38},
    {78, 18, 28},
}};

// The passes are painted in array order, so each one partly covers the one before. The shifts are
// in cloud units and grow with the cloud's scale; the blur is passed on unscaled.
struct CloudPass {
  QRgb color;
  double opacity;
  double blur;
  double shiftX, shiftY;
  double radiusShare;
};

constexpr std::array<CloudPass, 3> kCloudPasses{{
    {0xFFA7C6EB, 0.55, 8, 0, 10, 1.0},  // shadow
    {0xFFF3F8FF, 0.88, 4, 0, 0, 0.94},  // body
    {0xFFFFFDF8, 0.94, 3, 4, -7, 0.7},  // highlight
}};

constexpr int kAuroraPoints = 29;
// Window slots step 7 pixels across and 9.1 down; a lit window is 2.6 × 3.4.
constexpr double kWindowStepX = 7;
constexpr double kWindowStepY = 9.1;
constexpr QSizeF kWindowSize{2.6, 3.4};
// The share of its 50-second cycle in which a window that can light is lit.
constexpr double kWindowLitShareOfCycle = 0.92;
// 0.02 cycles a second make the 50-second cycle: 46 seconds lit, 4 dark.
constexpr double kWindowCycleRate = 0.02;

void drawSkylineRoof(DrawCanvas& canvas, const SkylineRow& row, int b, double x, double w,
                     double top, double bh) {
  const double g = hash(b, row.salt + 2);
  const DrawPaint body = DrawPaint::fill(row.color);
  if (row.spires && g > 0.62) {
    DrawPath spire;
    spire.moveTo({x + 0.25 * w, top})
        .lineTo({x + 0.5 * w, top - 0.38 * bh})
        .lineTo({x + 0.75 * w, top})
        .close();
    canvas.drawPath(spire, body);
  } else if (row.spires && g > 0.34) {
    // Each step reaches one pixel into what lies below it, so no seam shows between them.
    canvas.drawRect(QRectF(QPointF(x + 0.18 * w, top - 0.08 * bh), QPointF(x + 0.82 * w, top + 1)),
                    body);
    canvas.drawRect(
        QRectF(QPointF(x + 0.36 * w, top - 0.15 * bh), QPointF(x + 0.64 * w, top - 0.08 * bh + 1)),
        body);
  } else if (!row.spires && g > 0.6) {
    const double q = 0.32 * w;
    // The tank starts 0.2 to 0.6 of the way across and is 0.32 wide, so it ends at 0.92 at most
    // and stays on its roof.
    const double u = x + (0.2 + 0.4 * hash(b, row.salt + 3)) * w;
    canvas.drawRect(QRectF(QPointF(u, top - 1.1 * q), QPointF(u + q, top - 0.3 * q)), body);
    canvas.drawRect(QRectF(QPointF(u + 0.1 * q, top - 0.32 * q), QPointF(u + 0.1 * q + 1.2, top)),
                    body);
    canvas.drawRect(QRectF(QPointF(u + 0.85 * q, top - 0.32 * q), QPointF(u + 0.85 * q + 1.2, top)),
                    body);
  }
}

void drawSkylineWindows(DrawCanvas& canvas, const SkylineRow& row, double t,
                        const QColor& windowColor, int b, double x, double w, double top,
                        double bh) {
  const int columns = static_cast<int>(std::floor(w / kWindowStepX));
  const int rows = static_cast<int>(std::floor(bh / kWindowStepY));
  // The last slot is left out to keep a margin at the far wall. A building 70 pixels wide has 10
  // columns and uses 0 to 8; the last window spans 60 to 62.6. Below 14 pixels no window fits.
  for (int i = 0; i <= columns - 2; ++i) {
    for (int j = 0; j <= rows - 2; ++j) {
      const int k = 977 * b + 31 * i + j;
      // This draw does not depend on t: a slot that fails it stays dark for good.
      if (hash(k, row.salt + 4) > row.litShare) continue;
      // The hash shifts each window's cycle so that they don't all go dark together. With a shift
      // of 0.5 the window is dark from about t = 21 to t = 25.
      if (fractionOf(kWindowCycleRate * t + hash(k, row.salt + 5)) > kWindowLitShareOfCycle) {
        continue;
      }
      const QRectF window(QPointF(x + 4 + kWindowStepX * i, top + 5 + kWindowStepY * j),
                          kWindowSize);
      canvas.drawRect(window,
                      DrawPaint::fill(atOpacity(windowColor, 0.35 + 0.5 * hash(k, row.salt + 6))));
    }
  }
}

}  // namespace

void softGlow(DrawCanvas& canvas, QPointF centre, const QColor& color, double radius,
              double opacity) {
  // The negated comparisons also turn away NaN, which a plain test for values at or below 0 would
  // let through.
  if (!(radius > 0) || !(opacity > 0)) return;
  const QGradientStops stops{{0.0, atOpacity(color, opacity)}, {1.0, atOpacity(color, 0)}};
  canvas.drawCircle(centre, radius, DrawPaint::fill(DrawGradient::radial(centre, radius, stops)));
}

// The sine ties neighbouring points into a long swell and the hash roughens it. Both are
// subtracted because y grows downwards.
double ridgeCrest(int k, int seed, double amplitude, double base) {
  return base - 0.5 * amplitude * std::sin(0.9 * k + seed) - 0.55 * amplitude * hash(k, seed);
}

void drawMountainRidge(DrawCanvas& canvas, QSizeF size, const QColor& color, int seed,
                       double amplitude, double base) {
  const double w = size.width();
  const double h = size.height();
  std::array<double, kRidgeCrestPoints> crest{};
  for (int k = 0; k < kRidgeCrestPoints; ++k) {
    crest[static_cast<size_t>(k)] = ridgeCrest(k, seed, amplitude, base) * h;
  }
  constexpr int kSpans = kRidgeCrestPoints - 1;
  DrawPath ridge;
  ridge.moveTo({0, h}).lineTo({0, crest[0]});
  // Crest points serve as control points and the curve runs through the midpoints between them,
  // which keeps its direction continuous at every joint. The last curve ends at 27/28 of the
  // width, and a straight line covers the rest.
  for (int k = 0; k < kSpans; ++k) {
    const double yk = crest[static_cast<size_t>(k)];
    const double next = crest[static_cast<size_t>(k + 1)];
    ridge.quadTo({static_cast<double>(k) / kSpans * w, yk},
                 {(2.0 * k + 1) / (2.0 * kSpans) * w, (yk + next) / 2});
  }
  ridge.lineTo({w, crest[kSpans]}).lineTo({w, h}).close();
  canvas.drawPath(ridge, DrawPaint::fill(color));
}

void drawSkylineRow(DrawCanvas& canvas, QSizeF size, double t, const QColor& windowColor,
                    const SkylineRow& row) {
  const double width = size.width();
  const double height = size.height();
  double x = -8;
  for (int b = 0; x < width + 8; ++b) {
    // Buildings take 4.5 to 10.5 percent of the width, so for a positive width x advances on every
    // turn and the loop ends.
    const double w = width * (0.045 + 0.06 * hash(b, row.salt));
    const double bh = height * (row.minH + (row.maxH - row.minH) * hash(b, row.salt + 1));
    const double top = height - bh;
    // The extra pixel narrows the gap to the next building: at a width of 1000 the gap of 4
    // becomes 3, and at 250 it closes.
    canvas.drawRect(QRectF(QPointF(x, top), QPointF(x + w + 1, height)),
                    DrawPaint::fill(row.color));
    drawSkylineRoof(canvas, row, b, x, w, top, bh);
    if (row.litShare > 0) drawSkylineWindows(canvas, row, t, windowColor, b, x, w, top, bh);
    x += w + 0.004 * width;
  }
}

void drawSkyline(DrawCanvas& canvas, QSizeF size, const QColor& farColor, bool spires,
                 const QColor& nearColor, double t, int salt, const QColor& windowColor) {
  drawSkylineRow(canvas, size, t, windowColor, {salt, 0.16, 0.34, farColor, spires, 0.06});
  // A row uses the salts from its own up to 6 above; the step of 50 keeps the two rows' draws
  // apart.
  drawSkylineRow(canvas, size, t, windowColor, {salt + 50, 0.10, 0.26, nearColor, spires, 0.14});
  const double w = size.width();
  const double h = size.height();
  const QGradientStops haze{{0.0, atOpacity(farColor, 0)}, {1.0, atOpacity(farColor, 0.55)}};
  canvas.drawRect(QRectF(QPointF(0, 0.82 * h), QPointF(w, h)),
                  DrawPaint::fill(DrawGradient::linear({0, 0.82 * h}, {0, h}, haze)));
}

void drawPainterlyCloud(DrawCanvas& canvas, QPointF centre, double scale) {
  // The pass is the outer loop so that the whole shadow lies under the whole body; swapping the
  // loops would lay one puff's shadow over its neighbour's body.
  for (const CloudPass& pass : kCloudPasses) {
    const DrawPaint paint =
        DrawPaint::fill(atOpacity(QColor::fromRgba(pass.color), pass.opacity), pass.blur);
    for (const CloudPuff& puff : kCloudPuffs) {
      canvas.drawCircle({centre.x() + (puff.dx + pass.shiftX) * scale,
                         centre.y() + (puff.dy + pass.shiftY) * scale},
                        pass.radiusShare * puff.r * scale, paint);
    }
  }
}

void drawAuroraRibbon(DrawCanvas& canvas, QSizeF size, const QColor& left, const QColor& right,
                      double opacity, double amplitude, double phase, double thickness,
                      double level) {
  const double w = size.width();
  const double h = size.height();
  constexpr int kSpans = kAuroraPoints - 1;
  DrawPath ribbon;
  for (int k = 0; k < kAuroraPoints; ++k) {
    const double theta = static_cast<double>(k) / kSpans * std::numbers::pi;
    // Two waves run against each other as the phase grows, the second at 0.35 of the strength. The
    // line strays at most 1.35 × amplitude × height from its level: 135 pixels for 0.1 at a height
    // of 1000.
    const QPointF point(static_cast<double>(k) / kSpans * w,
                        level * h + amplitude * h * std::sin(2.2 * theta + phase) +
                            0.35 * amplitude * h * std::cos(4 * theta - 0.7 * phase));
    if (k == 0) {
      ribbon.moveTo(point);
    } else {
      ribbon.lineTo(point);
    }
  }
  const QGradientStops stops{{0.0, atOpacity(left, 0)},
                             {0.28, atOpacity(left, opacity)},
                             {0.72, atOpacity(right, opacity)},
                             {1.0, atOpacity(right, 0)}};
  // The gradient is tied to the area's width and not to the wave, so the fades at both edges stay
  // in place while the ribbon moves.
  DrawPaint paint = DrawPaint::strokeOf(DrawGradient::linear({0, level * h}, {w, level * h}, stops),
                                        thickness, Qt::RoundCap);
  paint.blurSigma = 0.48 * thickness;
  canvas.drawPath(ribbon, paint);
}

}  // namespace nolvex::scene
