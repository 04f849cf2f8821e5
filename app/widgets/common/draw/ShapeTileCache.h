#pragma once
// Finished pixels of blurred shapes kept between frames: a blurred shape painted the same way at
// the same place frame after frame (a still silhouette, a still band of haze) is blurred once
// and laid back as an image after that; a shape that moves never pays for a tile.

#include <QImage>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nolvex {

// Every exact number a shape's pixels depend on: its commands, its paint, the transform to
// device pixels and the device's size.
struct ShapeTileKey {
  std::vector<double> numbers;
  bool operator==(const ShapeTileKey&) const = default;
};

// A finished shape: premultiplied pixels and where they go, in logical coordinates of the
// painter with its world transform reset.
struct ShapeTile {
  QImage image;
  QRectF target;
};

class ShapeTileCache {
 public:
  // The cache of the calling thread: a picture is painted on one thread.
  static ShapeTileCache& forThisThread();

  // The tile kept for the key, or null.
  const ShapeTile* find(const ShapeTileKey& key);
  // Whether a tile for the key is worth making: only once the same key has been asked for
  // recently without a tile, so that a shape that changes every frame never makes one.
  bool worthKeeping(const ShapeTileKey& key);
  // Keeps the tile, letting the least recently used go past the budget.
  void keep(ShapeTileKey key, ShapeTile tile);
  // Lets every tile and remembered key go.
  void clear();

  // Budgets: tiles and their bytes; keys remembered as recently asked for.
  static constexpr size_t kMaxTiles = 48;
  static constexpr qsizetype kMaxBytes = 96 * 1024 * 1024;
  static constexpr size_t kRememberedKeys = 256;

 private:
  struct Entry {
    ShapeTileKey key;
    size_t hash = 0;
    ShapeTile tile;
    std::uint64_t lastUse = 0;
  };

  std::vector<Entry> entries_;
  std::vector<size_t> recentKeys_;
  size_t nextRecent_ = 0;
  std::uint64_t clock_ = 0;
};

// A hash of the key's numbers.
size_t shapeTileHash(const ShapeTileKey& key);

}  // namespace nolvex
