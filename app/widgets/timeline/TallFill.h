#pragma once
// Fills and images of tall rectangles, split into bands of whole device rows. The raster engine hands a fill
// of more than about a hundred rows to its worker threads and waits for them, which costs far more
// than the fill of a thin line itself; bands below that size are filled on the painting thread,
// with the same pixels.

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace nolvex {

void fillTall(QPainter& painter, const QRectF& rect, const QBrush& brush);
// Draws a tall image at `at` in bands of whole rows where the painter maps its pixels one to one
// onto the device at a whole pixel ratio; otherwise in one call.
void drawTallImage(QPainter& painter, QPointF at, const QImage& image);

}  // namespace nolvex
