#pragma once
// Whether a press on the canvas touches a stroke: the eraser's and the eyedropper's one test.

#include <QPointF>
#include <QRectF>

#include "models/canvas/CanvasStroke.h"

namespace nolvex {

// How far beyond its own width a stroke still answers a press, in canvas units.
inline constexpr double kStrokeHitReach = 14;

// The distance from p to the segment from a to b (to a when the segment has no length).
double distanceToSegment(QPointF p, QPointF a, QPointF b);

// A press within the stroke's width plus kStrokeHitReach of it. Rectangles and ellipses answer
// by the rectangle of their first and last points: anywhere inside it when filled, only near its
// border when outlined. Pens, lines and arrows answer near any point or any segment between
// consecutive points.
bool strokeHits(const CanvasStroke& stroke, QPointF press);

// Every press that strokeHits answers lies inside this rectangle: the points' bounds grown by the
// stroke's reach. Checking it first skips the far strokes cheaply.
QRectF strokeReachBounds(const CanvasStroke& stroke);

}  // namespace nolvex
