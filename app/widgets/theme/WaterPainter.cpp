/*
 * Paints one still of the water background: a near-black base with four soft, dark circles laid
 * over it in table order. Each circle swings around its own home point on two sine waves, so the
 * picture depends on the size and t_ alone and nothing is kept between calls.
 */
#include "widgets/theme/WaterPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "theme/ColorMath.h"
#include "utils/draw/SoftShapes.h"

namespace nolvex {
namespace {

// fx and fy are fractions of the width and height; drift and size are fractions of the shorter
// side; phase is in whole turns.
struct Blob {
  QRgb color;
  double fx, fy, drift, vx, vy, phase, size, opacity;
};

constexpr std::array<Blob, 4> kBlobs{{
    {0xFF0F0A18, 0.24, 0.28, 0.10, 1.00, 1.35, 0.00, 0.66, 0.75},
    {0xFF130A10, 0.76, 0.60, 0.12, 1.22, 0.85, 0.31, 0.72, 0.70},
    {0xFF07090C, 0.52, 0.86, 0.09, 0.78, 1.60, 0.58, 0.62, 0.68},
    {0xFF0C0A14, 0.16, 0.78, 0.08, 1.50, 1.05, 0.82, 0.55, 0.62},
}};

}  // namespace

void WaterPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  const double s = std::min(w, h);
  constexpr double kTau = 2 * std::numbers::pi;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(0, 0, w, h), QColor::fromRgb(0xFF08070C));
  for (const Blob& blob : kBlobs) {
    // For the first blob on 400 by 300 with t_ at 0, x is 0.24 * 400 = 96 as its sine is 0, y is
    // 84 - 17.6 = 66.4, and the radius is 0.66 * 300 = 198.
    const double x = blob.fx * w + std::sin(kTau * (blob.vx * t_ + blob.phase)) * blob.drift * s;
    const double y =
        blob.fy * h + std::sin(kTau * (blob.vy * t_ + 1.4 * blob.phase + 0.6)) * blob.drift * s;
    const double radius = blob.size * s;
    fillSoftCircle(painter, {x, y}, radius, withAlphaF(blob.color, blob.opacity), 0.85 * radius);
  }
  painter.restore();
}

}  // namespace nolvex
