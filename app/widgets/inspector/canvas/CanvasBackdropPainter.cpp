#include "widgets/inspector/canvas/CanvasBackdropPainter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "widgets/inspector/canvas/CanvasPaintStyle.h"

namespace nolvex {

namespace {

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

void paintDots(QPainter& painter, QSizeF size, const CanvasBackdrop& paper) {
  const double step = CanvasPaintStyle::kDotStep * paper.zoom;
  if (step < CanvasPaintStyle::kDotStepMin || step > CanvasPaintStyle::kDotStepMax) return;
  const double radius =
      std::clamp(CanvasPaintStyle::kDotRadius * paper.zoom, CanvasPaintStyle::kDotRadiusMin,
                 CanvasPaintStyle::kDotRadiusMax);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(paper.dotColor);
  const double firstX = positiveRemainder(paper.pan.x(), step) - step;
  const double firstY = positiveRemainder(paper.pan.y(), step) - step;
  for (double y = firstY; y < size.height() + step; y += step) {
    for (double x = firstX; x < size.width() + step; x += step) {
      painter.drawEllipse(QPointF(x, y), radius, radius);
    }
  }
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
