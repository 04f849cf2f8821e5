#include "widgets/settings/ThemeCardGridLayout.h"

#include <QWidget>

#include "widgets/settings/ThemeCard.h"
#include "widgets/settings/ThemePackPicker.h"

namespace nolvex {

namespace {

constexpr int kThemeGridGap = 8;
constexpr int kThemeGridNarrowest = 240;

}  // namespace

ThemeCardGridLayout::ThemeCardGridLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
}

ThemeCardGridLayout::~ThemeCardGridLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void ThemeCardGridLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* ThemeCardGridLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* ThemeCardGridLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int ThemeCardGridLayout::heightForWidth(int width) const {
  if (items_.isEmpty()) return 0;
  const int columns = themeGridColumns(width);
  const int rows = (static_cast<int>(items_.size()) + columns - 1) / columns;
  return rows * ThemeCard::cardHeight() + (rows - 1) * kThemeGridGap;
}

QSize ThemeCardGridLayout::minimumSize() const {
  return {kThemeGridNarrowest, heightForWidth(kThemeGridNarrowest)};
}

QSize ThemeCardGridLayout::sizeHint() const { return {420, heightForWidth(420)}; }

void ThemeCardGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  columns_ = themeGridColumns(rect.width());
  const int cardWidth = themeCardWidth(rect.width());
  for (int i = 0; i < items_.size(); ++i) {
    QWidget* widget = items_[i]->widget();
    if (auto* card = qobject_cast<ThemeCard*>(widget)) card->setCardWidth(cardWidth);
    const int column = i % columns_;
    const int row = i / columns_;
    items_[i]->setGeometry(QRect(rect.left() + column * (cardWidth + kThemeGridGap),
                                 rect.top() + row * (ThemeCard::cardHeight() + kThemeGridGap),
                                 cardWidth, ThemeCard::cardHeight()));
  }
}

}  // namespace nolvex
