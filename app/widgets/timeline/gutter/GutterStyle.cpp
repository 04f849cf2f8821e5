/*
 * Builds the gutter font in pixels, so its size does not follow the screen's DPI.
 */
#include "widgets/timeline/gutter/GutterStyle.h"

namespace nolvex {

QFont GutterStyle::nameFont(int weight) {
  QFont font(QStringLiteral("Segoe Script"));
  font.setPixelSize(kNameSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace nolvex
