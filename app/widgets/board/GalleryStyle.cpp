#include "widgets/board/GalleryStyle.h"

#include "theme/AppTheme.h"

namespace nolvex::GalleryStyle {

namespace {

QFont galleryBodyFont(int size, QFont::Weight weight) {
  QFont font;
  if (const auto& family = AppTheme::bodyFamily()) font.setFamily(*family);
  font.setPixelSize(size);
  font.setWeight(weight);
  return font;
}

}  // namespace

QFont titleFont() {
  return galleryBodyFont(kTitleSize, QFont::DemiBold);
}

QFont stateFont() {
  QFont font = galleryBodyFont(kStateSize, QFont::Normal);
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
