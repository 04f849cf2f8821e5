/*
 * Shows the engine's current pieces and bursts and turns taps into lane moves. A session change
 * triggers a repaint, in which LaneBoardPainter draws dividers, hit zone, blocks and then bursts
 * on top. Blocks still appearing are painted directly, while settled ones come from a picture
 * cache. Resizing also places the bunny, whose size follows the lane height.
 */
#include "widgets/game/LaneBoard.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "models/game/LaneFallerEngine.h"
#include "state/game/GameSession.h"
#include "theme/TarpinScheme.h"
#include "widgets/game/GamePainting.h"
#include "widgets/game/GameStyle.h"
#include "widgets/game/RunningBunny.h"

namespace nolvex {

void LaneBoardPainter::paint(QPainter& painter, const QSizeF& size,
                             const LaneFallerEngine& engine) const {
  const LaneBoardGeometry board{size};
  const double unit = size.width() / LaneFallerEngine::kTrackLength;
  paintLaneDividers(painter, size);
  paintHitZone(painter, size, size.width() - game_style::kHitZoneCentre * unit,
               game_style::kHitZoneHalfWidth * unit);
  for (const FallingPiece& piece : engine.pieces) {
    const auto placed = placeBlock(board, piece);
    if (!placed) continue;
    // A growing block changes scale from frame to frame, so caching it would fill the cache with
    // pictures used once.
    if (placed->k < 1) {
      paintGameBlock(painter, placed->square, QColor::fromRgba(gameColorFor(piece.colorIndex)),
                     placed->k, placed->k);
      continue;
    }
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The reference points into the cache and may die when a later call clears it, so it is used
    // up within this pass.
    const QImage& picture = blockPicture(placed->square.width(), piece.colorIndex, ratio);
    const QSizeF drawn = QSizeF(picture.size()) / ratio;
    // The picture is larger than the block because of its margin, so it is centred on the square
    // instead of fitted into it.
    painter.drawImage(QRectF(placed->square.center() - QPointF(drawn.width(), drawn.height()) / 2,
                             drawn),
                      picture);
  }
  for (const PieceBurst& burst : engine.bursts) {
    paintBurst(painter, QPointF(board.xAt(burst.distance), board.laneCentreY(burst.lane)),
               QColor::fromRgba(gameColorFor(burst.colorIndex)), burst.good, board.blockSide(),
               burst.life);
  }
}

const QImage& LaneBoardPainter::blockPicture(double side, int colorIndex, double ratio) const {
  constexpr std::size_t kMostBlockPictures = 64;
  // Rounds to quarter pixels, so tiny size differences share a picture: a side of 68.1 becomes key
  // 272, drawn as 68.
  const auto sideKey = static_cast<quint64>(std::lround(side * 4));
  const auto ratioKey = static_cast<quint64>(std::lround(ratio * 4));
  // The colour takes the low three bits, the ratio starts at bit 4 and the side at bit 16, so the
  // parts stay apart.
  const quint64 key = (sideKey << 16) | (ratioKey << 4) | static_cast<quint64>(colorIndex & 7);
  if (const auto found = blocks_.find(key); found != blocks_.end()) return found->second;
  // Drops everything at once when full, which bounds memory while a window is being resized
  // through many sizes.
  if (blocks_.size() >= kMostBlockPictures) blocks_.clear();
  // A pixel of room around the square for the rim's antialiased edge.
  const double logical = sideKey / 4.0;
  // A side of 68 at ratio 2 gives 140 pixels, which leaves a margin of 1 on each side.
  const int pixels = static_cast<int>(std::ceil((logical + 2) * ratio));
  QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter canvas(&picture);
  const double margin = (pixels / ratio - logical) / 2;
  paintGameBlock(canvas, QRectF(margin, margin, logical, logical),
                 QColor::fromRgba(gameColorFor(colorIndex)), 1, 1);
  // The painter has to let go of the picture before it is moved into the cache.
  canvas.end();
  return blocks_.emplace(key, std::move(picture)).first->second;
}

LaneBoard::LaneBoard(Container& container, DodgeSession& session,
                     std::function<void(bool)> moveLane, QWidget* parent)
    : QWidget(parent), session_(session), moveLane_(std::move(moveLane)) {
  setObjectName(QStringLiteral("laneBoard"));
  bunny_ = new RunningBunny(container, session, this);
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
  // Lane height and bunny size both derive from the widget's height, so the bunny is placed anew
  // on each resize.
  bunny_->place(laneHeight(), bunnySize(), game_style::kBunnyLeftOfWidth * width());
}

void LaneBoard::mousePressEvent(QMouseEvent* event) {
  // Accepting the press makes this widget receive the matching release, where the move happens.
  event->accept();
}

void LaneBoard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The upper half of the board means up, the lower half down, wherever the bunny is.
  moveLane_(event->position().y() < height() / 2.0);
}

}  // namespace nolvex
