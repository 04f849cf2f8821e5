#pragma once
// Where things go on a drawing and what part of it a preview shows.

#include <QPointF>
#include <QRectF>

#include "models/canvas/CanvasContent.h"

namespace nolvex {

// The spot for a new text note or the first file of a pick: it steps down and right with each
// text and image on the canvas and starts over after seven. Videos and audio clips do not count.
QPointF nextItemSpot(const CanvasContent& content);

// The stroke points (each grown by 1), text boxes (120 × 40 from their corner) and images,
// grown by 12 on every side; an empty rectangle at the origin when there are none of these.
// Videos, audio clips and artboards do not widen it.
QRectF boundsFor(const CanvasContent& content);

// The part of the drawing a preview shows: the stored crop when there is one, else boundsFor.
QRectF previewRectFor(const CanvasContent& content);

}  // namespace nolvex
