/*
 * Builds the gallery's fonts and the height of a title line. Fonts painted straight onto tiles get
 * the small-text lift here through setLiftedPixelSize, while the empty message's font keeps its
 * plain size.
 */
#include "widgets/board/GalleryStyle.h"

#include "theme/AppTheme.h"
#include "widgets/common/LiftedText.h"

namespace nolvex::GalleryStyle {

namespace {

QFont galleryBodyFont(int size, QFont::Weight weight) {
  QFont font;
  // Without a body family the font keeps Qt's default one.
  if (const auto& family = AppTheme::bodyFamily()) font.setFamily(*family);
  font.setPixelSize(size);
  font.setWeight(weight);
  return font;
}

QFont galleryPaintedFont(int size, QFont::Weight weight) {
  QFont font = galleryBodyFont(size, weight);
  setLiftedPixelSize(font, size);
  return font;
}

}  // namespace

QFont titleFont() {
  return galleryPaintedFont(kTitleSize, QFont::DemiBold);
}

// A size left at 13 gives 13 * 1.25 = 16.25 pixels.
double titleLine() {
  return liftedTextPixels(kTitleSize) * kTitleLineHeight;
}

QFont stateFont() {
  QFont font = galleryPaintedFont(kStateSize, QFont::Normal);
  font.setLetterSpacing(QFont::AbsoluteSpacing, kStateLetterSpacing);
  return font;
}

QFont iconFont() {
  QFont font;
  font.setPixelSize(kIconSize);
  return font;
}

QFont emptyFont() {
  return galleryBodyFont(kEmptySize, QFont::Normal);
}

}  // namespace nolvex::GalleryStyle
