/*
 * Paints each distinct block texture once into a 256-pixel-wide pixmap, keeps it in a hash, and
 * works out which starting columns of a tile show identical pixels. The second answer is built on
 * the first: the tile's columns are numbered by content, then runs of those numbers are compared.
 * Either cache is emptied whole when it reaches its limit.
 */
#include "widgets/timeline/TextureTiles.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "theme/BlockTexturePainter.h"

namespace nolvex {

const QPixmap& TextureTiles::tile(BlockTextureKind kind, QRgb color, double opacity,
                                  double height) {
  // Rounded up, so heights 23.2 and 24 share a tile of 24 rows; a height of zero still gives one
  // row.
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

std::vector<int> TextureTiles::columnsOf(const QPixmap& tile) const {
  const QImage image = tile.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int rows = image.height();
  std::vector<QByteArray> pixels(kTileWidth, QByteArray(rows * 4, Qt::Uninitialized));
  for (int y = 0; y < rows; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < kTileWidth; ++x) std::memcpy(pixels[x].data() + 4 * y, row + x, 4);
  }
  std::vector<int> columns(kTileWidth);
  QHash<QByteArray, int> first;
  for (int x = 0; x < kTileWidth; ++x) {
    // A column seen before takes the number stored for it, a new one its own index: columns A B A
    // B become 0 1 0 1.
    columns[x] = *first.insert(pixels[x], first.value(pixels[x], x));
  }
  return columns;
}

int TextureTiles::firstAlike(BlockTextureKind kind, QRgb color, double opacity, double height,
                             int start, int count) {
  const int rows = std::max(1, static_cast<int>(std::ceil(height)));
  const AlikeKey key{{kind, color, opacity, rows}, count};
  auto found = firstAlike_.find(key);
  if (found == firstAlike_.end()) {
    if (firstAlike_.size() >= kMaxTiles) firstAlike_.clear();
    const std::vector<int> columns = columnsOf(tile(kind, color, opacity, height));
    std::vector<int> first(kTileWidth);
    QHash<QByteArray, int> seen;
    QByteArray run(static_cast<qsizetype>(count) * static_cast<qsizetype>(sizeof(int)),
                   Qt::Uninitialized);
    for (int from = 0; from < kTileWidth; ++from) {
      // data() detaches the buffer from the copy stored as a key in the round before, so refilling
      // it leaves the earlier keys intact.
      auto* ids = reinterpret_cast<int*>(run.data());
      for (int i = 0; i < count; ++i) ids[i] = columns[(from + i) % kTileWidth];
      first[from] = *seen.insert(run, seen.value(run, from));
    }
    found = firstAlike_.insert(key, std::move(first));
  }
  // Brings a negative start into range: -3 becomes 253.
  return (*found)[((start % kTileWidth) + kTileWidth) % kTileWidth];
}

}  // namespace nolvex
