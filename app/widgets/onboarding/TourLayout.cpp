/*
 * Places the tour's hole and card by plain arithmetic on window coordinates, with no widget
 * involved. The hole is worked out first, and its presence and position then decide between a
 * centred card, one spanning the bottom edge and one beside the target.
 */
#include "widgets/onboarding/TourLayout.h"

#include <algorithm>

#include "widgets/onboarding/TourStyle.h"

namespace nolvex {

double clampLowWins(double value, double low, double high) {
  return std::max(low, std::min(value, high));
}

std::optional<QRectF> tourHoleFor(const std::optional<QRectF>& target, QSizeF window) {
  if (!target) return std::nullopt;
  const double grow = TourStyle::kHoleGrowth;
  const QRectF hole =
      target->adjusted(-grow, -grow, grow, grow).intersected(QRectF(QPointF(0, 0), window));
  // A target wholly outside the window leaves an empty intersection, so it is treated like no
  // target.
  if (hole.width() <= 0 || hole.height() <= 0) return std::nullopt;
  return hole;
}

CardPlace placeCard(const std::optional<QRectF>& hole, QSizeF window, double cardHeight) {
  namespace S = TourStyle;
  const double w = window.width();
  const double h = window.height();
  if (!hole) {
    const double width = std::min(S::kCentredCardWidth, w - 2 * S::kCardMargin);
    return {CardPlacement::centred, (w - width) / 2, (h - cardHeight) / 2, width};
  }
  if (w < S::kNarrowWindow) {
    return {CardPlacement::spanning, S::kCardMargin, h - S::kNarrowBottomGap - cardHeight,
            w - 2 * S::kCardMargin};
  }
  const double width = std::min(S::kCardWidth, w - 2 * S::kCardMargin);
  const double left =
      clampLowWins(hole->center().x() - width / 2, S::kCardMargin, w - width - S::kCardMargin);
  double top = hole->bottom() + S::kCardGap;
  // With a 700 high window and a hole from 360 to 400, below gives 414 + 330 = 744, past 684.
  // Above gives 16, which is not beyond the margin, so the card overlaps the hole at min(384, 354)
  // = 354.
  if (top + S::kReckonedCardHeight >= h - S::kCardMargin) {
    top = hole->top() - S::kCardGap - S::kReckonedCardHeight;
  }
  if (top <= S::kCardMargin) {
    top = clampLowWins(hole->top() + S::kCardOverlap, S::kCardMargin,
                       h - S::kReckonedCardHeight - S::kCardMargin);
  }
  return {CardPlacement::beside, left, top, width};
}

}  // namespace nolvex
