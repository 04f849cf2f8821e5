/*
 * Flows items into rows with a single routine, flow, that both measures and places. heightForWidth
 * runs it without touching the items and setGeometry runs it with the real rectangle, so both wrap
 * by the same rule. The layout owns its items until takeAt hands one out.
 */
#include "widgets/inspector/pageblocks/TileFlowLayout.h"

#include <QWidget>

namespace nolvex {

TileFlowLayout::TileFlowLayout(int spacing, QWidget* parent) : QLayout(parent), gap_(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

TileFlowLayout::~TileFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TileFlowLayout::addItem(QLayoutItem* item) {
  items_.append(item);
}

QLayoutItem* TileFlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

int TileFlowLayout::heightForWidth(int width) const {
  return flow(QRect(0, 0, width, 0), false);
}

QSize TileFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  return size;
}

QSize TileFlowLayout::sizeHint() const {
  return minimumSize();
}

void TileFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  flow(rect, true);
}

int TileFlowLayout::flow(const QRect& rect, bool apply) const {
  int x = rect.x();
  int y = rect.y();
  int rowHeight = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize size = item->sizeHint();
    // The first item of a row never wraps, however wide. right() is the last pixel inside, hence
    // the + 1: in width 100 with gap 10, two items 45 wide end exactly at 100 and share a row.
    if (x > rect.x() && x + size.width() > rect.right() + 1) {
      x = rect.x();
      y += rowHeight + gap_;
      rowHeight = 0;
    }
    if (apply) item->setGeometry(QRect(QPoint(x, y), size));
    x += size.width() + gap_;
    rowHeight = std::max(rowHeight, size.height());
  }
  return y + rowHeight - rect.y();
}

}  // namespace nolvex
