#include "widgets/timeline/PlayheadPainter.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include "theme/ColorMath.h"

namespace nolvex {
namespace {

constexpr double kTipBelow = 3;
constexpr double kOpenScale = 1.08;
constexpr double kPillTextSize = 10;

QPainterPath teardropPath(const QRectF& box) {
  const double s = box.width();
  const double r = s / 2;
  QPainterPath circle;
  circle.addEllipse(QPointF(box.left() + r, box.top() + r), r, r);
  QPainterPath tip;
  tip.addPolygon(QPolygonF{QPointF(box.left(), box.top() + r),
                           QPointF(box.left() + s, box.top() + r),
                           QPointF(box.left() + r, box.bottom() + kTipBelow)});
  tip.closeSubpath();
  return circle.united(tip);
}

void paintGlow(QPainter& painter, const QPainterPath& path, QRgb color, double alpha, double blur) {
  // Three widening strokes in fading colour stand in for a blurred copy.
  for (int i = 3; i >= 1; --i) {
    painter.strokePath(path, QPen(withAlphaF(color, alpha / 3), blur * i / 3, Qt::SolidLine,
                                  Qt::RoundCap, Qt::RoundJoin));
  }
}

}  // namespace

void paintPlayheadLine(QPainter& painter, const PlayheadLayout& playhead, double height, QRgb color,
                       bool glow) {
  if (!playhead.lineVisible) return;
  const QRectF bar(playhead.x - kPlayheadLineWidth / 2, 0, kPlayheadLineWidth, height);
  painter.save();
  if (glow) {
    QPainterPath path;
    path.addRect(bar);
    paintGlow(painter, path, color, 0.4, 6);
  }
  painter.fillRect(bar, QColor::fromRgba(color));
  painter.restore();
}

void paintPlayheadHandle(QPainter& painter, const PlayheadLayout& playhead, double rulerHeight,
                         QRgb color, bool glow, bool open) {
  if (!playhead.lineVisible) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(QRectF(playhead.x - kPlayheadLineWidth / 2, playhead.stemTop, kPlayheadLineWidth,
                          rulerHeight - playhead.stemTop),
                   QColor::fromRgba(color));
  const QRectF box = playhead.teardrop;
  painter.translate(box.center());
  painter.scale(open ? kOpenScale : 1, open ? kOpenScale : 1);
  painter.translate(-box.center());
  const QPainterPath drop = teardropPath(box);
  if (glow) paintGlow(painter, drop, color, 0.55, 8);
  painter.fillPath(drop, QColor::fromRgba(color));
  painter.restore();
}

void paintPlayheadPill(QPainter& painter, const PlayheadLayout& playhead, const QString& text,
                       const TarpinColors& colors) {
  if (!playhead.labelInRange || text.isEmpty()) return;
  QFont font;
  font.setPixelSize(static_cast<int>(kPillTextSize));
  font.setWeight(QFont::Bold);
  font.setStyleHint(QFont::Monospace);
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text) + 10;
  const double height = metrics.height() + 3;
  const QRectF pill(playhead.x - width / 2, 0, width, height);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colors.playhead));
  painter.drawRoundedRect(pill, 4, 4);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors.background));
  painter.drawText(QPointF(pill.left() + 5, 1.5 + metrics.ascent()), text);
  painter.restore();
}

}  // namespace nolvex
