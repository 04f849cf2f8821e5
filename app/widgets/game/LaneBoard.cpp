#include "widgets/game/LaneBoard.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "models/game/LaneFallerEngine.h"
#include "state/game/GameSession.h"
#include "theme/TarpinScheme.h"
#include "widgets/game/GamePainting.h"
#include "widgets/game/GameStyle.h"
#include "widgets/game/RunningBunny.h"

namespace nolvex {

void _LaneBoardPainter::paint(QPainter& painter, const QSizeF& size,
                              const LaneFallerEngine& engine) const {
  const LaneBoardGeometry board{size};
  const double unit = size.width() / LaneFallerEngine::kTrackLength;
  paintLaneDividers(painter, size);
  paintHitZone(painter, size, size.width() - game_style::kHitZoneCentre * unit,
               game_style::kHitZoneHalfWidth * unit);
  for (const FallingPiece& piece : engine.pieces) {
    const auto placed = placeBlock(board, piece);
    if (!placed) continue;
    paintGameBlock(painter, placed->square, QColor::fromRgba(gameColorFor(piece.colorIndex)),
                   placed->k, placed->k);
  }
  for (const PieceBurst& burst : engine.bursts) {
    paintBurst(painter, QPointF(board.xAt(burst.distance), board.laneCentreY(burst.lane)),
               QColor::fromRgba(gameColorFor(burst.colorIndex)), burst.good, board.blockSide(),
               burst.life);
  }
}

LaneBoard::LaneBoard(Container& container, DodgeSession& session,
                     std::function<void(bool)> moveLane, QWidget* parent)
    : QWidget(parent), session_(session), moveLane_(std::move(moveLane)) {
  setObjectName(QStringLiteral("laneBoard"));
  bunny_ = new _RunningBunny(container, session, this);
  connect(&session_, &Notifier::changed, this, qOverload<>(&QWidget::update));
}

double LaneBoard::laneHeight() const {
  return LaneBoardGeometry{QSizeF(size())}.laneHeight();
}

double LaneBoard::bunnySize() const {
  return std::clamp(laneHeight(), game_style::kSmallestBunny, game_style::kLargestBunny);
}

void LaneBoard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, QSizeF(size()), session_.engine());
}

void LaneBoard::resizeEvent(QResizeEvent*) {
  bunny_->place(laneHeight(), bunnySize(), game_style::kBunnyLeftOfWidth * width());
}

void LaneBoard::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void LaneBoard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  moveLane_(event->position().y() < height() / 2.0);
}

}  // namespace nolvex
