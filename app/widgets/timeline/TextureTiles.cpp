#include "widgets/timeline/TextureTiles.h"

#include <QPainter>
#include <cmath>

#include "theme/BlockTexturePainter.h"

namespace nolvex {

const QPixmap& TextureTiles::tile(BlockTextureKind kind, QRgb color, double opacity,
                                  double height) {
  const int rows = std::max(1, static_cast<int>(std::ceil(height)));
  const Key key{kind, color, opacity, rows};
  if (auto found = tiles_.find(key); found != tiles_.end()) return *found;
  if (tiles_.size() >= kMaxTiles) tiles_.clear();
  QPixmap pixmap(kTileWidth, rows);
  pixmap.fill(Qt::transparent);
  {
    // Ended before the pixmap is stored, so storing it shares the pixels instead of copying them.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    BlockTexturePainter(kind, color, opacity).paint(painter, QSizeF(kTileWidth, rows));
  }
  return *tiles_.insert(key, pixmap);
}

}  // namespace nolvex
