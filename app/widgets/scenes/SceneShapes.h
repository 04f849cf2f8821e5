#pragma once
// The small heart and the four-pointed star that the scene routines share.

#include <QPointF>

namespace nolvex {
class DrawCanvas;
struct DrawPaint;
}  // namespace nolvex

namespace nolvex::scene {

// A small heart of size s around the centre, its point at the bottom.
void drawMiniHeart(DrawCanvas& canvas, QPointF centre, const DrawPaint& paint, double s);

// A four-pointed star of radius s with concave sides; a negative s turns it by half a turn.
void drawFourPointStar(DrawCanvas& canvas, QPointF centre, const DrawPaint& paint, double s);

}  // namespace nolvex::scene
