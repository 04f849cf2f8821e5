/*
 * Draws the sheets one after another in the coordinates the painter already carries, so a caller
 * that has set pan and zoom gets sheets that move and scale with the view. Each sheet is filled,
 * then gridded, then framed, and its name goes above the top edge last.
 */
#include "widgets/inspector/canvas/ArtboardPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "widgets/inspector/canvas/CanvasPaintStyle.h"

namespace nolvex {

namespace {

void paintArtboardGrid(QPainter& painter, const QRectF& sheet, const QColor& color) {
  painter.save();
  painter.setClipRect(sheet, Qt::IntersectClip);
  painter.setPen(QPen(color, 1));
  // The first line is one step in and the loop stops before the far edge, so the grid does not
  // double the border. With a step of 20, a sheet from 0 to 100 gets lines at 20, 40, 60 and 80.
  for (double x = sheet.left() + CanvasPaintStyle::kArtboardGrid; x < sheet.right();
       x += CanvasPaintStyle::kArtboardGrid) {
    painter.drawLine(QPointF(x, sheet.top()), QPointF(x, sheet.bottom()));
  }
  for (double y = sheet.top() + CanvasPaintStyle::kArtboardGrid; y < sheet.bottom();
       y += CanvasPaintStyle::kArtboardGrid) {
    painter.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
  }
  painter.restore();
}

}  // namespace

void ArtboardPainter::paint(QPainter& painter, const QList<Artboard>& artboards) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(CanvasPaintStyle::kArtboardLabelSize));
  font.setWeight(QFont::DemiBold);
  const QFontMetricsF metrics(font);
  for (qsizetype i = 0; i < artboards.size(); ++i) {
    const Artboard& artboard = artboards[i];
    const QRectF sheet = artboard.rect();
    painter.fillRect(sheet, fill);
    paintArtboardGrid(painter, sheet, grid);
    painter.setPen(QPen(border, CanvasPaintStyle::kArtboardBorder));
    // Without this, a brush set by the caller would fill the rectangle and hide the grid.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(sheet);

    const QString name = artboard.displayName(static_cast<int>(i));
    const double bottom = sheet.top() - CanvasPaintStyle::kArtboardLabelGap;
    painter.setFont(font);
    painter.setPen(label);
    // Text drawn at a point sits on its baseline, so lifting it by the descent makes the lowest
    // letters end at the gap.
    painter.drawText(QPointF(sheet.left(), bottom - metrics.descent()), name);
  }
  painter.restore();
}

}  // namespace nolvex
