#pragma once
// A laid-out formula: its extent around the baseline and the glyphs and rules that draw it.

#include <QPointF>
#include <QRectF>
#include <vector>

#include "utils/math/MathNode.h"

namespace nolvex::math {

struct MathBoxItem {
  enum class Kind { glyph, rule };
  Kind kind = Kind::glyph;
  MathFace face = MathFace::mathUpright;
  quint32 glyph = 0;
  QPointF origin;        // the glyph's origin on its baseline, in pixels from the box's origin
  double size = 0;       // the glyph's em in pixels
  double stretchX = 1;   // widening and heightening of grown delimiters and accents, about
  double stretchY = 1;   // the origin
  QRectF rect;           // a rule, in pixels from the box's origin
};

// Pixels, y downwards; the origin is the left end of the baseline. The ascent lies above the
// baseline and the descent below it.
struct MathBox {
  double width = 0;
  double ascent = 0;
  double descent = 0;
  std::vector<MathBoxItem> items;

  double height() const { return ascent + descent; }
  // Adds the items of `box` with its origin placed at `at`.
  void place(const MathBox& box, QPointF at);
};

}  // namespace nolvex::math
