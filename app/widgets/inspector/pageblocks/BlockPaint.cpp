/*
 * Builds the blocks' fonts and reads their theme colours, with painted text getting the lift that
 * widgets receive by themselves.
 */
#include "widgets/inspector/pageblocks/BlockPaint.h"

#include <cmath>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {

QFont blockFont(double size, QFont::Weight weight, double letterSpacing) {
  QFont font;
  // Qt needs a positive pixel size: 12.5 rounds to 13, and 0.3 rounds to 0 and is raised to 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(weight);
  if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

QFont paintedBlockFont(double size, QFont::Weight weight, double letterSpacing) {
  return liftedFont(blockFont(size, weight, letterSpacing));
}

const TarpinColors& blockColors(Container& container) {
  return container.read(themeColorsProvider).state();
}

}  // namespace nolvex
