#pragma once
// The small heart and the four-pointed star that the scene routines share.

#include <QPointF>
#include <QRectF>

namespace nolvex {
class DrawCanvas;
class DrawPath;
struct DrawPaint;
}  // namespace nolvex

namespace nolvex::scene {

// A small heart of size s around the centre, its point at the bottom.
void drawMiniHeart(DrawCanvas& canvas, QPointF centre, const DrawPaint& paint, double s);

// A four-pointed star of radius s with concave sides; a negative s turns it by half a turn.
void drawFourPointStar(DrawCanvas& canvas, QPointF centre, const DrawPaint& paint, double s);

// The rectangle with its corners rounded by that radius (at most half its shorter side).
DrawPath roundedRectPath(const QRectF& rect, double radius);

// Adds to the path the arc of the circle about the centre from the angle `start` sweeping
// `sweep` radians (clockwise on screen for a positive sweep), in cubic pieces of at most a
// quarter turn; it begins with a line from the path's last point, or a move on an empty path.
void addArc(DrawPath& path, QPointF centre, double radius, double start, double sweep);

}  // namespace nolvex::scene
