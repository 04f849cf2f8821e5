/*
 * Builds the list on each call; darkTheme affects just the last entry.
 */
#include "models/canvas/InkPalette.h"

namespace nolvex {

QList<quint32> inkPaletteFor(bool darkTheme) {
  return {0xFF8B5CF6, 0xFF2DD4C7, 0xFFF5A623,
          0xFFEF4A6E, 0xFF34D399, darkTheme ? 0xFFEDEAF6u : 0xFF231F20u};
}

}  // namespace nolvex
