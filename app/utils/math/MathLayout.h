#pragma once
// Lays a parsed formula out into boxes of glyphs and rules at a size, in one of TeX's styles.

#include "utils/math/MathBox.h"
#include "utils/math/MathNode.h"

namespace nolvex::math {

// Display and text style set at the full size, script style at 0.7 of it, script-script at 0.5.
enum class MathStyle { display, text, script, scriptScript };

// `pixelSize` is the em of the formula's base style in pixels.
MathBox layoutMath(const MathList& list, MathStyle style, double pixelSize);

}  // namespace nolvex::math
