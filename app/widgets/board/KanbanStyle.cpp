/*
 * Builds the board's fonts from the sizes in the header. The chip, count and empty-board fonts
 * take their pixel size as it is, while those for columns and cards also pass through the lift of
 * small text.
 */
#include "widgets/board/KanbanStyle.h"

#include "theme/AppTheme.h"
#include "widgets/common/LiftedText.h"

namespace nolvex::KanbanStyle {

namespace {

QFont kanbanBodyFont(int size, QFont::Weight weight) {
  QFont font;
  // With no body family set, the font keeps the application's default family.
  if (const auto& family = AppTheme::bodyFamily()) font.setFamily(*family);
  font.setPixelSize(size);
  font.setWeight(weight);
  return font;
}

// Text the board paints: sized through the lift of small text in force, as the widgets' is.
QFont kanbanPaintedFont(int size, QFont::Weight weight) {
  // The lifted size replaces the plain one set by the shared helper, so family and weight stay
  // common to both kinds.
  QFont font = kanbanBodyFont(size, weight);
  setLiftedPixelSize(font, size);
  return font;
}

}  // namespace

QFont chipFont(bool selected) {
  return kanbanBodyFont(kChipTextSize, selected ? QFont::Bold : QFont::Medium);
}

QFont countFont() {
  return kanbanBodyFont(kCountSize, QFont::Normal);
}

QFont emptyFont() {
  return kanbanBodyFont(kEmptySize, QFont::Normal);
}

QFont columnTitleFont() {
  return kanbanPaintedFont(kColumnTitleSize, QFont::Bold);
}

QFont columnSubtitleFont() {
  return kanbanPaintedFont(kColumnSubtitleSize, QFont::Normal);
}

QFont pillFont() {
  return kanbanPaintedFont(kPillSize, QFont::Bold);
}

QFont cardTitleFont() {
  return kanbanPaintedFont(kCardTitleSize, QFont::DemiBold);
}

QFont stepFont() {
  return kanbanPaintedFont(kStepSize, QFont::Normal);
}

QFont footerFont() {
  return kanbanPaintedFont(kFooterSize, QFont::Normal);
}

double cardTitleLine() {
  // Built on the lifted size so that lines grow with the letters; a size left at 13 gives 13 *
  // 1.25 = 16.25.
  return liftedTextPixels(kCardTitleSize) * kCardTitleLineHeight;
}

}  // namespace nolvex::KanbanStyle
