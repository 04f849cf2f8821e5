#pragma once
// Draws a picture so that it covers a rectangle, cropped evenly on the long side.

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace nolvex {

void paintCover(QPainter& painter, const QRectF& target, const QImage& image);

}  // namespace nolvex
