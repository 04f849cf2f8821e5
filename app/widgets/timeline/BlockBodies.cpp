#include "widgets/timeline/BlockBodies.h"

#include <cmath>

namespace nolvex {
namespace {

// Room around the block for its shadows and the outer half of its border, in logical pixels.
double marginOf(const BlockChrome& chrome) {
  double reach = chrome.drawnBorder;
  for (const BlockShadow& s : chrome.shadows) {
    reach = std::max(reach, std::max(std::abs(s.offset.x()), std::abs(s.offset.y())) +
                                0.35 * s.blur + chrome.drawnBorder);
  }
  return reach + 1;
}

}  // namespace

size_t qHash(const BlockBodies::Key& key, size_t seed) {
  const BlockChrome& c = key.chrome;
  const BlockPalette& p = c.palette;
  seed =
      qHashMulti(seed, c.size.width(), c.size.height(), static_cast<int>(c.style), c.hue, p.top,
                 p.bottom, p.ink, c.border, c.drawnBorder, c.opacity, key.pixelRatio, key.border);
  if (c.texture) seed = qHashMulti(seed, static_cast<int>(c.texture->kind), c.texture->tint);
  for (const BlockShadow& s : c.shadows) seed = qHashMulti(seed, s.color, s.blur);
  return seed;
}

BlockBodies::BlockBodies(qint64 pixelBudget) : budget_(pixelBudget) {}

bool BlockBodies::paintBody(QPainter& painter, const BlockChrome& chrome, TextureTiles& textures) {
  return paint(painter, {chrome, painter.device()->devicePixelRatioF(), false},
               [&](QPainter& layer) { paintBlockBody(layer, chrome, textures); });
}

bool BlockBodies::paintBorder(QPainter& painter, const BlockChrome& chrome) {
  return paint(painter, {chrome, painter.device()->devicePixelRatioF(), true},
               [&](QPainter& layer) { paintBlockBorder(layer, chrome); });
}

bool BlockBodies::paint(QPainter& painter, const Key& key,
                        const std::function<void(QPainter&)>& render) {
  const qreal ratio = key.pixelRatio;
  const QSizeF size = key.chrome.size;
  if (size.width() * ratio > kMaxImageWidth) return false;
  const int margin = static_cast<int>(std::ceil(marginOf(key.chrome) * ratio));
  const QPointF offset(-margin / ratio, -margin / ratio);
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    uses_.splice(uses_.begin(), uses_, found->use);
    painter.drawImage(offset, found->image);
    return true;
  }
  const QSize pixels(static_cast<int>(std::lround(size.width() * ratio)) + 2 * margin,
                     static_cast<int>(std::lround(size.height() * ratio)) + 2 * margin);
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter layer(&image);
    layer.setRenderHints(painter.renderHints());
    layer.translate(-offset);
    render(layer);
  }
  ++renders_;
  painter.drawImage(offset, image);
  uses_.push_front(key);
  pixels_ += static_cast<qint64>(pixels.width()) * pixels.height();
  entries_.insert(key, {std::move(image), uses_.begin()});
  trim();
  return true;
}

void BlockBodies::trim() {
  // The newest image always stays, even when it alone exceeds the budget.
  while (pixels_ > budget_ && uses_.size() > 1) {
    const auto found = entries_.find(uses_.back());
    pixels_ -= static_cast<qint64>(found->image.width()) * found->image.height();
    entries_.erase(found);
    uses_.pop_back();
  }
}

}  // namespace nolvex
