/*
 * Paints paper as either ruled lines or dots, repeating one spacing across the view and shifting
 * it by the pan. Lines keep a clamped spacing at extreme zooms, while dots are left out when their
 * step goes beyond its limits. Each dot is a copy of one of sixteen prepared images, chosen by
 * where its centre falls within a pixel.
 */
#include "widgets/inspector/canvas/CanvasBackdropPainter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>

#include "widgets/inspector/canvas/CanvasPaintStyle.h"

namespace nolvex {

namespace {

// std::fmod keeps the sign of the value, so a negative pan needs one step added: -3 with a step of
// 10 gives 7. The result is the first line at or after the view's edge.
double positiveRemainder(double value, double step) {
  const double r = std::fmod(value, step);
  return r < 0 ? r + step : r;
}

void paintRules(QPainter& painter, QSizeF size, const CanvasBackdrop& paper) {
  const double spacing =
      std::clamp(CanvasPaintStyle::kRuleSpacing * paper.zoom, CanvasPaintStyle::kRuleSpacingMin,
                 CanvasPaintStyle::kRuleSpacingMax);
  painter.setPen(QPen(paper.lineColor, 1));
  for (double y = positiveRemainder(paper.pan.y(), spacing); y < size.height(); y += spacing) {
    painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
  }
}

// Dots are stamped from small pictures, one for each quarter-pixel offset of a dot's centre, so
// tens of thousands of dots cost a copy each instead of a shape each.
constexpr int kDotPhases = 4;

struct DotStamps {
  std::array<QImage, kDotPhases * kDotPhases> images;
  int side = 0;
};

DotStamps dotStampsFor(double radius, const QColor& color, qreal pixelRatio) {
  DotStamps stamps;
  const double deviceRadius = radius * pixelRatio;
  // The two extra pixels leave one clear before the dot and room for the largest phase after it. A
  // device radius of 1.5 gives a side of 5, and at phase 3 the dot ends at 4.75.
  stamps.side = static_cast<int>(std::ceil(2 * deviceRadius)) + 2;
  for (int py = 0; py < kDotPhases; ++py) {
    for (int px = 0; px < kDotPhases; ++px) {
      QImage image(stamps.side, stamps.side, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      const QPointF centre(1 + deviceRadius + static_cast<double>(px) / kDotPhases,
                           1 + deviceRadius + static_cast<double>(py) / kDotPhases);
      painter.drawEllipse(centre, deviceRadius, deviceRadius);
      painter.end();
      stamps.images[static_cast<size_t>(py * kDotPhases + px)] = std::move(image);
    }
  }
  return stamps;
}

// A device coordinate as a whole pixel and the quarter of a pixel beyond it.
struct DotSpot {
  int whole;
  int phase;
};

// Rounds to the nearest quarter, then splits it. Flooring keeps the phase from 0 to 3 for negative
// coordinates too: -0.3 becomes -1 quarter, which is pixel -1 with phase 3.
DotSpot dotSpotFor(double device) {
  const auto quarters = static_cast<long>(std::lround(device * kDotPhases));
  const auto whole = static_cast<long>(std::floor(static_cast<double>(quarters) / kDotPhases));
  return {static_cast<int>(whole), static_cast<int>(quarters - whole * kDotPhases)};
}

void paintDots(QPainter& painter, QSizeF size, const CanvasBackdrop& paper) {
  const double step = CanvasPaintStyle::kDotStep * paper.zoom;
  // Dots are dropped rather than clamped here, which also bounds how many a small zoom could ask
  // for.
  if (step < CanvasPaintStyle::kDotStepMin || step > CanvasPaintStyle::kDotStepMax) return;
  const double radius =
      std::clamp(CanvasPaintStyle::kDotRadius * paper.zoom, CanvasPaintStyle::kDotRadiusMin,
                 CanvasPaintStyle::kDotRadiusMax);
  // Stamps are laid in device pixels, so they stay sharp on any screen.
  const QTransform toDevice = painter.deviceTransform();
  // The root of the determinant is the scale of a length when both axes scale alike.
  const qreal pixelRatio = std::sqrt(std::abs(toDevice.determinant()));
  // Rows and columns are mapped separately below, which holds only while x and y do not mix.
  if (toDevice.isRotating() || pixelRatio <= 0) return;
  const DotStamps stamps = dotStampsFor(radius, paper.dotColor, pixelRatio);
  // The centre's place inside a stamp at phase 0. Subtracting it turns a dot's centre into the
  // stamp's top left corner.
  const double offset = 1 + radius * pixelRatio;
  painter.save();
  painter.resetTransform();
  // Starts one step before the edge, so a dot centred just outside still shows its visible part. A
  // pan of 35 with a step of 20 starts at -5.
  const double firstX = positiveRemainder(paper.pan.x(), step) - step;
  const double firstY = positiveRemainder(paper.pan.y(), step) - step;
  for (double y = firstY; y < size.height() + step; y += step) {
    const DotSpot row = dotSpotFor(toDevice.map(QPointF(firstX, y)).y() - offset);
    for (double x = firstX; x < size.width() + step; x += step) {
      const DotSpot column = dotSpotFor(toDevice.map(QPointF(x, y)).x() - offset);
      painter.drawImage(QPoint(column.whole, row.whole),
                        stamps.images[static_cast<size_t>(row.phase * kDotPhases + column.phase)]);
    }
  }
  painter.restore();
}

}  // namespace

void CanvasBackdrop::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  if (ruled) {
    paintRules(painter, size, *this);
  } else {
    paintDots(painter, size, *this);
  }
  painter.restore();
}

}  // namespace nolvex
