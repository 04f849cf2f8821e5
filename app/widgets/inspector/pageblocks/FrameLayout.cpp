/*
 * Applies the frame geometry to real widgets. Slots and children are appended as entries, and
 * placeAt turns the shown ones into frame items, has them placed and, when asked to, moves the
 * widgets. Height queries and the actual placing both go through placeAt, so the two follow the
 * same rules. The layout owns its layout items but not the widgets in them.
 */
#include "widgets/inspector/pageblocks/FrameLayout.h"

#include <QWidget>
#include <QWidgetItem>
#include <cmath>
#include <limits>

#include "widgets/inspector/pageblocks/FrameGeometry.h"

namespace nolvex {

FrameLayout::FrameLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
}

FrameLayout::~FrameLayout() {
  clearItems();
}

void FrameLayout::setFrame(const PageFrame& frame) {
  frame_ = frame;
  invalidate();
}

void FrameLayout::clearItems() {
  // Deleting a QWidgetItem leaves its widget alive, so the widget's parent or the caller still has
  // to dispose of it.
  for (const Entry& entry : entries_) delete entry.item;
  entries_.clear();
  invalidate();
}

void FrameLayout::addSlot(QWidget* widget) {
  addChildWidget(widget);
  entries_.append({new QWidgetItem(widget), true, false});
  invalidate();
}

void FrameLayout::addChild(QWidget* widget, bool grow) {
  addChildWidget(widget);
  entries_.append({new QWidgetItem(widget), false, grow});
  invalidate();
}

void FrameLayout::addItem(QLayoutItem* item) {
  entries_.append({item, false, false});
  invalidate();
}

QLayoutItem* FrameLayout::itemAt(int index) const {
  return index >= 0 && index < entries_.size() ? entries_.at(index).item : nullptr;
}

QLayoutItem* FrameLayout::takeAt(int index) {
  if (index < 0 || index >= entries_.size()) return nullptr;
  // Ownership of the item passes to the caller here.
  return entries_.takeAt(index).item;
}

QSize FrameLayout::sizeHint() const {
  return QSize(kFrameChildMaxWidth, heightForWidth(static_cast<int>(kFrameChildMaxWidth)));
}

QSize FrameLayout::minimumSize() const {
  return QSize(0, 0);
}

int FrameLayout::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(placeAt(QRect(0, 0, width, 0), false)));
}

void FrameLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  placeAt(rect, true);
}

double FrameLayout::placeAt(const QRect& rect, bool apply) const {
  QList<FrameItem> items;
  QList<int> shown;
  for (int i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_.at(i);
    // Hidden widgets get no rectangle, so positions in the result differ from those in entries_;
    // shown maps them back.
    if (entry.item->isEmpty()) continue;
    QLayoutItem* layoutItem = entry.item;
    FrameItem item;
    item.slot = entry.slot;
    item.grow = entry.grow;
    const bool expands = layoutItem->expandingDirections() & Qt::Horizontal;
    // Infinity means "as much as allowed": the geometry caps it by 320 and by the room or share.
    item.wantedWidth = expands ? std::numeric_limits<double>::infinity()
                               : static_cast<double>(layoutItem->sizeHint().width());
    item.heightFor = [layoutItem](double width) {
      // Floored just as the final width is below, so the height is measured at the width the
      // widget really gets. The height is rounded up there, so 20.2 becomes 21 and no content is
      // cut.
      const int w = static_cast<int>(std::floor(width));
      const int h = layoutItem->hasHeightForWidth() ? layoutItem->heightForWidth(w) : -1;
      return static_cast<double>(h >= 0 ? h : layoutItem->sizeHint().height());
    };
    items.append(item);
    shown.append(i);
  }
  const FramePlacement placed = placeFrameItems(frame_, items, rect.width());
  if (apply) {
    for (int k = 0; k < shown.size(); ++k) {
      const QRectF r = placed.rects.at(k).translated(rect.topLeft());
      entries_.at(shown.at(k)).item->setGeometry(
          QRect(QPoint(static_cast<int>(std::round(r.x())), static_cast<int>(std::round(r.y()))),
                QSize(static_cast<int>(std::floor(r.width())),
                      static_cast<int>(std::ceil(r.height())))));
    }
  }
  return placed.height;
}

}  // namespace nolvex
