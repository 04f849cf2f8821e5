#pragma once
// Paints one frosted surface of the dashboard: the blurred picture behind it (when the panel
// offers one), a fill and a hairline edge, all clipped to its rounded box.

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

namespace nolvex {

struct TarpinColors;

struct FrostLook {
  double radius = 12;
  double sigma = 6;
  // The tile frame's diagonal fade of the fill; otherwise the fill as it is.
  bool diagonalFill = false;
  double borderOpacity = 0.14;
};

// Only the part of the box that is visible on screen samples the picture behind.
void paintFrostedSurface(QPainter& painter, const QWidget& surface, const QRectF& box,
                         const FrostLook& look, const TarpinColors& colors);

// The colour with its alpha multiplied by the opacity; nothing below 0.
QColor heroAlpha(unsigned int rgba, double opacity);

}  // namespace nolvex
