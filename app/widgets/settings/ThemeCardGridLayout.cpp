/*
 * Places items row by row with the column count and card width that ThemePackPicker computes from
 * a width. heightForWidth and setGeometry go through the same rowHeight, so the height asked of
 * the parent is the height the rows then take up. The layout owns its items but not the widgets in
 * them.
 */
#include "widgets/settings/ThemeCardGridLayout.h"

#include <QWidget>
#include <algorithm>

#include "widgets/settings/ThemeCard.h"
#include "widgets/settings/ThemePackPicker.h"

namespace nolvex {

namespace {

// Has to equal kThemeCardGap in ThemePackPicker.cpp: themeCardWidth subtracts that gap to size the
// cards, and this one spaces them.
constexpr int kThemeGridGap = 8;
constexpr int kThemeGridNarrowest = 240;

}  // namespace

ThemeCardGridLayout::ThemeCardGridLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
}

// Deletes the layout items only; the cards belong to their parent widget.
ThemeCardGridLayout::~ThemeCardGridLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void ThemeCardGridLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* ThemeCardGridLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

// The caller takes ownership of the item and has to delete it.
QLayoutItem* ThemeCardGridLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// The last row may be short, so the end is capped at the item count: with 5 items in 3 columns,
// the row from 3 measures items 3 and 4.
int ThemeCardGridLayout::rowHeight(int first, int columns, int cardWidth) const {
  int tallest = 0;
  for (int i = first; i < std::min(first + columns, static_cast<int>(items_.size())); ++i) {
    const QWidget* widget = items_[i]->widget();
    tallest = std::max(tallest, widget ? widget->heightForWidth(cardWidth)
                                       : items_[i]->sizeHint().height());
  }
  return tallest;
}

int ThemeCardGridLayout::heightForWidth(int width) const {
  if (items_.isEmpty()) return 0;
  const int columns = themeGridColumns(width);
  const int cardWidth = themeCardWidth(width);
  // Starts one gap below zero because each row adds a gap after itself. Rows of 114 and 130 give
  // -8 + 122 + 138 = 252.
  int height = -kThemeGridGap;
  for (int first = 0; first < items_.size(); first += columns) {
    height += rowHeight(first, columns, cardWidth) + kThemeGridGap;
  }
  return height;
}

QSize ThemeCardGridLayout::minimumSize() const {
  return {kThemeGridNarrowest, heightForWidth(kThemeGridNarrowest)};
}

QSize ThemeCardGridLayout::sizeHint() const { return {420, heightForWidth(420)}; }

void ThemeCardGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  columns_ = themeGridColumns(rect.width());
  const int cardWidth = themeCardWidth(rect.width());
  int top = rect.top();
  for (int first = 0; first < items_.size(); first += columns_) {
    const int height = rowHeight(first, columns_, cardWidth);
    for (int i = first; i < std::min(first + columns_, static_cast<int>(items_.size())); ++i) {
      if (auto* card = qobject_cast<ThemeCard*>(items_[i]->widget())) {
        // A card has a fixed size, so it must take the new cell size before the item's geometry is
        // set, or its old size would win.
        card->setCardSize(QSize(cardWidth, height));
      }
      items_[i]->setGeometry(QRect(rect.left() + (i - first) * (cardWidth + kThemeGridGap), top,
                                   cardWidth, height));
    }
    top += height + kThemeGridGap;
  }
}

}  // namespace nolvex
