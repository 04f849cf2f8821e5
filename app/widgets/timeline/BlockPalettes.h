#pragma once
// Block hues and palettes worked out once per block colour, tone and width class for a colour set
// and theme pack: thousands of blocks of a frame share a few dozen of them.

#include <QHash>
#include <optional>
#include <utility>

#include "widgets/timeline/BlockPalette.h"

namespace nolvex {

class BlockPalettes {
 public:
  // A frame begins: everything kept is forgotten when its colour set or pack differ from those
  // of the last frame.
  void follow(const TarpinColors& colors, const ThemePack& pack);
  // The look's accent hue and palette; the look's colour set and pack are those followed.
  const std::pair<QRgb, BlockPalette>& of(const BlockLook& look);

 private:
  struct Key {
    QRgb color;
    BlockTone tone;
    bool narrow;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed) {
    return qHashMulti(seed, key.color, static_cast<int>(key.tone), key.narrow);
  }
  std::optional<TarpinColors> colors_;
  std::optional<ThemePack> pack_;
  QHash<Key, std::pair<QRgb, BlockPalette>> palettes_;
};

}  // namespace nolvex
