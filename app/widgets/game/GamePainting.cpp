/*
 * Maps lane and track positions to pixels and paints the board's pieces from plain values, with no
 * state kept between calls. placeBlock() and burstRingOf() work out the geometry and fading apart
 * from any painter, and the paint functions turn such numbers into shapes. The functions that
 * change the pen, brush, clip or render hints save and restore the painter, so the order in which
 * a caller uses them affects only what covers what.
 */
#include "widgets/game/GamePainting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "models/game/LaneFallerEngine.h"
#include "widgets/game/GameStyle.h"

namespace nolvex {

namespace {

namespace gs = game_style;

// Moves each colour channel by the given share and keeps the alpha of the first colour: 0.5 mixed
// 0.36 towards white becomes 0.68.
QColor gameMixed(const QColor& from, const QColor& to, double amount) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * amount),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * amount),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * amount),
                          from.alphaF());
}

QColor gameFaded(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
  return colour;
}

QColor gameWhite(double opacity) {
  return QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity));
}

}  // namespace

double LaneBoardGeometry::laneHeight() const {
  return size.height() / LaneFallerEngine::kLaneCount;
}

double LaneBoardGeometry::laneCentreY(int lane) const {
  return lane * laneHeight() + laneHeight() / 2;
}

// Distance 0 is the right edge and the full track length the left edge. On a board 300 wide,
// distance 530 of 600 lands at 300 - 265 = 35.
double LaneBoardGeometry::xAt(double distance) const {
  return size.width() - distance * size.width() / LaneFallerEngine::kTrackLength;
}

double LaneBoardGeometry::blockSide() const {
  return gs::kBlockSideOfLane * laneHeight();
}

std::optional<BlockPlacement> placeBlock(const LaneBoardGeometry& board, const FallingPiece& piece) {
  const double side = board.blockSide();
  const double x = board.xAt(piece.distance);
  if (x < -side || x > board.size.width() + side) return std::nullopt;
  const double a = std::clamp(piece.appear, 0.0, 1.0);
  // Cubic ease-out, quick at first and slow at the end: an appearance of 0.5 already gives 1 -
  // 0.125 = 0.875.
  const double k = 1 - std::pow(1 - a, 3);
  const double y = board.laneCentreY(piece.lane);
  return BlockPlacement{QRectF(x - side / 2, y - side / 2, side, side), k};
}

// Life runs down from 1 to 0 while the ring widens, thins and fades. For size 100, life 1 gives
// radius 45 and width 14; life 0.5 gives radius 87.5, width 7 and half the starting opacity.
BurstRing burstRingOf(double size, double life) {
  const double t = std::clamp(life, 0.0, 1.0);
  const double growth = 1 - t;
  return BurstRing{(0.85 * growth + 0.45) * size, 0.14 * size * t, gs::kBurstRingOpacity * t};
}

void paintLaneDividers(QPainter& painter, const QSizeF& size) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(gameWhite(gs::kDividerOpacity), 1));
  // Starts at 1, so lines fall between lanes and not on the board's top edge.
  for (int i = 1; i < LaneFallerEngine::kLaneCount; ++i) {
    const double y = i * size.height() / LaneFallerEngine::kLaneCount;
    painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
  }
  painter.restore();
}

void paintHitZone(QPainter& painter, const QSizeF& size, double centreX, double halfWidth) {
  const QRectF band(centreX - halfWidth, 0, 2 * halfWidth, size.height());
  QLinearGradient gradient(band.topLeft(), band.topRight());
  gradient.setColorAt(0, gameWhite(0));
  gradient.setColorAt(0.5, gameWhite(gs::kHitZoneOpacity));
  gradient.setColorAt(1, gameWhite(0));
  painter.fillRect(band, gradient);
}

void paintGameBlock(QPainter& painter, const QRectF& rect, const QColor& colour, double opacity,
                    double scale) {
  if (scale <= 0 || opacity <= 0) return;
  QRectF shape = rect;
  if (scale != 1) {
    const QSizeF scaled = rect.size() * scale;
    // Scales about the centre, so a growing block stays in the middle of its lane.
    shape = QRectF(rect.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
  }
  // Taken from the scaled shape, which keeps the corners in proportion at each scale.
  const double radius = gs::kBlockCornerOfSide * std::min(shape.width(), shape.height());
  QPainterPath path;
  path.addRoundedRect(shape, radius, radius);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient body(shape.topLeft(), shape.bottomRight());
  body.setColorAt(0, gameFaded(gameMixed(colour, Qt::white, gs::kBlockLightMix), opacity));
  body.setColorAt(gs::kBlockMiddleStop, gameFaded(colour, opacity));
  body.setColorAt(1, gameFaded(gameMixed(colour, Qt::black, gs::kBlockDarkMix), opacity));
  painter.fillPath(path, body);

  painter.save();
  // Qt caps a corner radius at half the side. The gloss is 0.38 of the block high, so its vertical
  // radius stops at 0.19 instead of 0.24 and its top corners would stick out without this clip.
  painter.setClipPath(path);
  QPainterPath gloss;
  gloss.addRoundedRect(QRectF(shape.topLeft(),
                              QSizeF(shape.width(), shape.height() * gs::kBlockGlossHeight)),
                       radius, radius);
  painter.fillPath(gloss, gameWhite(gs::kBlockGlossOpacity * opacity));
  // Ends the clip before the rim is stroked, since the rim straddles the outline and would lose
  // its outer half.
  painter.restore();

  painter.setPen(QPen(gameWhite(gs::kBlockRimOpacity * opacity), gs::kBlockRimWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
}

void paintBurst(QPainter& painter, const QPointF& centre, const QColor& colour, bool good,
                double size, double life) {
  if (life <= 0) return;
  const double t = std::clamp(life, 0.0, 1.0);
  const BurstRing ring = burstRingOf(size, life);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QColor ringColour = QColor::fromRgba(good ? gs::kBurstGood : gs::kBurstBad);
  // Replaces the alpha packed in the constant, so the ring's strength comes from its life alone.
  ringColour.setAlphaF(static_cast<float>(ring.opacity));
  painter.setPen(QPen(ringColour, ring.width));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, ring.radius, ring.radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gameFaded(colour, gs::kBurstCoreOpacity * t));
  painter.drawEllipse(centre, ring.radius / 2, ring.radius / 2);
  painter.restore();
}

}  // namespace nolvex
