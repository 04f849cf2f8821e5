#pragma once
// Paints ink strokes and shapes in canvas coordinates: the live stroke layer and the miniature.

#include <QList>
#include <QPointF>

#include "models/canvas/CanvasStroke.h"

class QPainter;
class QPen;

namespace nolvex {

enum class ShapeFill {
  // Filled rectangles and ellipses are filled with their own colour, then outlined.
  asStored,
  // Every rectangle and ellipse is outlined only (the miniature).
  outlineOnly,
};

// The strokes in list order, later over earlier; antialiased, round caps and joins. A one-point
// pen stroke is a dot of the stroke's width; lines and arrows use only their first and last
// points; rectangles and ellipses span those two points in either direction.
void paintStrokes(QPainter& painter, const QList<CanvasStroke>& strokes,
                  ShapeFill fill = ShapeFill::asStored);

// A shaft from start to end and, when it is at least one unit long, two open wings at the end.
void drawArrow(QPainter& painter, QPointF start, QPointF end, const QPen& pen);

}  // namespace nolvex
