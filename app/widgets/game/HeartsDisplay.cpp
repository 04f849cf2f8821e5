/*
 * Paints a row of hearts from a count of halves, two to a heart. setHearts() stores a changed
 * count and asks for layout and repaint, and paintEvent() then draws one shared path per heart,
 * shifted along the row and styled by fillOf().
 */
#include "widgets/game/HeartsDisplay.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "widgets/game/GameStyle.h"

namespace nolvex {

namespace {

// A heart filling a square of that side at the origin.
QPainterPath heartPath(double side) {
  QPainterPath path;
  const double s = side;
  // Starts at the bottom tip and runs up the left side, through the notch and down the right. The
  // right-hand points mirror the left ones about 0.5, so edit them in pairs.
  path.moveTo(0.5 * s, 0.9 * s);
  path.cubicTo(0.1 * s, 0.62 * s, 0.02 * s, 0.4 * s, 0.06 * s, 0.26 * s);
  path.cubicTo(0.12 * s, 0.06 * s, 0.4 * s, 0.04 * s, 0.5 * s, 0.24 * s);
  path.cubicTo(0.6 * s, 0.04 * s, 0.88 * s, 0.06 * s, 0.94 * s, 0.26 * s);
  path.cubicTo(0.98 * s, 0.4 * s, 0.9 * s, 0.62 * s, 0.5 * s, 0.9 * s);
  path.closeSubpath();
  return path;
}

}  // namespace

HeartsDisplay::HeartsDisplay(const GameHearts& hearts, double heartSize, QWidget* parent)
    : QWidget(parent), hearts_(hearts), heartSize_(heartSize) {
  setObjectName(QStringLiteral("heartsDisplay"));
  // Clicks pass through to the widget underneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HeartsDisplay::setHearts(const GameHearts& hearts) {
  if (hearts.halves == hearts_.halves && hearts.maxHalves == hearts_.maxHalves) return;
  hearts_ = hearts;
  // The size hint depends on maxHalves, so the layout has to ask again.
  updateGeometry();
  update();
}

HeartsDisplay::HeartFill HeartsDisplay::fillOf(const GameHearts& hearts, int i) {
  // With 5 halves, hearts 0 and 1 are full, heart 2 is the one that may be half, and later ones
  // are empty.
  const int full = hearts.halves / 2;
  if (i < full) return HeartFill::Full;
  if (i == full && hearts.hasHalfHeart()) return HeartFill::Half;
  return HeartFill::Empty;
}

QSize HeartsDisplay::sizeHint() const {
  const int count = hearts_.maxHalves / 2;
  // Counts a gap after the last heart too: 6 halves at size 26 give 3 * 28 = 84 wide.
  return QSize(static_cast<int>(std::ceil(count * (heartSize_ + game_style::kHeartGap))),
               static_cast<int>(std::ceil(heartSize_)));
}

void HeartsDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QPainterPath heart = heartPath(heartSize_);
  const QColor red = QColor::fromRgba(game_style::kHeartRed);
  for (int i = 0; i < hearts_.maxHalves / 2; ++i) {
    // Saved per heart, so each shift starts from the left edge rather than adding to the one
    // before.
    painter.save();
    painter.translate(i * (heartSize_ + game_style::kHeartGap), 0);
    switch (fillOf(hearts_, i)) {
      case HeartFill::Full:
        painter.fillPath(heart, red);
        break;
      case HeartFill::Half: {
        QColor half = red;
        half.setAlphaF(0.5);
        painter.fillPath(heart, half);
        break;
      }
      case HeartFill::Empty:
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, game_style::kEmptyHeartOpacity), 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(heart);
        break;
    }
    painter.restore();
  }
}

}  // namespace nolvex
