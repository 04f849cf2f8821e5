/*
 * Keeps each computed hue and palette for reuse until follow sees another colour set or theme
 * pack.
 */
#include "widgets/timeline/BlockPalettes.h"

namespace nolvex {

void BlockPalettes::follow(const TarpinColors& colors, const ThemePack& pack) {
  if (colors_ && *colors_ == colors && pack_ && *pack_ == pack) return;
  colors_ = colors;
  pack_ = pack;
  palettes_.clear();
}

const std::pair<QRgb, BlockPalette>& BlockPalettes::of(const BlockLook& look) {
  // Colour set and pack are not in the key, so follow must run before this when either changes, or
  // old colours come back.
  const Key key{look.blockColor, look.tone, look.narrow};
  if (auto found = palettes_.constFind(key); found != palettes_.cend()) return *found;
  const QRgb hue = resolveAccentHue(look);
  // The reference points into the hash; a later insert or clear can invalidate it, so use it
  // before the next call.
  return *palettes_.insert(key, {hue, computePalette(look, hue)});
}

}  // namespace nolvex
