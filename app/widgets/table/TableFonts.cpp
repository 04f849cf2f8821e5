/*
 * Builds the table's fonts from one helper that sets family, pixel size and weight, so the three
 * public functions differ only in what they pass or add.
 */
#include "widgets/table/TableFonts.h"

#include "theme/AppTheme.h"

namespace nolvex::TableFonts {

namespace {

constexpr int kHeaderSize = 11;
constexpr int kCellSize = 13;
constexpr int kPillSize = 12;

QFont bodyFont(int size, QFont::Weight weight) {
  QFont font;
  // Without a body family the font keeps the application's default one.
  if (const auto& family = AppTheme::bodyFamily()) font.setFamily(*family);
  font.setPixelSize(size);
  font.setWeight(weight);
  return font;
}

}  // namespace

QFont header() {
  QFont font = bodyFont(kHeaderSize, QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  return font;
}

QFont cell(QFont::Weight weight) {
  return bodyFont(kCellSize, weight);
}

QFont pill() {
  return bodyFont(kPillSize, QFont::Medium);
}

}  // namespace nolvex::TableFonts
