#pragma once
// Block textures painted once per kind, colour, strength and block height, then laid over each
// block as tiles: a texture painted afresh for every block would cost more than the block.

#include <QHash>
#include <QPixmap>
#include <QRgb>

#include "theme/BlockTextureKind.h"

namespace nolvex {

class TextureTiles {
 public:
  static constexpr int kTileWidth = 256;

  // A tile kTileWidth wide and `height` tall holding the texture's pattern from its origin.
  const QPixmap& tile(BlockTextureKind kind, QRgb color, double opacity, double height);
  int size() const { return static_cast<int>(tiles_.size()); }

 private:
  static constexpr int kMaxTiles = 256;
  struct Key {
    BlockTextureKind kind;
    QRgb color;
    double opacity;
    int rows;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed) {
    return qHashMulti(seed, static_cast<int>(key.kind), key.color, key.opacity, key.rows);
  }
  QHash<Key, QPixmap> tiles_;
};

}  // namespace nolvex
