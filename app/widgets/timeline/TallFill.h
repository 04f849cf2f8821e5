#pragma once
// Fills of tall rectangles, split into bands of whole device rows. The raster engine hands a fill
// of more than about a hundred rows to its worker threads and waits for them, which costs far more
// than the fill of a thin line itself; bands below that size are filled on the painting thread,
// with the same pixels.

#include <QBrush>
#include <QPainter>
#include <QRectF>

namespace nolvex {

void fillTall(QPainter& painter, const QRectF& rect, const QBrush& brush);

}  // namespace nolvex
