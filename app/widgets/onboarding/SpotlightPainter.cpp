#include "widgets/onboarding/SpotlightPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "theme/ColorMath.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/onboarding/TourStyle.h"

namespace nolvex {
namespace {

namespace S = TourStyle;

// Room around the hole for the glow's stroke and its blur.
constexpr double kGlowMargin = S::kGlowWidth / 2 + 3 * S::kGlowSigma;
// A side from which the ring's middle is straight for more than the blur's reach on both sides,
// so the blurred middle is the same all along a longer side and can be stretched.
constexpr double kStretchableSide = 2 * S::kHoleRadius + 6 * S::kGlowSigma + 6;
constexpr std::size_t kKeptGlows = 24;

QPainterPath roundedHole(const QRectF& hole) {
  QPainterPath path;
  path.addRoundedRect(hole, S::kHoleRadius, S::kHoleRadius);
  return path;
}

// Cuts a length into a leading part, a one-pixel middle and a trailing part (source pixels) and
// places them over a target span, the middle stretched to fill what the ends leave.
struct Slices {
  int sourceLead;
  int sourceTotal;
  double targetLead;
  double targetMiddle;
  double targetTrail;
};

Slices slicesOf(int sourceTotal, double targetTotal, qreal ratio) {
  const int lead = sourceTotal / 2;
  const double targetLead = lead / ratio;
  const double targetTrail = (sourceTotal - lead - 1) / ratio;
  return {lead, sourceTotal, targetLead, targetTotal - targetLead - targetTrail, targetTrail};
}

}  // namespace

const SpotlightPainter::Glow& SpotlightPainter::glowFor(QSizeF ringSize, QRgb accent,
                                                        qreal ratio) {
  for (const Glow& glow : glows_) {
    if (glow.ringSize == ringSize && glow.accent == accent && glow.ratio == ratio) return glow;
  }
  if (glows_.size() >= kKeptGlows) glows_.erase(glows_.begin());
  // Only the ring's bounding box is blurred, never the whole window.
  const QSizeF box(ringSize.width() + 2 * kGlowMargin, ringSize.height() + 2 * kGlowMargin);
  QImage image((box * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter stroke(&image);
    stroke.setRenderHint(QPainter::Antialiasing);
    stroke.scale(ratio, ratio);
    QPen pen(Qt::black);
    pen.setWidthF(S::kGlowWidth);
    stroke.setPen(pen);
    stroke.drawPath(roundedHole(QRectF(QPointF(kGlowMargin, kGlowMargin), ringSize)));
  }
  gaussianBlurCoverage(image, S::kGlowSigma * ratio, withAlphaF(accent, S::kGlowAlpha));
  ++blurs_;
  glows_.push_back({ringSize, accent, ratio, std::move(image)});
  return glows_.back();
}

void SpotlightPainter::drawGlow(QPainter& painter, const QRectF& hole, QRgb accent,
                                qreal ratio) {
  // Sides up to the stretchable one are blurred as they are; longer ones stretch its middle.
  const QSizeF ringSize(std::min(hole.width(), kStretchableSide),
                        std::min(hole.height(), kStretchableSide));
  const QImage& image = glowFor(ringSize, accent, ratio).image;
  // On whole device pixels, so the pieces meet without a seam; half a pixel off is not seen.
  const QRectF grown = hole.adjusted(-kGlowMargin, -kGlowMargin, kGlowMargin, kGlowMargin);
  const QRectF target(QPointF(std::round(grown.left() * ratio), std::round(grown.top() * ratio)) / ratio,
                      QSizeF(std::round(grown.width() * ratio), std::round(grown.height() * ratio)) / ratio);
  if (ringSize == hole.size()) {
    painter.drawImage(target, image);
    return;
  }
  const Slices across = slicesOf(image.width(), target.width(), ratio);
  const Slices down = slicesOf(image.height(), target.height(), ratio);
  const auto pieces = [](const Slices& s) {
    struct Piece {
      int from, length;
      double at, span;
    };
    return std::array<Piece, 3>{Piece{0, s.sourceLead, 0, s.targetLead},
                                Piece{s.sourceLead, 1, s.targetLead, s.targetMiddle},
                                Piece{s.sourceLead + 1, s.sourceTotal - s.sourceLead - 1,
                                      s.targetLead + s.targetMiddle, s.targetTrail}};
  };
  for (const auto& column : pieces(across)) {
    for (const auto& row : pieces(down)) {
      if (column.span <= 0 || row.span <= 0) continue;
      painter.drawImage(QRectF(target.left() + column.at, target.top() + row.at, column.span,
                               row.span),
                        image, QRectF(column.from, row.from, column.length, row.length));
    }
  }
}

void SpotlightPainter::paint(QPainter& painter, QSizeF size, const std::optional<QRectF>& hole,
                             QRgb accent) {
  const QRectF canvas(QPointF(0, 0), size);
  const bool open =
      hole && hole->width() >= S::kHoleMinSide && hole->height() >= S::kHoleMinSide;
  if (!open) {
    painter.fillRect(canvas, QColor::fromRgba(S::kScrim));
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Plain bands around the hole's box, and an antialiased path only for its rounded corners:
  // a path over the whole window costs several times more.
  const QColor scrim = QColor::fromRgba(S::kScrim);
  const QRectF box = *hole;
  painter.fillRect(QRectF(canvas.left(), canvas.top(), canvas.width(), box.top()), scrim);
  painter.fillRect(QRectF(QPointF(canvas.left(), box.bottom()), canvas.bottomRight()), scrim);
  painter.fillRect(QRectF(QPointF(canvas.left(), box.top()), QPointF(box.left(), box.bottom())),
                   scrim);
  painter.fillRect(QRectF(QPointF(box.right(), box.top()), QPointF(canvas.right(), box.bottom())),
                   scrim);
  QPainterPath corners;
  corners.addRect(box);
  const QPainterPath cut = roundedHole(box);
  painter.fillPath(corners.subtracted(cut), scrim);
  drawGlow(painter, box, accent, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
  QPen ring(QColor::fromRgba(accent));
  ring.setWidthF(S::kRingWidth);
  painter.setPen(ring);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(cut);
  painter.restore();
}

}  // namespace nolvex
