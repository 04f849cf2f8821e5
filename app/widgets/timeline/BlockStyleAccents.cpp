/*
 * Paints the decoration of a block's style over its body, in coordinates that start at the block's
 * top-left corner. paintStyleAccents chooses the helpers by style: small ornaments need a roomy
 * block, while sheens, edge lines and the rail are drawn at any size. It saves the painter once
 * around them all, so helpers may leave pen and brush changed, but one that moves the origin must
 * restore it itself.
 */
#include "widgets/timeline/BlockStyleAccents.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

#include "theme/ColorMath.h"

namespace nolvex {
namespace {

constexpr QRgb kAccentWhite = 0xFFFFFFFF;
constexpr QRgb kAccentBlack = 0xFF000000;
constexpr double kRoomyWidth = 40;
constexpr double kRoomyHeight = 16;
constexpr double kDogEar = 9;

void fillRect(QPainter& p, const QRectF& rect, QRgb color, double alpha) {
  p.fillRect(rect, withAlphaF(color, alpha));
}

void glassBead(QPainter& p, const AccentContext& c) {
  const double h = c.size.height();
  // On blocks higher than 32 px the bead stays 9 px from the top; on lower ones it is centred, so
  // a height of 24 puts it at (24 - 7) / 2 = 8.5.
  const QRectF bead(8, h > 32 ? 9 : (h - 7) / 2, 7, 7);
  // The halo reaches 3 px past the bead on each side and is drawn first, so that the bead lies on
  // top of it.
  if (c.live) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlphaF(c.hue, 0.25));
    p.drawEllipse(bead.adjusted(-3, -3, 3, 3));
  }
  p.setBrush(c.live ? QColor::fromRgba(c.hue) : withAlphaF(c.hue, 0.5));
  p.setPen(QPen(withAlphaF(kAccentWhite, 0.7), 0.8));
  p.drawEllipse(bead);
}

void paperTape(QPainter& p, const AccentContext& c) {
  // Restored before the dog-ear is painted, which would otherwise be shifted and tilted along with
  // the tape.
  p.save();
  // Moves the origin to the tape's centre at (18, 2), so that it turns about its middle. Before
  // the turn of about 5.7 degrees it covers y from -2 to 6, so it sticks out above the block.
  p.translate(6 + 12, -2 + 4);
  p.rotate(-0.1 * 180 / M_PI);
  fillRect(p, QRectF(-12, -4, 24, 8), lerpRgb(c.hue, kAccentWhite, 0.25), c.live ? 0.62 : 0.32);
  p.restore();
  // The fold's 9 px box ends exactly at the block's right edge.
  paintDogEar(p, QPointF(c.size.width() - kDogEar, 0),
              lerpRgb(c.palette->top, kAccentWhite, c.light ? 0.6 : 0.18),
              atAlpha(kAccentBlack, c.light ? 0.1 : 0.35));
}

// Draws a corner mark at the lower right, 8 px along the bottom and 6 px up the side, in the
// outline colour.
void neonBracket(QPainter& p, const AccentContext& c) {
  const double right = c.size.width() - 5;
  const double bottom = c.size.height() - 4;
  p.setPen(QPen(QColor::fromRgba(c.palette->outline), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(
      QPolygonF{QPointF(right - 8, bottom), QPointF(right, bottom), QPointF(right, bottom - 6)});
}

void candyGloss(QPainter& p, const AccentContext& c) {
  const double w = c.size.width();
  const double h = c.size.height();
  p.setPen(Qt::NoPen);
  p.setBrush(withAlphaF(kAccentWhite, c.light ? 0.75 : 0.3));
  // The limits keep the gloss in proportion on extreme sizes. A block of 100 by 30 gets its start
  // held at 14 instead of 15, a width of 42 and a height of 4.8.
  p.drawRoundedRect(QRectF(std::clamp(h / 2, 6.0, 14.0), 2.5, std::clamp(0.42 * w, 14.0, 70.0),
                           std::clamp(0.16 * h, 2.5, 5.0)),
                    4, 4);
}

void rivets(QPainter& p, const AccentContext& c) {
  const double x = c.size.width() - 4 - 4.5;
  // The second offset is 3 px of margin plus the rivet's 4.5 px, so the lower rivet mirrors the
  // upper one.
  for (const double y : {3.0, c.size.height() - 7.5}) {
    const QRectF rivet(x, y, 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlphaF(kAccentBlack, 0.5));
    // The dark copy, 0.6 px lower, goes first and shows as a thin shadow under the rivet.
    p.drawEllipse(rivet.translated(0, 0.6));
    // The bright centre lies 0.4 * 2.25 = 0.9 px up and to the left of the middle, as if lit from
    // there.
    QRadialGradient gradient(rivet.center() - QPointF(0.4 * 2.25, 0.4 * 2.25), 2.25);
    gradient.setColorAt(0, QColor::fromRgba(0xFFD7DEE8));
    gradient.setColorAt(1, QColor::fromRgba(0xFF59616E));
    p.setBrush(gradient);
    p.drawEllipse(rivet);
  }
}

void topSheen(QPainter& p, const AccentContext& c) {
  // The sheen covers 40% of the height within limits: 12 px on a block 30 px high, but no more
  // than 18 on a tall one.
  const double h = std::clamp(0.4 * c.size.height(), 6.0, 18.0);
  QLinearGradient gradient(0, 0, 0, h);
  gradient.setColorAt(0, withAlphaF(kAccentWhite, c.light ? 0.42 : 0.09));
  gradient.setColorAt(1, withAlphaF(kAccentWhite, 0));
  p.fillRect(QRectF(0, 0, c.size.width(), h), gradient);
}

void topHairline(QPainter& p, const AccentContext& c) {
  // Starts to the right of the 3 px rail when there is one.
  const double left = c.rail ? 3 : 0;
  const bool metal = c.style == BlockVisualStyle::brushedMetal;
  fillRect(p, QRectF(left, 0, c.size.width() - left, metal ? 1.2 : 1), kAccentWhite,
           metal ? 0.26 : (c.light ? 0.55 : 0.14));
}

void brushedSheen(QPainter& p, const AccentContext& c) {
  const double w = c.size.width();
  const double h = c.size.height();
  // The gradient runs slantwise across the block, and the stops below make two faint bright bands,
  // at 24% and 72% of the way.
  QLinearGradient gradient(0, 0.1 * h, w, 0.9 * h);
  const std::pair<double, double> stops[] = {
      {0, 0}, {0.24, 0.075}, {0.44, 0}, {0.72, 0.045}, {1, 0}};
  for (const auto& [at, alpha] : stops) gradient.setColorAt(at, withAlphaF(kAccentWhite, alpha));
  p.fillRect(QRectF(0, 0, w, h), gradient);
  // A dark line just right of the rail sets it off from the body.
  if (c.rail) fillRect(p, QRectF(3, 0, 1, h), kAccentBlack, 0.48);
  const double left = c.rail ? 3 : 0;
  fillRect(p, QRectF(left, h - 1.6, w - left, 1.6), kAccentBlack, 0.52);
}

}  // namespace

// Saves and restores the painter, so callers get their origin, pen and brush back.
void paintDogEar(QPainter& painter, QPointF topLeft, QRgb fold, QRgb crease) {
  painter.save();
  painter.translate(topLeft);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(fold));
  painter.drawPolygon(QPolygonF{QPointF(0, 0), QPointF(kDogEar, kDogEar), QPointF(0, kDogEar)});
  painter.setPen(QPen(QColor::fromRgba(crease), 0.8));
  painter.drawLine(QPointF(0, 0), QPointF(kDogEar, kDogEar));
  painter.restore();
}

void paintStyleAccents(QPainter& painter, const AccentContext& c) {
  const bool roomy = c.size.width() >= kRoomyWidth && c.size.height() >= kRoomyHeight;
  const BlockVisualStyle s = c.style;
  painter.save();
  if (roomy && s == BlockVisualStyle::frostedGlass) glassBead(painter, c);
  if (roomy && s == BlockVisualStyle::cozyPaper) paperTape(painter, c);
  if (roomy && c.live && s == BlockVisualStyle::neonCyber) neonBracket(painter, c);
  if (roomy && s == BlockVisualStyle::kawaiiCandy) candyGloss(painter, c);
  if (roomy && s == BlockVisualStyle::retroArcade)
    fillRect(painter, QRectF(2, 0, c.size.width() - 4, 2), kAccentWhite, 0.22);
  // Rivets need more height than other ornaments: at 24 px they cover 3 to 7.5 and 16.5 to 21,
  // which keeps them well apart.
  if (roomy && s == BlockVisualStyle::brushedMetal && c.size.height() >= 24) rivets(painter, c);
  if (s == BlockVisualStyle::frostedGlass || s == BlockVisualStyle::classic) topSheen(painter, c);
  if (s == BlockVisualStyle::frostedGlass || s == BlockVisualStyle::retroArcade ||
      s == BlockVisualStyle::brushedMetal) {
    topHairline(painter, c);
  }
  if (s == BlockVisualStyle::brushedMetal) brushedSheen(painter, c);
  if (s == BlockVisualStyle::retroArcade) {
    fillRect(painter, QRectF(0, c.size.height() - 1.8, c.size.width(), 1.8), kAccentBlack, 0.22);
  }
  // The rail comes last, so sheens and edge lines that cross the left 3 px do not tint it.
  if (c.rail)
    painter.fillRect(QRectF(0, 0, 3, c.size.height()), QColor::fromRgba(c.palette->strip));
  painter.restore();
}

}  // namespace nolvex
