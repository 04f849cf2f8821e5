/*
 * Keeps finished tiles in a list with two budgets, a count and a total of bytes, and drops the
 * least recently used when either is exceeded. A lookup stamps its tile from a running clock that
 * also stamps new tiles. A failed lookup leaves no trace: it is the question whether a tile is
 * worth keeping that remembers the key.
 */
#include "widgets/common/draw/ShapeTileCache.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace nolvex {

size_t shapeTileHash(const ShapeTileKey& key) {
  const std::string_view bytes(reinterpret_cast<const char*>(key.numbers.data()),
                               key.numbers.size() * sizeof(double));
  return std::hash<std::string_view>{}(bytes);
}

ShapeTileCache& ShapeTileCache::forThisThread() {
  thread_local ShapeTileCache cache;
  return cache;
}

// The pointer leads into the entry list, so it holds only until the next keep or clear.
const ShapeTile* ShapeTileCache::find(const ShapeTileKey& key) {
  const size_t hash = shapeTileHash(key);
  for (Entry& entry : entries_) {
    // The hash rejects most entries cheaply; comparing the full key stops a collision from
    // returning another shape's pixels.
    if (entry.hash == hash && entry.key == key) {
      entry.lastUse = ++clock_;
      return &entry.tile;
    }
  }
  return nullptr;
}

bool ShapeTileCache::worthKeeping(const ShapeTileKey& key) {
  const size_t hash = shapeTileHash(key);
  if (std::find(recentKeys_.begin(), recentKeys_.end(), hash) != recentKeys_.end()) return true;
  if (recentKeys_.size() < kRememberedKeys) {
    recentKeys_.push_back(hash);
  } else {
    // Once full, the list is a ring: the oldest hash is overwritten first.
    recentKeys_[nextRecent_] = hash;
    nextRecent_ = (nextRecent_ + 1) % kRememberedKeys;
  }
  return false;
}

void ShapeTileCache::clear() {
  entries_.clear();
  recentKeys_.clear();
  nextRecent_ = 0;
}

void ShapeTileCache::keep(ShapeTileKey key, ShapeTile tile) {
  // A tile over the whole budget would push out all the others and then itself.
  if (tile.image.sizeInBytes() > kMaxBytes) return;
  const size_t hash = shapeTileHash(key);
  entries_.push_back({std::move(key), hash, std::move(tile), ++clock_});
  const auto bytes = [this] {
    qsizetype total = 0;
    for (const Entry& entry : entries_) total += entry.tile.image.sizeInBytes();
    return total;
  };
  while (entries_.size() > kMaxTiles || bytes() > kMaxBytes) {
    const auto oldest = std::min_element(
        entries_.begin(), entries_.end(),
        [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    entries_.erase(oldest);
  }
}

}  // namespace nolvex
