#include "widgets/hero/HeroGlassPictures.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "widgets/common/draw/GaussianBlur.h"

namespace nolvex {

HeroGlassPictures::HeroGlassPictures(double scale, double sharedSigma)
    : scale_(scale), sharedSigma_(sharedSigma) {}

void HeroGlassPictures::clear() {
  shared_ = QImage();
  own_.clear();
}

void HeroGlassPictures::compose(const QImage& under, const QWidget& panel,
                                const std::vector<GlassSurface>& surfaces) {
  own_.clear();
  // σ in the small picture's pixels.
  shared_ = gaussianBlurred(under, sharedSigma_ * scale_);
  shared_.setDevicePixelRatio(scale_);
  // In drawing order, so that a tile rendered into a later surface's picture already samples
  // its own. The tiles rendered in are all earlier ones within the blur's reach.
  std::vector<const GlassSurface*> earlier;
  for (const GlassSurface& surface : surfaces) {
    const bool overTiles = std::any_of(earlier.begin(), earlier.end(), [&](const auto* tile) {
      return tile->box.intersects(surface.box);
    });
    // Only a surface over earlier tiles (or with a blur of its own) pays for a picture.
    if (overTiles || surface.ownPicture) composeOwn(under, panel, surface, earlier);
    earlier.push_back(&surface);
  }
}

void HeroGlassPictures::composeOwn(const QImage& under, const QWidget& panel,
                                   const GlassSurface& surface,
                                   const std::vector<const GlassSurface*>& earlier) {
  // The surface's box at the small scale, widened by the blur's reach so that the blur inside
  // the box is what blurring the whole picture would give.
  const double sigma = surface.sigma * scale_;
  const int reach = static_cast<int>(std::ceil(3 * sigma));
  const QRectF box(surface.box);
  const int left = static_cast<int>(std::floor(box.left() * scale_));
  const int top = static_cast<int>(std::floor(box.top() * scale_));
  const int right = static_cast<int>(std::ceil(box.right() * scale_));
  const int bottom = static_cast<int>(std::ceil(box.bottom() * scale_));
  const QRect small = QRect(left, top, right - left, bottom - top)
                          .adjusted(-reach, -reach, reach, reach)
                          .intersected(under.rect());
  if (small.isEmpty()) return;
  const QPointF origin = QPointF(small.topLeft()) / scale_;
  QImage picture = under.copy(small);
  if (!earlier.empty()) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale_, scale_);
    painter.translate(-origin);
    const QRectF reached(origin, QSizeF(small.size()) / scale_);
    for (const GlassSurface* tile : earlier) {
      const QRect part = tile->box.intersected(reached.toAlignedRect());
      // Only what is on screen: a tile scrolled half out of view is cut at the view's edge.
      if (part.isEmpty()) continue;
      // The region's corner lands at the target point: the part's corner in the panel.
      const QPoint at = tile->owner->mapTo(&panel, QPoint(0, 0));
      const_cast<QWidget*>(tile->owner)
          ->render(&painter, part.topLeft(), QRegion(part.translated(-at)), QWidget::DrawChildren);
    }
  }
  picture = gaussianBlurred(picture, sigma);
  picture.setDevicePixelRatio(scale_);
  own_.push_back({surface.owner, std::move(picture), origin});
}

const QImage* HeroGlassPictures::ownPictureOf(const QWidget* owner, QPointF* origin) const {
  for (const Own& own : own_) {
    if (own.owner != owner) continue;
    if (origin) *origin = own.origin;
    return &own.picture;
  }
  return nullptr;
}

GlassBehind HeroGlassPictures::behind(const QWidget& panel, const QWidget* surface) const {
  const QPointF at = surface->mapTo(&panel, QPoint(0, 0));
  if (!own_.empty()) {
    for (const QWidget* inside = surface; inside && inside != &panel;
         inside = inside->parentWidget()) {
      QPointF origin;
      if (const QImage* picture = ownPictureOf(inside, &origin)) return {picture, at - origin};
    }
  }
  return {shared(), at};
}

}  // namespace nolvex
