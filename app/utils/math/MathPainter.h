#pragma once
// Paints a laid-out formula in one colour, antialiased, into a painter or an image of its size.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace nolvex::math {

struct MathBox;

// Draws `box` with its origin (left end of the baseline) at `origin`.
void paintMath(QPainter& painter, const MathBox& box, QPointF origin, const QColor& colour);

// Where ink and box meet: the box's extent united with what its glyphs cover, in pixels from
// the box's origin.
QRectF mathBounds(const MathBox& box);

// An image exactly as large as mathBounds at `devicePixelRatio`, transparent but for the
// formula, whose pixels all hold `colour`'s red, green and blue at some alpha
// (Format_ARGB32, not premultiplied).
QImage renderMathImage(const MathBox& box, const QColor& colour, double devicePixelRatio);

}  // namespace nolvex::math
