#pragma once
// A canvas layer kept as an image and drawn again only when what it shows changes (its key).

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <functional>
#include <optional>

#include "widgets/timeline/TallFill.h"

namespace nolvex {

template <class Key>
class CachedLayer {
 public:
  // Draws the layer's image at `at`; render paints it afresh (from the origin, in logical
  // pixels) when the key, the size or the pixel ratio differ from the last time.
  void paint(QPainter& painter, QPointF at, QSizeF size, qreal pixelRatio, const Key& key,
             const std::function<void(QPainter&)>& render) {
    const QSize pixels = (size * pixelRatio).toSize();
    if (pixels.isEmpty()) return;
    if (!key_ || !(*key_ == key) || image_.size() != pixels ||
        image_.devicePixelRatio() != pixelRatio) {
      image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
      image_.setDevicePixelRatio(pixelRatio);
      image_.fill(Qt::transparent);
      QPainter layer(&image_);
      render(layer);
      key_ = key;
      ++renders_;
    }
    drawTallImage(painter, at, image_);
  }

  // How often the layer was painted afresh.
  int renders() const { return renders_; }

 private:
  std::optional<Key> key_;
  QImage image_;
  int renders_ = 0;
};

}  // namespace nolvex
