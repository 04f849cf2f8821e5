#pragma once
// Block textures painted once per kind, colour, strength and block height, then laid over each
// block as tiles: a texture painted afresh for every block would cost more than the block.

#include <QHash>
#include <QPixmap>
#include <QRgb>
#include <vector>

#include "theme/BlockTextureKind.h"

namespace nolvex {

class TextureTiles {
 public:
  static constexpr int kTileWidth = 256;

  // A tile kTileWidth wide and `height` tall holding the texture's pattern from its origin.
  const QPixmap& tile(BlockTextureKind kind, QRgb color, double opacity, double height);

  // The first column of the tile from which `count` columns hold the same pixels as the `count`
  // columns from `start` (columns counted modulo the tile's width). Drawn unscaled, a pattern that
  // repeats within the tile, such as dots or stripes, shows the same pixels from many starts.
  int firstAlike(BlockTextureKind kind, QRgb color, double opacity, double height, int start,
                 int count);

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
  struct AlikeKey {
    Key tile;
    int count;
    bool operator==(const AlikeKey&) const = default;
  };
  friend size_t qHash(const AlikeKey& key, size_t seed) {
    return qHashMulti(seed, qHash(key.tile, 0), key.count);
  }
  // Each column of the tile, numbered by the first column of the same pixels.
  std::vector<int> columnsOf(const QPixmap& tile) const;

  QHash<Key, QPixmap> tiles_;
  QHash<AlikeKey, std::vector<int>> firstAlike_;  // by start
};

}  // namespace nolvex
