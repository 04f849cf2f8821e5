/*
 * Copies another box's items into this one, shifted; the width, ascent and descent stay unchanged.
 */
#include "utils/math/MathBox.h"

namespace nolvex::math {

void MathBox::place(const MathBox& box, QPointF at) {
  items.reserve(items.size() + box.items.size());
  for (MathBoxItem item : box.items) {
    item.origin += at;
    item.rect.translate(at);
    items.push_back(item);
  }
}

}  // namespace nolvex::math
