#include "widgets/board/KanbanStyle.h"

#include "theme/AppTheme.h"

namespace nolvex::KanbanStyle {

namespace {

QFont kanbanBodyFont(int size, QFont::Weight weight) {
  QFont font;
  if (const auto& family = AppTheme::bodyFamily()) font.setFamily(*family);
  font.setPixelSize(size);
  font.setWeight(weight);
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
  return kanbanBodyFont(kColumnTitleSize, QFont::Bold);
}

QFont columnSubtitleFont() {
  return kanbanBodyFont(kColumnSubtitleSize, QFont::Normal);
}

QFont pillFont() {
  return kanbanBodyFont(kPillSize, QFont::Bold);
}

QFont cardTitleFont() {
  return kanbanBodyFont(kCardTitleSize, QFont::DemiBold);
}

QFont stepFont() {
  return kanbanBodyFont(kStepSize, QFont::Normal);
}

QFont footerFont() {
  return kanbanBodyFont(kFooterSize, QFont::Normal);
}

}  // namespace nolvex::KanbanStyle
