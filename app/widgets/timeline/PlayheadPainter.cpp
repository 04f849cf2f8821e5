/*
 * Paints the playhead in three separate pieces: the line, the handle with its stem and teardrop,
 * and the pill. Positions come from the layout, while the swelling and the pill's look arrive
 * already evaluated for the frame, so nothing here keeps time. Each piece saves and restores the
 * painter, so its transforms, clip and opacity do not leak into the next. The pill's width is
 * measured by playheadPillWidth beforehand and comes back through the look.
 */
#include "widgets/timeline/PlayheadPainter.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/timeline/TallFill.h"

namespace nolvex {
namespace {

constexpr double kTipBelow = 3;
constexpr double kPillTextSize = 10;
constexpr double kPillInsetX = 5;
constexpr double kPillInsetY = 1.5;
constexpr double kPillRadius = 4;

// Shared by measuring and painting; if the two used different fonts, the text would no longer fit
// the frame measured for it.
QFont pillFont() {
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(kPillTextSize));
  font.setWeight(QFont::Bold);
  font.setStyleHint(QFont::Monospace);
  return font;
}

// A circle as wide as the box at its top, joined to a triangle from the circle's horizontal
// diameter to a point 3 below the box. A box 12 wide and 14 high gives radius 6 and a tip 17 below
// its top.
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
  // United into one outline, so that the glow's strokes do not trace the seam inside the shape.
  return circle.united(tip);
}

void paintGlow(QPainter& painter, const QPainterPath& path, QRgb color, double alpha, double blur) {
  // Three widening strokes in fading colour stand in for a blurred copy.
  for (int i = 3; i >= 1; --i) {
    // A blur of 6 gives widths 6, 4 and 2, each at a third of the alpha; they overlap near the
    // outline, so the glow is strongest there.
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
  fillTall(painter, bar, QColor::fromRgba(color));
  painter.restore();
}

void paintPlayheadHandle(QPainter& painter, const PlayheadLayout& playhead, double rulerHeight,
                         QRgb color, bool glow, double scale) {
  if (!playhead.lineVisible) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The stem is filled before the transform, so it keeps its width and place while the teardrop
  // swells.
  painter.fillRect(QRectF(playhead.x - kPlayheadLineWidth / 2, playhead.stemTop, kPlayheadLineWidth,
                          rulerHeight - playhead.stemTop),
                   QColor::fromRgba(color));
  const QRectF box = playhead.teardrop;
  // Moving the centre to the origin and back makes the teardrop scale about its own centre instead
  // of drifting.
  painter.translate(box.center());
  painter.scale(scale, scale);
  painter.translate(-box.center());
  const QPainterPath drop = teardropPath(box);
  if (glow) paintGlow(painter, drop, color, 0.55, 8);
  painter.fillPath(drop, QColor::fromRgba(color));
  painter.restore();
}

double playheadPillWidth(const QString& text) {
  // An advance of 40 gives a pill 50 wide, with the inset on both sides.
  return QFontMetricsF(pillFont()).horizontalAdvance(text) + 2 * kPillInsetX;
}

void paintPlayheadPill(QPainter& painter, const PlayheadLayout& playhead, const PillLook& pill,
                       const TarpinColors& colors) {
  if (!playhead.labelInRange || !pill.shown || pill.opacity <= 0) return;
  const QFont font = pillFont();
  const QFontMetricsF metrics(font);
  const double height = metrics.height() + 2 * kPillInsetY;
  const QRectF frame(-pill.width / 2, 0, pill.width, height);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // With the origin at the playhead's x and the top edge, the scaling holds the pill's top centre
  // in place.
  painter.translate(playhead.x, 0);
  painter.scale(pill.scale, pill.scale);
  // Multiplied into the current opacity, so one set by the caller still applies.
  painter.setOpacity(painter.opacity() * pill.opacity);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colors.playhead));
  painter.drawRoundedRect(frame, kPillRadius, kPillRadius);
  // The texts sit centred in the frame, which clips them while its width eases.
  painter.setClipRect(frame, Qt::IntersectClip);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors.background));
  const double baseline = kPillInsetY + metrics.ascent();
  // Read after the pill's own opacity went in, so the factors combine: a pill at 0.5 with a text
  // at 0.4 draws that text at 0.2.
  const double opacity = painter.opacity();
  // The outgoing text comes first, so the incoming one lies on top; a null entry means there is
  // none.
  for (const PillText* text : {pill.outgoing ? &*pill.outgoing : nullptr, &pill.incoming}) {
    if (!text || text->opacity <= 0) continue;
    painter.setOpacity(opacity * text->opacity);
    // x 0 is the pill's middle, so each text is centred by its own width, even when the two
    // differ.
    painter.drawText(QPointF(-metrics.horizontalAdvance(text->text) / 2, baseline), text->text);
  }
  painter.restore();
}

}  // namespace nolvex
