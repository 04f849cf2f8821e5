/*
 * Works out the lines of an alignment grid as plain data, then draws them in one colour at each
 * line's own opacity and width. Keeping the two apart lets the lines be compared without painting.
 */
#include "widgets/hero/CanvasGridPainter.h"

#include <QPainter>

#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex {

namespace {

// Counts from the edge at 0, which is major. With a step of 20 and every fifth line major, an
// extent of 100 gives six lines, with 0 and 100 strong.
void addCanvasGridLines(QList<CanvasGridPainter::Line>& lines, bool vertical, double extent) {
  int index = 0;
  for (double at = 0; at <= extent; at += HeroStyle::kGridStep, ++index) {
    const bool major = index % HeroStyle::kGridMajorEvery == 0;
    lines.append({vertical, at, major ? HeroStyle::kGridMajorOpacity : HeroStyle::kGridMinorOpacity,
                  major ? HeroStyle::kGridMajorWidth : HeroStyle::kGridMinorWidth});
  }
}

}  // namespace

QList<CanvasGridPainter::Line> CanvasGridPainter::linesFor(QSizeF size) {
  QList<Line> lines;
  // Written as not greater than zero so that NaN is turned away too.
  if (!(size.width() > 0) || !(size.height() > 0)) return lines;
  addCanvasGridLines(lines, true, size.width());
  addCanvasGridLines(lines, false, size.height());
  return lines;
}

void CanvasGridPainter::paint(QPainter& painter, QSizeF size, QRgb figure) {
  painter.save();
  for (const Line& line : linesFor(size)) {
    painter.setPen(QPen(heroAlpha(figure, line.opacity), line.width));
    if (line.vertical) {
      painter.drawLine(QPointF(line.at, 0), QPointF(line.at, size.height()));
    } else {
      painter.drawLine(QPointF(0, line.at), QPointF(size.width(), line.at));
    }
  }
  painter.restore();
}

}  // namespace nolvex
