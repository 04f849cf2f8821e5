#pragma once
// The shapes the block textures repeat or scatter: stripes, sparkles, bows and hearts.

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <array>
#include <vector>

namespace nolvex::BlockTextureShapes {

// Where the 45° stripes over a block start: from -h while below w + h, in steps of spacing.
std::vector<double> stripeStarts(QSizeF size, double spacing);
// Stripes rising to the right, and when crossed also falling ones, in the painter's pen; they
// reach beyond the block and the caller clips.
void drawStripes(QPainter& painter, QSizeF size, bool crossed, double spacing);

// A four-pointed star with concave sides around centre, of radius r.
QPainterPath sparklePath(QPointF centre, double r);
// The left loop, the right loop and the knot of a bow of size r.
std::array<QPainterPath, 3> bowPaths(QPointF centre, double r);
// A heart of size r, its tip below the centre.
QPainterPath heartPath(QPointF centre, double r);

// Draws every path of a shape with the painter's pen and brush.
void drawPaths(QPainter& painter, const std::array<QPainterPath, 3>& paths);

}  // namespace nolvex::BlockTextureShapes
