/*
 * Paints the ruler strip back to front from positions already worked out in the layout:
 * background, minor dots, major dots with their labels, then the bottom border over the dots'
 * lower edge. The gridlines are a separate pass with their own list of positions. Both use the x
 * values as painter coordinates as they stand.
 */
#include "widgets/timeline/RulerPainter.h"

#include <QFontMetricsF>
#include <QPen>

#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/timeline/HairlineFill.h"

namespace nolvex {

void paintRuler(QPainter& painter, const RulerLayout& ruler, QSizeF size,
                const TarpinColors& colors) {
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(QRectF(0, 0, w, h), QColor::fromRgba(colors.surface));
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(colors.textMuted, 0.45));
  for (const double x : ruler.minorXs) painter.drawEllipse(QPointF(x, h - 3), 1.2, 1.2);
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(kRulerLabelSize));
  font.setWeight(QFont::Medium);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  for (const RulerTick& tick : ruler.majors) {
    // The label below sets a pen, so it is cleared for each tick or the next dot would get an
    // outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlphaF(colors.textSecondary, 0.9));
    painter.drawEllipse(QPointF(tick.x, h - 3), 2.6, 2.6);
    painter.setPen(QColor::fromRgba(colors.textSecondary));
    const double width = metrics.horizontalAdvance(tick.label);
    // The point given is the text's baseline, hence the added ascent; a label 30 wide at x = 100
    // starts at 85.
    painter.drawText(QPointF(tick.x - width / 2, kRulerLabelTop + metrics.ascent()), tick.label);
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 0));
  painter.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
  painter.restore();
}

void paintGridlines(QPainter& painter, const RulerLayout& ruler, double height,
                    const TarpinColors& colors) {
  const QColor color = QColor::fromRgba(colors.grid);
  for (const double x : ruler.gridXs) fillVerticalHairline(painter, x, 0, height, color);
}

}  // namespace nolvex
