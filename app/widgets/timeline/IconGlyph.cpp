/*
 * Draws an icon by its name as text in the icon font, centred in a square box, and restores the
 * painter's state afterwards.
 */
#include "widgets/timeline/IconGlyph.h"

#include <QFont>
#include <cmath>

#include "theme/BundledFonts.h"

namespace nolvex {

void drawIconGlyph(QPainter& painter, const QString& name, QPointF topLeft, double size,
                   const QColor& color) {
  QFont font(kIconFontFamily);
  // Kept at 1 or more, since a font rejects a pixel size of zero.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  painter.save();
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QRectF(topLeft, QSizeF(size, size)), Qt::AlignCenter, name);
  painter.restore();
}

}  // namespace nolvex
