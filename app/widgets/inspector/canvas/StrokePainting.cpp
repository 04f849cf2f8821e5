/*
 * Turns stored strokes into QPainter calls in canvas coordinates, leaving pan and zoom to the
 * caller's transform. paintStrokes walks the list once, makes a pen for each stroke that has
 * points and picks the drawing call by tool, handing boxes and arrows to helpers. It saves the
 * painter first and restores it last, so the caller's pen, brush and hints survive; drawArrow
 * called directly leaves its pen set.
 */
#include "widgets/inspector/canvas/StrokePainting.h"

#include <QPainter>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "widgets/inspector/canvas/CanvasPaintStyle.h"

namespace nolvex {

namespace {

QPen strokePenFor(const CanvasStroke& stroke) {
  QPen pen(QColor::fromRgba(stroke.color), stroke.width, Qt::SolidLine, Qt::RoundCap,
           Qt::RoundJoin);
  return pen;
}

void paintBoxShape(QPainter& painter, const CanvasStroke& stroke, const QPen& pen, bool fill) {
  // Dragging from (10, 10) to (4, 2) gives a size of -6 by -8; normalized() turns it into a 6 by 8
  // box at (4, 2).
  const QRectF box = QRectF(stroke.points.first(), stroke.points.last()).normalized();
  const bool ellipse = stroke.tool == CanvasTool::ellipse;
  if (fill) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.color());
    ellipse ? painter.drawEllipse(box) : painter.drawRect(box);
  }
  // The outline comes after the fill so that it lies on top, and without a brush so that it does
  // not fill again.
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  ellipse ? painter.drawEllipse(box) : painter.drawRect(box);
}

}  // namespace

void drawArrow(QPainter& painter, QPointF start, QPointF end, const QPen& pen) {
  painter.setPen(pen);
  painter.drawLine(start, end);
  const double dx = end.x() - start.x();
  const double dy = end.y() - start.y();
  // Below this length the direction means too little to place wings, so only the shaft stays.
  if (std::hypot(dx, dy) < CanvasPaintStyle::kArrowMinShaft) return;
  const double wing = std::max(CanvasPaintStyle::kArrowWingMin,
                               CanvasPaintStyle::kArrowWingPerWidth * pen.widthF());
  const double angle = std::atan2(dy, dx);
  for (double side :
       {angle - CanvasPaintStyle::kArrowWingAngle, angle + CanvasPaintStyle::kArrowWingAngle}) {
    // Subtracting steps back from the tip: for an arrow pointing right the angle is 0, and both
    // wings end left of the tip, one above and one below the shaft.
    painter.drawLine(end,
                     QPointF(end.x() - std::cos(side) * wing, end.y() - std::sin(side) * wing));
  }
}

void paintStrokes(QPainter& painter, const QList<CanvasStroke>& strokes, ShapeFill fill) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (const CanvasStroke& stroke : strokes) {
    const QList<QPointF>& points = stroke.points;
    // first() and last() below need at least one point.
    if (points.isEmpty()) continue;
    const QPen pen = strokePenFor(stroke);
    switch (stroke.tool) {
      case CanvasTool::pen:
        if (points.size() == 1) {
          painter.setPen(Qt::NoPen);
          painter.setBrush(pen.color());
          painter.drawEllipse(points.first(), stroke.width / 2, stroke.width / 2);
          painter.setBrush(Qt::NoBrush);
        } else {
          painter.setPen(pen);
          painter.drawPolyline(points.constData(), static_cast<int>(points.size()));
        }
        break;
      case CanvasTool::line:
        painter.setPen(pen);
        painter.drawLine(points.first(), points.last());
        break;
      case CanvasTool::arrow:
        drawArrow(painter, points.first(), points.last(), pen);
        break;
      case CanvasTool::rect:
      case CanvasTool::ellipse:
        paintBoxShape(painter, stroke, pen, stroke.filled && fill == ShapeFill::asStored);
        break;
    }
  }
  painter.restore();
}

}  // namespace nolvex
