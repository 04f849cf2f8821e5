#include "widgets/onboarding/SpotlightPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "theme/ColorMath.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/onboarding/TourStyle.h"

namespace nolvex {
namespace {

namespace S = TourStyle;

// Room around the hole for the glow's stroke and its blur.
constexpr double kGlowMargin = S::kGlowWidth / 2 + 3 * S::kGlowSigma;
constexpr std::size_t kKeptGlows = 24;

QPainterPath roundedHole(const QRectF& hole) {
  QPainterPath path;
  path.addRoundedRect(hole, S::kHoleRadius, S::kHoleRadius);
  return path;
}

}  // namespace

const SpotlightPainter::Glow& SpotlightPainter::glowFor(QSizeF holeSize, QRgb accent,
                                                        qreal ratio) {
  for (const Glow& glow : glows_) {
    if (glow.holeSize == holeSize && glow.accent == accent && glow.ratio == ratio) return glow;
  }
  if (glows_.size() >= kKeptGlows) glows_.erase(glows_.begin());
  // Only the ring's bounding box is blurred, never the whole window.
  const QSizeF box(holeSize.width() + 2 * kGlowMargin, holeSize.height() + 2 * kGlowMargin);
  QImage image((box * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter stroke(&image);
    stroke.setRenderHint(QPainter::Antialiasing);
    stroke.scale(ratio, ratio);
    QPen pen(Qt::black);
    pen.setWidthF(S::kGlowWidth);
    stroke.setPen(pen);
    stroke.drawPath(roundedHole(QRectF(QPointF(kGlowMargin, kGlowMargin), holeSize)));
  }
  gaussianBlurCoverage(image, S::kGlowSigma * ratio, withAlphaF(accent, S::kGlowAlpha));
  image.setDevicePixelRatio(ratio);
  ++blurs_;
  glows_.push_back({holeSize, accent, ratio, std::move(image)});
  return glows_.back();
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
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const Glow& glow = glowFor(hole->size(), accent, ratio);
  painter.drawImage(hole->topLeft() - QPointF(kGlowMargin, kGlowMargin), glow.image);
  QPen ring(QColor::fromRgba(accent));
  ring.setWidthF(S::kRingWidth);
  painter.setPen(ring);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(cut);
  painter.restore();
}

}  // namespace nolvex
