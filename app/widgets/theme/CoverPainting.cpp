/*
 * Instead of enlarging the image, works out which centred part of it fills the target and draws
 * only that. A 400 by 200 image on a 100 by 100 target uses the 200 by 200 square starting at x
 * 100.
 */
#include "widgets/theme/CoverPainting.h"

namespace nolvex {

void paintCover(QPainter& painter, const QRectF& target, const QImage& image) {
  if (image.isNull() || target.isEmpty()) return;
  const QSizeF scaled = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatioByExpanding);
  // Image pixels per target unit, used to carry the crop back into the image's own coordinates.
  const double sx = image.width() / scaled.width();
  const double sy = image.height() / scaled.height();
  const QRectF source((scaled.width() - target.width()) / 2 * sx,
                      (scaled.height() - target.height()) / 2 * sy, target.width() * sx,
                      target.height() * sy);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image, source);
  painter.restore();
}

}  // namespace nolvex
