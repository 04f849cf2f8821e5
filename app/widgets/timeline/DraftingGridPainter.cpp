/*
 * Fills a grid of vertical and horizontal hairlines over the given size, with each fifth line in
 * the major colour.
 */
#include "widgets/timeline/DraftingGridPainter.h"

#include "theme/ColorMath.h"
#include "widgets/timeline/HairlineFill.h"

namespace nolvex {

void paintDraftingGrid(QPainter& painter, QSizeF size, QRgb minor, QRgb major) {
  // The negated comparisons also turn away a size that is not a number.
  if (!(size.width() > 0) || !(size.height() > 0)) return;
  const QColor minorColor = hairlineColor(QColor::fromRgba(minor), 0.6);
  const QColor majorColor = hairlineColor(withAlphaF(major, 0.5), 0.9);
  int count = 0;
  for (double x = 0; x <= size.width(); x += kDraftingGridStep, ++count) {
    fillVerticalHairline(painter, x, 0, size.height(), count % 5 == 0 ? majorColor : minorColor);
  }
  count = 0;
  for (double y = 0; y <= size.height(); y += kDraftingGridStep, ++count) {
    fillHorizontalHairline(painter, y, 0, size.width(), count % 5 == 0 ? majorColor : minorColor);
  }
}

}  // namespace nolvex
