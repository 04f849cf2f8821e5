#pragma once
// The colours of one task block: gradient, outline, progress strip, ink and shadows, from its
// state, its colour, the colour set's brightness and the theme pack's block settings.

#include <QPointF>
#include <QRgb>
#include <QVarLengthArray>

#include "theme/TarpinColors.h"
#include "theme/ThemePack.h"

namespace nolvex {

// What a block's state means for its look: live (upcoming, active, partial), done, or failed
// (missed, cancelled).
enum class BlockTone { live, completed, failed };

struct BlockShadow {
  QRgb color;
  QPointF offset;
  double blur;

  bool operator==(const BlockShadow&) const = default;
};

// A block casts at most two shadows; kept in place, so that copying a palette allocates nothing.
using BlockShadows = QVarLengthArray<BlockShadow, 2>;

struct BlockPalette {
  QRgb top;      // gradient at the top edge
  QRgb bottom;   // gradient at the bottom edge
  QRgb outline;  // border of an unselected block that is no habit
  QRgb strip;    // progress strip and the metal rail
  QRgb ink;      // text, icons, ticks, handles, strike line
  BlockShadows shadows;

  bool operator==(const BlockPalette&) const = default;
};

struct BlockLook {
  QRgb blockColor;
  BlockTone tone;
  const TarpinColors* colors;
  const ThemePack* pack;
  bool narrow;  // drawn less than 18 px wide
};

// The colour with its alpha replaced by a fraction.
QRgb atAlpha(QRgb color, double alpha);

// Failed and completed blocks take fixed hues (the colour set's for a strong pack); live blocks
// keep their colour, pulled toward the pack's base or accent colour.
QRgb resolveAccentHue(const BlockLook& look);
BlockPalette computePalette(const BlockLook& look, QRgb hue);

}  // namespace nolvex
